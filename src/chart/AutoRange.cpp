/*
 * Finds the span an axis shows. A fixed axis gives its stored range. A free one scans the time
 * column, or the columns of the traces drawn against it, for the lowest and highest usable value,
 * and a single value is padded into a real range.
 */
#include "chart/AutoRange.h"

#include "common/Date.h"
#include "chart/ChartModel.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <span>

namespace quorvel {

AutoRange::Span AutoRange::Of(const ChartModel& model, int axis)
{
    const ChartAxis& a = model.Axis(axis);
    if (a.fixed)
        return {a.minimum, a.maximum};
    // Starting at +infinity and -infinity lets the first usable value set both ends.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    const ChartPoints& points = model.Points();
    auto take = [&](std::span<const double> column, const ChartTrace* trace) {
        for (double v : column) {
            if (std::isnan(v) || (trace && trace->missingEnabled && v == trace->missingMark))
                continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    if (axis == ChartModel::kTimeAxis)
        take(points.Values(0), nullptr);
    else
        for (int t = 1; t < model.TraceCount(); ++t)
            if (model.Trace(t).axis == axis)
                take(points.Values(t), &model.Trace(t));
    // This also catches the case where no usable value was seen (low still +infinity, above high),
    // and the stored range is kept.
    if (!(low <= high))
        return {a.minimum, a.maximum};
    if (low == high) {
        // For example, a value axis whose only value is 200 pads by max(1, 200 × 0.05) = 10,
        // giving 190 to 210.
        const double pad = axis == ChartModel::kTimeAxis ? kTimePadSeconds / Date::kSecondsPerDay
                                                         : std::max(kMinValuePad, std::fabs(low) * kValuePadShare);
        return {low - pad, high + pad};
    }
    return {low, high};
}

} // namespace quorvel
