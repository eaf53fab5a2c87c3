/*
 * Builds the texts for the chart's point and axis label requests from the tag table, converting
 * percent-of-range plotted values to engineering units. The Answer methods read what they need
 * from the chart and send any text back through kAnswerLabel; a request with no text gets no
 * answer call.
 */
#include "interaction/LabelAnswers.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "history/ValueFormat.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <cmath>

namespace quorvel {

using namespace ChartDispid;

namespace {
constexpr double kPercentToFraction = 0.01;

// A percentage of a tag's range in the tag's units.
double FromPercent(double percent, const TagDef& tag)
{
    // For example, 25 percent of a tag with EULO 100 and span 200 gives 0.25 × 200 + 100 = 150.
    return percent * kPercentToFraction * tag.Span() + tag.EULO();
}
} // namespace

std::optional<QString> LabelAnswers::PointLabel(const TagTable& tags, int trace, double plotted, Date time)
{
    // Traces are 1-based, so trace 0 maps to slot -1 and is refused, as is a slot beyond those in
    // use or holding no tag.
    const int slot = trace - 1;
    if (slot < 0 || slot >= tags.SlotsInUse() || tags.Tag(slot) == nullptr)
        return std::nullopt;
    const TagDef& tag = *tags.Tag(slot);
    QString value;
    // A gap has no value to name; the mark itself read as a value would be nonsense in any unit.
    if (plotted == kMissingMark || !std::isfinite(plotted)) {
        value = kNoValue;
    } else {
        // The selected tag's trace is plotted in its own units and is formatted as it stands;
        // every other trace is in percent and is converted first.
        const double engineering = slot == tags.SelectedTag() ? plotted : FromPercent(plotted, tag);
        value = ValueFormat::FormatValue(static_cast<float>(engineering), slot, tags);
    }
    return tag.TagParameter() + QStringLiteral(", ") + value + u' ' + tag.EuDesc() + QStringLiteral(", ") +
           time.Format(kFormatTime);
}

std::optional<QString> LabelAnswers::AxisLabel(const TagTable& tags, int code, double value, int axis)
{
    if (code != kValueLabelCode || axis != kRightAxis || !std::isfinite(value))
        return std::nullopt;
    const int slot = tags.RightAxisSlot();
    const TagDef* tag = tags.Tag(slot);
    if (tag == nullptr || slot >= tags.SlotsInUse())
        return std::nullopt;
    return ValueFormat::FormatValue(static_cast<float>(FromPercent(value, *tag)), slot, tags);
}

void LabelAnswers::AnswerPointLabel(ChartDispatch& chart, const TagTable& tags, int trace, int point)
{
    // The trace's own column holds the plotted value, and column 0 of the same point holds its
    // time.
    const QVariant plotted = chart.Get(kPointValue, {point, trace});
    const QVariant time = chart.Get(kPointValue, {point, 0});
    // Without a plotted value nothing is answered, even when the time was read.
    if (!plotted.isValid())
        return;
    if (const std::optional<QString> text = PointLabel(tags, trace, plotted.toDouble(), Date(time.toDouble())))
        chart.Call(kAnswerLabel, {*text});
}

void LabelAnswers::AnswerAxisLabel(ChartDispatch& chart, const TagTable& tags, int code, double value, int axis)
{
    // Requests other than a right-axis value label, or a right-axis slot with no tag in use, make
    // no answer call.
    if (const std::optional<QString> text = AxisLabel(tags, code, value, axis))
        chart.Call(kAnswerLabel, {*text});
}

} // namespace quorvel
