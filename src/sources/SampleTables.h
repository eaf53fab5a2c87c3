#pragma once

#include <QString>

namespace quorvel {

// The sample-interval and sample-method tables and the sample limit that every control in the process
// shares: a method replaced by one control holds for all of them until the next control initialises.
// Everything runs on the user-interface thread, so nothing is locked.
class SampleTables {
public:
    static constexpr int kCount = 14;
    static constexpr int kDefaultMaxPhdSamples = 250;
    static constexpr int kMinPhdSamples = 6;
    static constexpr int kMaxPhdSamples = 500;

    // Writes the tables as every control initialisation does and repairs a sample limit below the minimum.
    static void Reset();

    // Interval in seconds of entry `index`; -1 outside 0..13.
    static int Interval(int index);
    // Method of entry `index`; "Invalid" outside 0..13.
    static QString Method(int index);
    // Upper-cases the text and keeps it only when it is "AVERAGE" or "SNAPSHOT"; returns whether it was kept.
    static bool SetMethod(int index, const QString& text);

    static int MaxPhdSamples();
    // Clamped to 6..500.
    static void SetMaxPhdSamples(int value);
};

} // namespace quorvel
