#pragma once

#include "chart/TraceDecimator.h"

#include <cstddef>
#include <vector>

namespace quorvel {

class ChartLayout;
class ChartModel;

// The traces decimated onto the plot's device pixel columns (TraceDecimator), index = trace, and what
// they were made from: redone only when the points, the traces' settings, the layout, the time range
// or the device pixel ratio change, so a frame with nothing new draws what it drew before.
class TraceCache {
public:
    // The traces' settings changed (ChartModel::kTraces).
    void Invalidate() { ++tracesGeneration_; }
    const std::vector<TracePolylines>& Ensure(const ChartModel& model, const ChartLayout& layout, double dpr);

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

    Key key_;
    std::size_t tracesGeneration_ = 0;
    std::vector<double> xs_;
    std::vector<TracePolylines> polylines_;
};

} // namespace quorvel
