#include "chart/TraceCache.h"

#include "chart/ChartLayout.h"
#include "chart/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace quorvel {

bool TraceCache::TimesAscend(const double* times, std::size_t n, std::size_t changedFrom)
{
    std::size_t i = std::min({ascendingCount_, changedFrom, n});
    if (i == 0 && n > 0) {
        if (!std::isfinite(times[0])) {
            ascendingCount_ = 0;
            return false;
        }
        i = 1;
    }
    for (; i < n; ++i)
        if (!(times[i] >= times[i - 1]) || !std::isfinite(times[i]))
            break;
    ascendingCount_ = i;
    return i == n;
}

const std::vector<TracePolylines>& TraceCache::Ensure(ChartModel& model, const ChartLayout& layout, double dpr)
{
    const ScaleMap x = layout.TimeMap();
    const Key key{model.Points().Revision(), tracesGeneration_, layout.Generation(), x.V1(), x.V2(), dpr};
    if (key == key_)
        return polylines_;
    key_ = key;
    const ChartPoints& points = model.Points();
    const std::span<const double> times = layout.TimesOnAxis(points);
    const QRect& plot = layout.Plot();
    const int count = std::max(0, model.TraceCount());
    polylines_.resize(static_cast<std::size_t>(count));
    // A summary depends only on its trace's values and missing mark, which it checks itself.
    summaries_.resize(static_cast<std::size_t>(count));

    // Long traces over ascending times on an ascending time axis go through their summaries.
    const double columns = std::max(1.0, (plot.right() - plot.left() + 1.0) * dpr);
    const bool ascending = TimesAscend(times.data(), times.size(), points.ChangedFrom(0)) &&
                           x.ToPixel(x.V2()) > x.ToPixel(x.V1());
    const bool summarized = ascending && static_cast<double>(times.size()) >= kSummaryPointsPerColumn * columns;
    bool mapped = false;  // xs_ holds the times in pixels, made when a trace is read whole

    const ScaleMap left = layout.ValueMap(ChartModel::kLeftAxis);
    const ScaleMap right = layout.ValueMap(ChartModel::kRightAxis);
    for (int t = 1; t < count; ++t) {
        const std::size_t slot = static_cast<std::size_t>(t);
        TracePolylines& lines = polylines_[slot];
        TraceSummary& summary = summaries_[slot];
        const ChartTrace& trace = model.Trace(t);
        const std::span<const double> values = points.Values(t);
        if (trace.axis == ChartModel::kTimeAxis) {
            lines.Clear();
            summary.Reset();
            continue;
        }
        const TraceDecimator::Rules rules{trace.missingEnabled, trace.missingBreaks, trace.missingMark};
        const ScaleMap& y = trace.axis == ChartModel::kRightAxis ? right : left;
        const std::size_t n = std::min(times.size(), values.size());
        // Worth it when only the trace's tail changed (points appended, or none at all while the window
        // moves), so later frames reuse the summary; a trace rewritten whole each frame is read whole
        // instead, and its summary, no longer kept up to date, is dropped.
        const std::size_t changedFrom = points.ChangedFrom(t);
        if (summarized && std::min(changedFrom, n) >= n / 2) {
            summary.Update(values.data(), values.size(), changedFrom,
                           rules.missingEnabled ? rules.missingMark : std::nan(""));
            TraceDecimator::DecimateSummarized(times.data(), values.data(), n, x, summary, plot.left(), plot.right(),
                                               y, rules, dpr, lines, scratch_);
            continue;
        }
        summary.Reset();
        if (!mapped) {
            xs_.resize(times.size());
            for (std::size_t i = 0; i < times.size(); ++i)
                xs_[i] = x.ToPixel(times[i]);
            mapped = true;
        }
        TraceDecimator::Decimate(xs_.data(), values.data(), n, plot.left(), plot.right(), y, rules, dpr, lines,
                                 ascending);
    }
    model.MarkPointsSeen();
    return polylines_;
}

} // namespace quorvel
