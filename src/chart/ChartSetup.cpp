/*
 * Sends fixed sequences of property puts and method calls to the chart through ChartDispatch. Each
 * block selects an axis (kSelectAxis) or a trace (kSelectTrace) and then sets that item's
 * properties, so a put must stay after the select it belongs to. Startup passes palette indices
 * through PaletteIndexArg, while ResetChart and ScaleAxes first ask the chart to turn an index
 * into a colour and put that value. ZoomedRange repeats the reset's time-trace setup and then
 * hands the time axis to TimeLabels, whose unit choice rests on HourSteps.
 */
#include "chart/ChartSetup.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/RoundHalfEven.h"

namespace quorvel {

using namespace ChartDispid;

// The chart itself maps the index to a colour (kIndexToColour), and the returned variant is read
// as an unsigned value.
std::uint32_t ChartSetup::ColourOfIndex(ChartDispatch& chart, int index)
{
    return chart.Call(kIndexToColour, {PaletteIndexArg(index)}).toUInt();
}

void ChartSetup::Startup(ChartDispatch& chart, const Colours& colours, bool gridShown, Date now)
{
    chart.Put(kTraceCount, 2);
    chart.Put(kFrameColour, PaletteIndexArg(colours.frameIndex));
    chart.Put(kBorderStyle, 0);
    chart.Put(kBackColour, PaletteIndexArg(colours.backIndex));
    chart.Put(kPlotBackColour, PaletteIndexArg(colours.backIndex));
    chart.Put(kStockBackColour, PaletteIndexArg(colours.backIndex));

    // Axis 0 is the time axis: it ends at `now` and starts 60 seconds earlier, with a 12-second
    // grid step, which gives five divisions.
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisColour, PaletteIndexArg(colours.frameIndex));
    chart.Put(kGridShown, gridShown);
    chart.Put(kGridColour, PaletteIndexArg(colours.gridIndex));
    chart.Put(kAxisMaximum, now.Value());
    chart.Put(kAxisMinimum, now.AddSeconds(-kStartupTimeSpanSeconds).Value());
    chart.Put(kLabelFormat, kTimeFormat);
    chart.Put(kStepUnit, kStepUnitSeconds);
    chart.Put(kGridStep, kStartupTimeStepSeconds);
    chart.Put(kSelectTrace, 0);
    chart.Put(kTraceAxis, 0);

    // Axis 1 is the left axis, on the percent scale 0..100 in steps of 20 until ScaleAxes rescales
    // it.
    chart.Put(kSelectAxis, 1);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisMaximum, kPercentTop);
    chart.Put(kAxisMinimum, 0);
    chart.Put(kGridStep, kPercentStep);
    chart.Put(kAxisColour, PaletteIndexArg(colours.frameIndex));
    chart.Put(kGridShown, gridShown);
    chart.Put(kGridColour, PaletteIndexArg(colours.gridIndex));

    // Axis 2 is the right axis; trace 1 is then put on axis 1.
    chart.Put(kSelectAxis, 2);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kRightAxisInUse, 1);
    chart.Put(kAxisMaximum, kPercentTop);
    chart.Put(kAxisMinimum, 0);
    chart.Put(kGridStep, kPercentStep);
    chart.Put(kAxisColour, PaletteIndexArg(colours.frameIndex));
    chart.Put(kSelectTrace, 1);
    chart.Put(kTraceAxis, 1);
    chart.Put(kTraceLineWidth, 1);

    chart.Call(kEnableMouseEvents, {1, 1});
    chart.Call(kEnableOverlay, {1});
    chart.Call(kOverlayPen, {ChartPalette::kCursor, 0, 0, 1, 1});
    chart.Put(kFont, kStartupFont);
}

void ChartSetup::ResetChart(ChartDispatch& chart, int tagCount, int backIndex)
{
    // One trace more than the tags, because trace 0 carries the times.
    chart.Put(kTraceCount, tagCount + 1);
    chart.Put(kBorderStyle, 0);
    // The index is resolved once, and the same colour goes to all three backgrounds.
    const std::uint32_t back = ColourOfIndex(chart, backIndex);
    chart.Put(kBackColour, back);
    chart.Put(kPlotBackColour, back);
    chart.Put(kStockBackColour, back);
    chart.Put(kSelectTrace, 0);
    chart.Put(kTraceAxis, 0);
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisRangeFixed, true);
}

void ChartSetup::ScaleAxes(ChartDispatch& chart, const Axes& axes, const TraceConfigured& configured)
{
    const int count = static_cast<int>(axes.traces.size());
    // An out-of-range `selected`, which includes an empty trace list, returns before any put and
    // leaves the axes as they were.
    if (axes.selected < 0 || axes.selected >= count)
        return;
    const Trace& left = axes.traces[static_cast<std::size_t>(axes.selected)];

    chart.Put(kSelectAxis, 1);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisMaximum, left.hi);
    chart.Put(kAxisMinimum, left.lo);
    // Example: lo 0 and hi 250 give a grid step of 50, so five divisions.
    chart.Put(kGridStep, static_cast<double>(left.hi - left.lo) * kValueStepFraction);
    chart.Put(kAxisColour, ColourOfIndex(chart, left.colourIndex));
    chart.Put(kAxisDecimals, left.decimals);

    chart.Put(kSelectAxis, 2);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisMaximum, QVariant::fromValue<qint16>(kPercentTop));
    chart.Put(kAxisMinimum, QVariant::fromValue<qint16>(0));
    chart.Put(kGridStep, QVariant::fromValue<qint16>(kPercentStep));
    // An out-of-range `rightAxisTrace` falls back to the first trace's colour.
    const int right = (axes.rightAxisTrace >= 0 && axes.rightAxisTrace < count) ? axes.rightAxisTrace : 0;
    chart.Put(kAxisColour, ColourOfIndex(chart, axes.traces[static_cast<std::size_t>(right)].colourIndex));
    // When the axis is hidden, kRightAxisInUse is not put.
    if (axes.rightAxisHidden) {
        chart.Put(kAxisHidden, true);
    } else {
        chart.Put(kAxisHidden, false);
        chart.Put(kRightAxisInUse, 1);
    }

    // Chart traces count from 1 because trace 0 is time; `slot` indexes axes.traces.
    for (int trace = 1; trace <= count; ++trace) {
        const int slot = trace - 1;
        const Trace& t = axes.traces[static_cast<std::size_t>(slot)];
        chart.Put(kSelectTrace, trace);
        // The selected trace goes on axis 1 in its own units, and every other trace on axis 2 in
        // percent.
        chart.Put(kTraceAxis, slot == axes.selected ? 1 : 2);
        chart.Put(kTraceLineWidth, 1);
        chart.Put(kTraceLineStyle, 0);
        chart.Put(kTraceColour, ColourOfIndex(chart, t.colourIndex));
        chart.Put(kTraceName, t.name);
        if (configured)
            configured(slot, chart.Get(kTraceColour).toUInt());
        chart.Put(kMissingEnabled, 1);
        chart.Put(kMissingValue, static_cast<int>(kMissingMark));
        chart.Put(kMissingBreaksLine, 1);
    }
}

bool ChartSetup::HourSteps(qint64 spanSeconds)
{
    // Example: 172800 s is 48.0 h, so true; 171000 s is 47.5 h, which rounds half-even to 48, so
    // true; 169200 s is 47 h, so false.
    return RoundHalfEven(static_cast<double>(spanSeconds) / kSecondsPerHour) >= kHoursLabelFromHours;
}

void ChartSetup::TimeLabels(ChartDispatch& chart, qint64 spanSeconds, int divisions)
{
    chart.Put(kSelectAxis, 0);
    int unit = kStepUnitSeconds;
    double secondsPerUnit = 1.0;
    QString format = kDateTimeFormat;
    // Up to eight hours without hour steps gives seconds with the time-only format; longer spans
    // below the hour threshold give minutes; hour steps give hours. Both of the longer cases keep
    // the date-and-time format.
    if (!HourSteps(spanSeconds) && spanSeconds <= kSecondsLabelLimit) {
        format = kTimeFormat;
    } else if (!HourSteps(spanSeconds)) {
        unit = kStepUnitMinutes;
        secondsPerUnit = kSecondsPerMinute;
    } else {
        unit = kStepUnitHours;
        secondsPerUnit = kSecondsPerHour;
    }
    // Example: a span of 86400 s in 6 divisions uses minutes, with a step of 86400 / (6 × 60) =
    // 240.
    chart.Put(kStepUnit, unit);
    // No divisions (no window chosen yet) would make an infinite step, and a span of one sample a step of
    // nothing: in both cases the chart keeps the step it has.
    if (divisions > 0 && spanSeconds > 0)
        chart.Put(kGridStep, static_cast<double>(spanSeconds) / (divisions * secondsPerUnit));
    chart.Put(kLabelFormat, format);
}

void ChartSetup::ZoomedRange(ChartDispatch& chart, int tagCount, qint64 spanSeconds, int divisions)
{
    // The same steps as ResetChart, but the background is left as it is.
    chart.Put(kTraceCount, tagCount + 1);
    chart.Put(kBorderStyle, 0);
    chart.Put(kSelectTrace, 0);
    chart.Put(kTraceAxis, 0);
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisRangeFixed, true);
    TimeLabels(chart, spanSeconds, divisions);
}

} // namespace quorvel
