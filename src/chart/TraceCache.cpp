#include "chart/TraceCache.h"

#include "chart/ChartLayout.h"
#include "chart/ChartModel.h"

#include <algorithm>
#include <span>

namespace quorvel {

const std::vector<TracePolylines>& TraceCache::Ensure(const ChartModel& model, const ChartLayout& layout, double dpr)
{
    const ScaleMap x = layout.TimeMap();
    const Key key{model.Points().Revision(), tracesGeneration_, layout.Generation(), x.V1(), x.V2(), dpr};
    if (key == key_)
        return polylines_;
    key_ = key;
    const ChartPoints& points = model.Points();
    const std::span<const double> times = points.Values(0);
    xs_.resize(times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        xs_[i] = x.ToPixel(times[i]);

    const QRect& plot = layout.Plot();
    const int count = std::max(0, model.TraceCount());
    polylines_.resize(static_cast<std::size_t>(count));
    const ScaleMap left = layout.ValueMap(ChartModel::kLeftAxis);
    const ScaleMap right = layout.ValueMap(ChartModel::kRightAxis);
    for (int t = 1; t < count; ++t) {
        TracePolylines& lines = polylines_[static_cast<std::size_t>(t)];
        const ChartTrace& trace = model.Trace(t);
        const std::span<const double> values = points.Values(t);
        if (trace.axis == ChartModel::kTimeAxis) {
            lines.Clear();
            continue;
        }
        const TraceDecimator::Rules rules{trace.missingEnabled, trace.missingBreaks, trace.missingMark};
        TraceDecimator::Decimate(xs_.data(), values.data(), std::min(xs_.size(), values.size()), plot.left(),
                                 plot.right(), trace.axis == ChartModel::kRightAxis ? right : left, rules, dpr, lines);
    }
    return polylines_;
}

} // namespace quorvel
