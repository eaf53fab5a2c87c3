#include "history/AxisScaler.h"

#include "chart/ChartSetup.h"
#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "tags/TagDef.h"
#include "history/TagSlots.h"
#include "history/TrendView.h"
#include "history/ValueFormat.h"

namespace quorvel {

using namespace ChartDispid;

AxisScaler::AxisScaler(ChartDispatch& chart, TrendView& view, TagSlots& tagSlots)
    : chart_(chart), view_(view), slots_(tagSlots)
{
}

void AxisScaler::ResetChart()
{
    ChartSetup::ResetChart(chart_, slots_.numTags, slots_.graphBackColourIndex);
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
    const int tagCount = slots_.SlotsInUse();
    if (slots_.selectedTag < 0 || slots_.selectedTag >= tagCount)
        return;
    ChartSetup::Axes axes;
    axes.selected = slots_.selectedTag;
    axes.rightAxisTrace = slots_.rightAxisTag;
    axes.rightAxisHidden = slots_.validTagCount == 1;
    for (int i = 0; i < tagCount; ++i) {
        const TagDef* tag = slots_.tags[static_cast<std::size_t>(i)];
        axes.traces.push_back(ChartSetup::Trace{tag->Name(), tag->EULO(), tag->EUHI(), tag->NumDecimals(),
                                                slots_.traceColourIndex[static_cast<std::size_t>(i)]});
    }
    ChartSetup::ScaleAxes(chart_, axes, [this](int slot, std::uint32_t colour) {
        const TagDef* tag = slots_.tags[static_cast<std::size_t>(slot)];
        if (tag->IsValidTag())
            view_.ShowRangeTexts(slot, ValueFormat::FormatValue(tag->EUHI(), slot, slots_),
                                 ValueFormat::FormatValue(tag->EULO(), slot, slots_));
        else
            view_.ShowRangeTexts(slot, QString(), QString());
        view_.ShowTraceColour(slot, colour);
    });
}

void AxisScaler::SetTimeAxisLabels()
{
    const qint64 span = view_.DisplayStart().SecondsTo(view_.DisplayEnd());
    if (ChartSetup::HourSteps(span))
        view_.SetDivisions(view_.Zoomed() ? kZoomDivisions : view_.SelectedWindowDivisions());
    ChartSetup::TimeLabels(chart_, span, view_.Divisions());
}

void AxisScaler::EnableAxisChoosers()
{
    for (int i = 0; i < slots_.SlotsInUse(); ++i) {
        const TagDef* tag = slots_.tags[static_cast<std::size_t>(i)];
        view_.EnableAxisChooser(i, tag != nullptr && tag->IsValidTag());
    }
}

} // namespace quorvel
