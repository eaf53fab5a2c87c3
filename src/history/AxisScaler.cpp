#include "history/AxisScaler.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "control/TagDef.h"
#include "history/TagSlots.h"
#include "history/TrendView.h"
#include "history/ValueFormat.h"
#include "sources/RoundHalfEven.h"

namespace quorvel {

using namespace ChartDispid;

AxisScaler::AxisScaler(ChartDispatch& chart, TrendView& view, TagSlots& tagSlots)
    : chart_(chart), view_(view), slots_(tagSlots)
{
}

std::uint32_t AxisScaler::ColourOfIndex(int index)
{
    return chart_.Call(kIndexToColour, {PaletteIndexArg(index)}).toUInt();
}

void AxisScaler::ResetChart()
{
    chart_.Put(kTraceCount, slots_.numTags + 1);
    chart_.Put(kBorderStyle, 0);
    const std::uint32_t back = ColourOfIndex(slots_.graphBackColourIndex);
    chart_.Put(kBackColour, back);
    chart_.Put(kPlotBackColour, back);
    chart_.Put(kStockBackColour, back);
    chart_.Put(kSelectTrace, 0);
    chart_.Put(kTraceAxis, 0);
    chart_.Put(kSelectAxis, 0);
    chart_.Put(kAxisRangeFixed, true);
    ScaleAxes();
}

void AxisScaler::NormaliseRanges()
{
    for (int i = 0; i < slots_.SlotsInUse(); ++i) {
        TagDef* tag = slots_.tags[static_cast<std::size_t>(i)];
        if (tag == nullptr)
            continue;
        const float hi = tag->EUHI();
        const float lo = tag->EULO();
        if (hi <= lo) {
            tag->SetEUHI(lo);
            tag->SetEULO(hi);
        }
    }
}

void AxisScaler::ScaleAxes()
{
    NormaliseRanges();
    const int selected = slots_.selectedTag;
    const int tagCount = slots_.SlotsInUse();
    if (selected < 0 || selected >= tagCount || slots_.tags[static_cast<std::size_t>(selected)] == nullptr)
        return;
    const TagDef* left = slots_.tags[static_cast<std::size_t>(selected)];

    chart_.Put(kSelectAxis, 1);
    chart_.Put(kAxisRangeFixed, true);
    chart_.Put(kAxisMaximum, left->EUHI());
    chart_.Put(kAxisMinimum, left->EULO());
    chart_.Put(kGridStep, static_cast<double>(left->EUHI() - left->EULO()) * kValueStepFraction);
    chart_.Put(kAxisColour, ColourOfIndex(slots_.traceColourIndex[selected]));
    chart_.Put(kAxisDecimals, left->NumDecimals());

    chart_.Put(kSelectAxis, 2);
    chart_.Put(kAxisRangeFixed, true);
    chart_.Put(kAxisMaximum, QVariant::fromValue<qint16>(kPercentTop));
    chart_.Put(kAxisMinimum, QVariant::fromValue<qint16>(0));
    chart_.Put(kGridStep, QVariant::fromValue<qint16>(kPercentStep));
    const int right = (slots_.rightAxisTag >= 0 && slots_.rightAxisTag < TagSlots::kSlots) ? slots_.rightAxisTag : 0;
    chart_.Put(kAxisColour, ColourOfIndex(slots_.traceColourIndex[right]));
    if (slots_.validTagCount == 1) {
        chart_.Put(kAxisHidden, true);
    } else {
        chart_.Put(kAxisHidden, false);
        chart_.Put(kRightAxisInUse, 1);
    }

    for (int trace = 1; trace <= tagCount; ++trace) {
        const int i = trace - 1;
        const TagDef* tag = slots_.tags[static_cast<std::size_t>(i)];
        if (tag == nullptr)
            continue;
        chart_.Put(kSelectTrace, trace);
        chart_.Put(kTraceAxis, i == selected ? 1 : 2);
        chart_.Put(kTraceLineWidth, 1);
        chart_.Put(kTraceLineStyle, 0);
        chart_.Put(kTraceColour, ColourOfIndex(slots_.traceColourIndex[i]));
        chart_.Put(kTraceName, tag->Name());
        if (tag->IsValidTag())
            view_.ShowRangeTexts(i, ValueFormat::FormatValue(tag->EUHI(), i, slots_),
                                 ValueFormat::FormatValue(tag->EULO(), i, slots_));
        else
            view_.ShowRangeTexts(i, QString(), QString());
        view_.ShowTraceColour(i, chart_.Get(kTraceColour).toUInt());
        chart_.Put(kMissingEnabled, 1);
        chart_.Put(kMissingValue, static_cast<int>(kMissingMark));
        chart_.Put(kMissingBreaksLine, 1);
    }
}

void AxisScaler::SetTimeAxisLabels()
{
    const qint64 d = view_.DisplayStart().SecondsTo(view_.DisplayEnd());
    const qint64 h = RoundHalfEven(static_cast<double>(d) / kSecondsPerHour);
    chart_.Put(kSelectAxis, 0);
    int unit = kStepUnitSeconds;
    double secondsPerUnit = 1.0;
    QString format = kDateTimeFormat;
    if (h < kHoursLabelFromHours && d <= kSecondsLabelLimit) {
        format = kTimeFormat;
    } else if (h < kHoursLabelFromHours) {
        unit = kStepUnitMinutes;
        secondsPerUnit = kSecondsPerMinute;
    } else {
        view_.SetDivisions(view_.Zoomed() ? kZoomDivisions : view_.SelectedWindowDivisions());
        unit = kStepUnitHours;
        secondsPerUnit = kSecondsPerHour;
    }
    const int divisions = view_.Divisions();
    chart_.Put(kStepUnit, unit);
    // No divisions (no window chosen yet) would make an infinite step: the chart keeps the one it has.
    if (divisions > 0)
        chart_.Put(kGridStep, static_cast<double>(d) / (divisions * secondsPerUnit));
    chart_.Put(kLabelFormat, format);
}

void AxisScaler::EnableAxisChoosers()
{
    for (int i = 0; i < slots_.SlotsInUse(); ++i) {
        const TagDef* tag = slots_.tags[static_cast<std::size_t>(i)];
        view_.EnableAxisChooser(i, tag != nullptr && tag->IsValidTag());
    }
}

} // namespace quorvel
