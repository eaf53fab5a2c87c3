#pragma once

namespace quorvel {

class ChartModel;

// The range an axis shows. A fixed axis shows the range put; a free one (range not fixed) spans the
// points it carries: the time axis the times, a value axis the values of the traces drawn against it,
// leaving out NaN and each trace's missing mark. Pure: reads the model, draws nothing.
class AutoRange {
public:
    // A free axis whose data is a single value is padded so it is not an empty range: the time axis by
    // this many seconds each way, a value axis by this share of the value, and at least kMinValuePad.
    static constexpr double kTimePadSeconds = 30.0;
    static constexpr double kValuePadShare = 0.05;
    static constexpr double kMinValuePad = 1.0;

    struct Span {
        double minimum = 0.0;
        double maximum = 0.0;
        bool operator==(const Span&) const = default;
    };

    // A free axis without any usable point shows its range as put.
    static Span Of(const ChartModel& model, int axis);
};

} // namespace quorvel
