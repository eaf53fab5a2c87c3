/*
 * Works out where a trace's envelope falls on the plot and tests envelopes for content and change.
 * Place turns each alarm limit into a row only when it lands between the plot's top and bottom
 * rows, and turns the normal band into a top and bottom row clipped to the plot. Any and Same read
 * a NaN limit as absent, so callers can ask whether there is anything to draw and whether an
 * envelope changed without plain NaN comparisons getting in the way.
 */
#include "chart/EnvelopeBands.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// A plain == is false for two NaNs, so without the first test two absent limits would compare
// unequal and an unchanged envelope would read as changed.
bool SameLimit(double a, double b) { return (std::isnan(a) && std::isnan(b)) || a == b; }

std::optional<double> RowOnPlot(double value, const ScaleMap& map, const QRect& plot)
{
    if (std::isnan(value))
        return std::nullopt;
    const double row = map.ToPixel(value);
    // Rows grow downward, so plot.top() is the smaller row; a limit that maps exactly onto the top
    // or bottom row still counts as on the plot.
    if (row < plot.top() || row > plot.bottom())
        return std::nullopt;
    return row;
}

} // namespace

bool TraceEnvelope::Any() const
{
    return highlighted || !std::isnan(normalLow) || !std::isnan(normalHigh) || !std::isnan(alarmLow) ||
           !std::isnan(alarmHigh);
}

bool TraceEnvelope::Same(const TraceEnvelope& other) const
{
    return SameLimit(normalLow, other.normalLow) && SameLimit(normalHigh, other.normalHigh) &&
           SameLimit(alarmLow, other.alarmLow) && SameLimit(alarmHigh, other.alarmHigh) &&
           highlighted == other.highlighted;
}

EnvelopeRows EnvelopeBands::Place(const TraceEnvelope& envelope, const ScaleMap& map, const QRect& plot)
{
    EnvelopeRows rows;
    rows.alarmHighRow = RowOnPlot(envelope.alarmHigh, map, plot);
    rows.alarmLowRow = RowOnPlot(envelope.alarmLow, map, plot);
    if (std::isnan(envelope.normalLow) && std::isnan(envelope.normalHigh))
        return rows;
    // An absent limit leaves the band open on its side: it runs past the plot's edge there.
    const double past = std::abs(plot.bottom() - plot.top()) + 1.0;
    // Factor's sign picks the edge that the open side lies beyond. When it is negative, a missing
    // low goes below the bottom and a missing high above the top; when it is positive, the
    // reverse.
    const double lowRow = std::isnan(envelope.normalLow) ? (map.Factor() < 0 ? plot.bottom() + past : plot.top() - past)
                                                         : map.ToPixel(envelope.normalLow);
    const double highRow = std::isnan(envelope.normalHigh) ? (map.Factor() < 0 ? plot.top() - past : plot.bottom() + past)
                                                           : map.ToPixel(envelope.normalHigh);
    // min and max order the two rows whatever the axis direction; the clamps then cut the band to
    // the plot. top ends up above bottom only when the whole band lies off one side of the plot.
    const double top = std::max<double>(std::min(lowRow, highRow), plot.top());
    const double bottom = std::min<double>(std::max(lowRow, highRow), plot.bottom());
    if (top > bottom)
        return rows;
    rows.bandTop = top;
    rows.bandBottom = bottom;
    return rows;
}

} // namespace quorvel
