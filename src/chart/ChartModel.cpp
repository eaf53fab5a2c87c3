/*
 * Holds the chart's configuration in typed form and answers each setter with the Change bits it
 * makes stale, so the widget redoes only that part. Setters reach axes and traces through AxisAt
 * and TraceAt, which turn an index out of range into a null pointer, so the setter returns
 * kNothing; TraceAt also grows the trace list on demand. Axis setters go through AxisChange, so
 * the time axis reports kTimeLabels where a value axis reports kLayout. Setters that move where
 * traces land also add kTraces.
 */
#include "chart/ChartModel.h"

#include "common/Clock.h"
#include "common/Date.h"
#include "chart/TimeTicks.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {
// Before the control configures it, the chart shows the last minute in twelve-second steps.
constexpr double kStartupSpanSeconds = 60.0;
constexpr double kStartupTimeStep = 12.0;
} // namespace

ChartModel::ChartModel()
{
    const double now = Clock::Now().Value();
    ChartAxis& time = axes_[kTimeAxis];
    time.maximum = now;
    // Time values are automation dates counted in days, so the sixty-second startup span becomes
    // 60 / kSecondsPerDay of a day, about 0.000694 for a day of 86400 seconds.
    time.minimum = now - kStartupSpanSeconds / Date::kSecondsPerDay;
    time.step = kStartupTimeStep;
    time.stepUnit = TimeTicks::kUnitSeconds;
    time.format = QStringLiteral("%H:%N:%S");
    time.colour = ChartPalette::kGrey;
    axes_[kLeftAxis].colour = ChartPalette::TraceDefault(0);
    axes_[kRightAxis].colour = ChartPalette::TraceDefault(1);
    // Two traces to start: trace 0 holds each point's time and is tied to the time axis, and trace
    // 1 keeps the default axis 1.
    traces_.resize(2);
    traces_[0].axis = kTimeAxis;
    // Trace t takes default colour t - 1, the same order TraceAt gives the traces it adds later.
    for (int t = 0; t < static_cast<int>(traces_.size()); ++t)
        traces_[static_cast<std::size_t>(t)].colour = ChartPalette::TraceDefault(t - 1);
}

const ChartAxis& ChartModel::Axis(int axis) const
{
    // Clamped rather than rejected, so any index reads some axis: -1 reads the time axis and 5 the
    // right axis.
    return axes_[static_cast<std::size_t>(std::clamp(axis, 0, kAxisCount - 1))];
}

const ChartTrace& ChartModel::Trace(int trace) const
{
    // A shared default-constructed trace answers for any index without an entry, so readers never
    // index past traces_.
    static const ChartTrace kDefault;
    if (trace < 0 || trace >= static_cast<int>(traces_.size()))
        return kDefault;
    return traces_[static_cast<std::size_t>(trace)];
}

bool ChartModel::PointsMoveAxes() const
{
    // The time axis counts too: a time axis that is not fixed also makes point writes move the
    // axes.
    return std::any_of(axes_.begin(), axes_.end(), [](const ChartAxis& a) { return !a.fixed; });
}

unsigned ChartModel::SetTimeAxisOptions(const TimeAxisOptions& options)
{
    // Equal options report nothing, so setting the same options again costs no relayout.
    if (options == timeOptions_)
        return kNothing;
    // Placing dates by absolute time moves the traces too.
    const bool tracesMove = options.absoluteTime != timeOptions_.absoluteTime || options.zone != timeOptions_.zone;
    timeOptions_ = options;
    return tracesMove ? (kTimeLabels | kTraces) : kTimeLabels;
}

ChartAxis* ChartModel::AxisAt(int axis)
{
    if (axis < 0 || axis >= kAxisCount)
        return nullptr;
    return &axes_[static_cast<std::size_t>(axis)];
}

ChartTrace* ChartModel::TraceAt(int trace)
{
    if (trace < 0 || trace >= kMaxTraces)
        return nullptr;
    // Writing to a trace past the list grows it to that index: with two entries, TraceAt(5) adds
    // entries 2 to 5 coloured TraceDefault(1) to TraceDefault(4), each raised to at least 0.
    if (trace >= static_cast<int>(traces_.size())) {
        const int from = static_cast<int>(traces_.size());
        traces_.resize(static_cast<std::size_t>(trace) + 1);
        // Traces nobody coloured yet take the control's default order (22, 21, 20, 19, ...).
        for (int t = from; t <= trace; ++t)
            traces_[static_cast<std::size_t>(t)].colour = std::max(0, ChartPalette::TraceDefault(t - 1));
    }
    return &traces_[static_cast<std::size_t>(trace)];
}

// ---------------------------------------------------------------------------------------------------
// Axes

unsigned ChartModel::SetAxisRange(int axis, double minimum, double maximum)
{
    // Bitwise | runs both setters, and each returns AxisChange plus kTraces, so the mask equals
    // either alone; an axis out of range makes both return kNothing.
    return SetAxisMinimum(axis, minimum) | SetAxisMaximum(axis, maximum);
}

unsigned ChartModel::SetAxisMinimum(int axis, double minimum)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->minimum = minimum;
    // The range decides where traces land on the plot, so a range change adds kTraces to the axis
    // bits.
    return AxisChange(axis) | kTraces;
}

unsigned ChartModel::SetAxisMaximum(int axis, double maximum)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->maximum = maximum;
    return AxisChange(axis) | kTraces;
}

unsigned ChartModel::SetAxisFixed(int axis, bool fixed)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->fixed = fixed;
    // Switching between the configured range and the data span moves the traces as well as the
    // grid.
    return AxisChange(axis) | kTraces;
}

unsigned ChartModel::SetGridStep(int axis, double step)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->step = step;
    // A grid step changes only ticks and labels, not where traces fall.
    return AxisChange(axis);
}

unsigned ChartModel::SetStepUnit(int axis, int unit)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->stepUnit = unit;
    return AxisChange(axis);
}

unsigned ChartModel::SetLabelFormat(int axis, const QString& format)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    // Counted before the assignment so old and new formats can be compared; a new format with the
    // same line count leaves the plot rectangle as it is.
    const int lines = TimeTicks::LineCount(a->format);
    a->format = format;
    // The number of lines decides the room under the plot; the text itself only the labels.
    return TimeTicks::LineCount(a->format) != lines ? (kLayout | AxisChange(axis)) : AxisChange(axis);
}

unsigned ChartModel::SetDecimals(int axis, int decimals)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->decimals = decimals;
    return AxisChange(axis);
}

unsigned ChartModel::SetGridShown(int axis, bool shown)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->gridShown = shown;
    return AxisChange(axis);
}

unsigned ChartModel::SetGridColour(int axis, int index)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->gridColour = index;
    return AxisChange(axis);
}

unsigned ChartModel::SetAxisColour(int axis, int index)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->colour = index;
    return AxisChange(axis);
}

unsigned ChartModel::SetLabelsHidden(int axis, bool hidden)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->labelsHidden = hidden;
    // Hidden labels free or take room beside the plot, so this reports kLayout even for the time
    // axis, unlike the settings that go through AxisChange.
    return kLayout;
}

unsigned ChartModel::SetAxisInUse(int axis, bool inUse)
{
    ChartAxis* a = AxisAt(axis);
    if (!a)
        return kNothing;
    a->inUse = inUse;
    // In use decides whether the right axis shows labels, and so its room; kLayout for every axis.
    return kLayout;
}

// ---------------------------------------------------------------------------------------------------
// Traces

unsigned ChartModel::SetTraceCount(int count)
{
    // Clamped to 0..kMaxTraces; touching the last counted trace makes TraceAt grow the list so
    // each counted trace has an entry. A count of 0 grows nothing.
    traceCount_ = std::clamp(count, 0, kMaxTraces);
    if (traceCount_ > 0)
        TraceAt(traceCount_ - 1);
    return kTraces;
}

unsigned ChartModel::SetTraceAxis(int trace, int axis)
{
    ChartTrace* t = TraceAt(trace);
    if (!t)
        return kNothing;
    // Clamped, so a trace may name any axis from 0 to the right axis but never beyond.
    t->axis = std::clamp(axis, 0, kAxisCount - 1);
    return kTraces;
}

unsigned ChartModel::SetTraceColour(int trace, int index)
{
    ChartTrace* t = TraceAt(trace);
    if (!t)
        return kNothing;
    t->colour = index;
    return kTraces;
}

unsigned ChartModel::SetTraceWidth(int trace, double width)
{
    ChartTrace* t = TraceAt(trace);
    if (!t)
        return kNothing;
    // A width of 35 is capped to 20; a rejected width keeps the old one yet still reports kTraces.
    if (std::isfinite(width) && width >= 0.0)
        t->lineWidth = std::min(width, kMaxLineWidth);
    return kTraces;
}

unsigned ChartModel::SetTraceStyle(int trace, int style)
{
    ChartTrace* t = TraceAt(trace);
    if (!t)
        return kNothing;
    t->lineStyle = style;
    return kTraces;
}

unsigned ChartModel::SetTraceName(int trace, const QString& name)
{
    ChartTrace* t = TraceAt(trace);
    if (!t)
        return kNothing;
    t->name = name;
    return kTraces;
}

unsigned ChartModel::SetMissingEnabled(int trace, bool enabled)
{
    ChartTrace* t = TraceAt(trace);
    if (!t)
        return kNothing;
    t->missingEnabled = enabled;
    return kTraces;
}

unsigned ChartModel::SetMissingBreaks(int trace, bool breaks)
{
    ChartTrace* t = TraceAt(trace);
    if (!t)
        return kNothing;
    t->missingBreaks = breaks;
    return kTraces;
}

unsigned ChartModel::SetMissingMark(int trace, double mark)
{
    ChartTrace* t = TraceAt(trace);
    if (!t)
        return kNothing;
    t->missingMark = mark;
    return kTraces;
}

// ---------------------------------------------------------------------------------------------------
// Looks and points

unsigned ChartModel::SetBackColour(int index)
{
    backColour_ = index;
    return kLayout;
}

unsigned ChartModel::SetStockBackColour(int index)
{
    stockBackColour_ = index;
    // kNothing because this colour is only stored and read back, never painted.
    return kNothing;
}

unsigned ChartModel::SetPlotBackColour(int index)
{
    plotBackColour_ = index;
    return kLayout;
}

unsigned ChartModel::SetFrameColour(int index)
{
    frameColour_ = index;
    return kLayout;
}

unsigned ChartModel::SetBorderStyle(int style)
{
    borderStyle_ = style;
    return kLayout;
}

unsigned ChartModel::SetFontText(const QString& text)
{
    fontText_ = text;
    // The value-axis layout and the time labels are both measured with this font, so both go
    // stale.
    return kLayout | kTimeLabels;
}

unsigned ChartModel::SetFontSize(double points)
{
    if (std::isfinite(points) && points > 0.0)
        fontPointSize_ = std::clamp(points, kMinFontPoints, kMaxFontPoints);
    return kLayout | kTimeLabels;
}

unsigned ChartModel::SetFontBold(bool bold)
{
    fontBold_ = bold;
    return kLayout | kTimeLabels;
}

unsigned ChartModel::ClearPoints()
{
    points_.Clear();
    return kPoints;
}

} // namespace quorvel
