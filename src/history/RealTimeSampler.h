#pragma once

#include <array>

namespace quorvel {

class ChartDispatch;
class HistBuffer;
class TracePlotter;
class TrendView;
struct TagSlots;

// The one-second tick: the clock label and value boxes, and in Real Time the averaging of the pushed
// values over the sample interval, the append to the history and the redraw.
class RealTimeSampler {
public:
    static constexpr int kSlots = 4;
    static constexpr int kSecondsGridLimitMinutes = 480;

    // What the tick reads of the rest of the control, as it stands at that tick.
    struct TickState {
        const std::array<float, kSlots>& currentValues;
        bool realTime;
        bool busy;
        bool cursorShown;
        bool cursorAtNow;
        float cursorFraction;
        bool debugMode;
    };

    RealTimeSampler(ChartDispatch& chart, TrendView& view, TagSlots& tagSlots, TracePlotter& plotter);

    void Tick(HistBuffer& history, const TickState& state);
    // The value boxes: the latest values, or with a cursor the values at the cursor's time.
    void ShowValues(HistBuffer& history, const TickState& state);

    // Restarts the current interval: nothing summed, no ticks counted.
    void ClearSums();
    // Forgets sums and averages of the first `count` slots (a new tag count).
    void ZeroSlots(int count);

    std::array<float, kSlots> sampleSums{};
    std::array<float, kSlots> sampleAverages{};
    int tickCount = 0;
    int sampleIntervalSec = 0;

private:
    void SetTimeAxisGrid();

    ChartDispatch& chart_;
    TrendView& view_;
    TagSlots& slots_;
    TracePlotter& plotter_;
};

} // namespace quorvel
