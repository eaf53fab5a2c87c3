#pragma once

#include <QString>

namespace quorvel {

// What a window of W minutes in D divisions asks of a fetch and of real-time sampling.
struct SampleIntervalResult {
    int intervalSec = 0;      // I: spacing of the fetched samples
    QString method;           // sample method sent to the historian
    int updatePeriodSec = 0;  // U: real-time averaging period
    int windowSec = 0;        // L: length actually covered by the samples
    int sampleCount = 0;      // N: samples the window holds
};

// Turns a window length and its divisions into a sample interval from the shared table, so that a
// window holds about MaxPhdSamples samples lined up on its grid. Reads SampleTables; keeps no state.
class SampleIntervalRule {
public:
    static SampleIntervalResult Apply(int windowMinutes, int divisions);
    SampleIntervalResult operator()(int windowMinutes, int divisions) const { return Apply(windowMinutes, divisions); }
};

} // namespace quorvel
