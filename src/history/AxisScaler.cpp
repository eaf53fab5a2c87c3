/*
 * Turns the tag table's ranges, decimals and colours into chart calls and into the range and
 * colour boxes of the trend view. ResetChart rebuilds the chart for the present tag count and
 * background, then calls ScaleAxes. ScaleAxes gathers every slot in use into one axis description
 * and hands it to ChartSetup with a callback that fills each slot's boxes. SetTimeAxisLabels reads
 * the shown span and divisions from the shared ShownRange, while ColourRightAxis and
 * EnableAxisChoosers act on the tag table alone.
 */
#include "history/AxisScaler.h"

#include "chart/ChartSetup.h"
#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"
#include "history/ShownRange.h"
#include "history/TrendView.h"
#include "history/ValueFormat.h"

namespace quorvel {

using namespace ChartDispid;

AxisScaler::AxisScaler(ChartDispatch& chart, TrendView& view, ShownRange& range, TagTable& tags)
    : chart_(chart), view_(view), range_(range), tags_(tags)
{
}

void AxisScaler::ResetChart()
{
    ChartSetup::ResetChart(chart_, tags_.NumTags(), backColourIndex_);
    ScaleAxes();
}

void AxisScaler::ScaleAxes()
{
    // Ranges are normalised first, so the traces built below carry the normalised EULO and EUHI.
    tags_.NormaliseRanges();
    const int tagCount = tags_.SlotsInUse();
    // A selection outside the slots in use, or any slot in use without a tag, leaves the axes and
    // range boxes untouched.
    if (tags_.SelectedTag() < 0 || tags_.SelectedTag() >= tagCount)
        return;
    for (int i = 0; i < tagCount; ++i)
        if (tags_.Tag(i) == nullptr)
            return;
    ChartSetup::Axes axes;
    axes.selected = tags_.SelectedTag();
    axes.rightAxisTrace = tags_.RightAxisSlot();
    // With only one valid tag there is nothing besides the selected tag for the right axis to
    // show.
    axes.rightAxisHidden = tags_.ValidTagCount() == 1;
    for (int i = 0; i < tagCount; ++i) {
        const TagDef* tag = tags_.Tag(i);
        axes.traces.push_back(
            ChartSetup::Trace{tag->Name(), tag->EULO(), tag->EUHI(), tag->NumDecimals(), tags_.TraceColourIndex(i)});
    }
    ChartSetup::ScaleAxes(chart_, axes, [this](int slot, std::uint32_t colour) {
        const TagDef* tag = tags_.Tag(slot);
        // A slot whose tag is not valid gets empty range boxes rather than numbers from a
        // meaningless range.
        if (tag->IsValidTag())
            view_.ShowRangeTexts(slot, ValueFormat::FormatValue(tag->EUHI(), slot, tags_),
                                 ValueFormat::FormatValue(tag->EULO(), slot, tags_));
        else
            view_.ShowRangeTexts(slot, QString(), QString());
        view_.ShowTraceColour(slot, colour);
    });
}

void AxisScaler::SetTimeAxisLabels()
{
    const qint64 span = range_.DisplayStart().SecondsTo(range_.DisplayEnd());
    // Divisions are reset only when the span calls for hour steps: 5 when zoomed, otherwise the
    // selected window's count; in other cases the stored divisions stand.
    if (ChartSetup::HourSteps(span))
        range_.SetDivisions(range_.Zoomed() ? kZoomDivisions : range_.SelectedWindowDivisions());
    ChartSetup::TimeLabels(chart_, span, range_.Divisions());
}

void AxisScaler::ColourRightAxis()
{
    // Axis 2 is selected first so the colour and in-use puts that follow apply to it.
    chart_.Put(kSelectAxis, 2);
    const int colourIndex = tags_.TraceColourIndex(tags_.RightAxisSlot());
    chart_.Put(kAxisColour, chart_.Call(kIndexToColour, {PaletteIndexArg(colourIndex)}).toUInt());
    chart_.Put(kRightAxisInUse, 1);
}

void AxisScaler::EnableAxisChoosers()
{
    for (int i = 0; i < tags_.SlotsInUse(); ++i)
        view_.EnableAxisChooser(i, tags_.HoldsTag(i));
}

} // namespace quorvel
