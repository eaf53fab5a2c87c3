#pragma once

#include "chart/TraceDecimator.h"
#include "chart/TraceSummary.h"

#include <cstddef>
#include <vector>

namespace quorvel {

class ChartLayout;
class ChartModel;

// The traces decimated onto the plot's device pixel columns (TraceDecimator), index = trace, and what
// they were made from: redone only when the points, the traces' settings, the layout, the time range
// or the device pixel ratio change, so a frame with nothing new draws what it drew before.
//
// A long trace (many points to each pixel column) with ascending times keeps a TraceSummary, extended
// over the points appended since the last frame; its frames then read a few points a column instead of
// every point, so a window sliding over a million points costs about what a few thousand do.
class TraceCache {
public:
    // Points per device column from which a trace is drawn from its summary.
    static constexpr std::size_t kSummaryPointsPerColumn = 8;

    // The traces' settings changed (ChartModel::kTraces).
    void Invalidate() { ++tracesGeneration_; }
    // Takes in the points written since the last call (ChartModel::MarkPointsSeen).
    const std::vector<TracePolylines>& Ensure(ChartModel& model, const ChartLayout& layout, double dpr);

private:
    struct Key {
        std::size_t points = static_cast<std::size_t>(-1);
        std::size_t traces = 0;
        std::size_t layout = 0;
        double timeMin = 0.0;
        double timeMax = 0.0;
        double dpr = 0.0;
        bool operator==(const Key&) const = default;
    };

    // Whether times[0, n) ascend and are finite, checked only over the times written since last time.
    bool TimesAscend(const double* times, std::size_t n, std::size_t changedFrom);

    Key key_;
    std::size_t tracesGeneration_ = 0;
    std::size_t ascendingCount_ = 0;  // leading times known finite and ascending
    std::vector<double> xs_;
    std::vector<TracePolylines> polylines_;
    std::vector<TraceSummary> summaries_;
    TraceDecimator::Scratch scratch_;
};

} // namespace quorvel
