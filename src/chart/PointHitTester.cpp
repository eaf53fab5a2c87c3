/*
 * Finds the drawn point nearest the pointer by scanning every value trace's points and keeping the
 * closest within kRadius. Because the test is <=, a tie goes to the later trace or point.
 */
#include "chart/PointHitTester.h"

#include "chart/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <span>

namespace quorvel {

std::optional<PointHitTester::Hit> PointHitTester::Find(const ChartModel& model, const View& view, QPointF position)
{
    const ChartPoints& points = model.Points();
    const std::span<const double> times = view.times.empty() ? points.Values(0) : view.times;
    double best = kRadius;
    std::optional<Hit> hit;
    // Trace 0 holds the time column, so the scan starts at 1; traces on the time axis are skipped
    // as well.
    for (int t = 1; t < model.TraceCount(); ++t) {
        const ChartTrace& trace = model.Trace(t);
        if (trace.axis == ChartModel::kTimeAxis)
            continue;
        const ScaleMap& y = trace.axis == ChartModel::kRightAxis ? view.right : view.left;
        const std::span<const double> values = points.Values(t);
        const std::size_t n = std::min(times.size(), values.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double px = view.time.ToPixel(times[i]);
            // This cheap x test runs before hypot, because a point whose horizontal distance alone
            // exceeds the best cannot be nearer. The negated form also drops a NaN pixel.
            if (!(std::fabs(px - position.x()) <= best) || px < view.plot.left() || px > view.plot.right())
                continue;
            const double v = values[i];
            if (std::isnan(v) || (trace.missingEnabled && v == trace.missingMark))
                continue;
            const double distance = std::hypot(px - position.x(), y.ToPixel(v) - position.y());
            if (distance <= best) {
                best = distance;
                // Points are reported from 1, like traces.
                hit = Hit{t, static_cast<int>(i) + 1};
            }
        }
    }
    return hit;
}

} // namespace quorvel
