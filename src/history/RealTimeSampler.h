#pragma once

#include "common/TagSlots.h"

#include <array>

namespace quorvel {

class ChartDispatch;
class HistBuffer;
class TracePlotter;
class ShownRange;
class TagTable;
class TrendView;

// The one-second tick: the clock label and value boxes, and in Real Time the averaging of the pushed
// values over the sample interval, the append to the history and the redraw.
class RealTimeSampler {
public:
    static constexpr int kSecondsGridLimitMinutes = 480;

    // What the tick reads of the rest of the control, as it stands at that tick.
    struct TickState {
        const std::array<float, kTagSlots>& currentValues;
        bool realTime;
        bool busy;
        bool cursorShown;
        bool cursorAtNow;
        float cursorFraction;
        bool debugMode;
    };

    RealTimeSampler(ChartDispatch& chart, TrendView& view, ShownRange& range, TagTable& tags, TracePlotter& plotter);

    void Tick(HistBuffer& history, const TickState& state);
    // The value boxes: the latest values, or with a cursor the values at the cursor's time.
    void ShowValues(HistBuffer& history, const TickState& state);

    // Restarts the current interval: nothing summed, no ticks counted.
    void ClearSums();
    // Forgets sums and averages of the first `count` slots (a new tag count).
    void ZeroSlots(int count);

    // Seconds of pushed values averaged into one sample; 0 or 1 stores every second's value.
    int SampleInterval() const { return sampleIntervalSec_; }
    void SetSampleInterval(int seconds) { sampleIntervalSec_ = seconds; }
    int TickCount() const { return tickCount_; }
    double SampleSum(int slot) const { return sampleSums_.at(static_cast<std::size_t>(slot)); }
    float SampleAverage(int slot) const { return sampleAverages_.at(static_cast<std::size_t>(slot)); }

private:
    void SetTimeAxisGrid();

    ChartDispatch& chart_;
    TrendView& view_;
    ShownRange& range_;
    TagTable& tags_;
    TracePlotter& plotter_;
    // Summed in double: ten values near the float's largest would overflow a float sum to infinity,
    // though their average is an ordinary value.
    std::array<double, kTagSlots> sampleSums_{};
    std::array<float, kTagSlots> sampleAverages_{};
    int tickCount_ = 0;
    int sampleIntervalSec_ = 0;
};

} // namespace quorvel
