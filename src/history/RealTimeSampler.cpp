#include "history/RealTimeSampler.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Nan.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"
#include "history/ClockFallBack.h"
#include "history/HistBuffer.h"
#include "history/ShownRange.h"
#include "history/TracePlotter.h"
#include "history/TrendView.h"
#include "history/ValueFormat.h"

namespace quorvel {

using namespace ChartDispid;

namespace {
const QString kNoValue = QStringLiteral("---");
const QString kCurrentValues = QStringLiteral("Current Values");
} // namespace

RealTimeSampler::RealTimeSampler(ChartDispatch& chart, TrendView& view, ShownRange& range, TagTable& tags,
                                 TracePlotter& plotter)
    : chart_(chart), view_(view), range_(range), tags_(tags), plotter_(plotter)
{
}

void RealTimeSampler::ClearSums()
{
    sampleSums_.fill(0.0);
    tickCount_ = 0;
}

void RealTimeSampler::ZeroSlots(int count)
{
    for (int i = 0; i < count && i < kTagSlots; ++i) {
        sampleSums_[i] = 0.0;
        sampleAverages_[i] = 0.0f;
    }
}

void RealTimeSampler::Tick(HistBuffer& history, const TickState& state)
{
    const Date now = Clock::Now();
    view_.ShowClock(now.Format(kFormatDayTime));
    if (!state.cursorShown)
        ShowValues(history, state);
    if (!state.realTime)
        return;
    // When summer time ends the clock reads its last hour again: the samples were taken when their
    // stamps say, and a chart placing dates by absolute time shows them there. When the present moves
    // earlier than the newest sample otherwise, the stored samples move back with it rather than being
    // dropped or left in the future: dropping would empty the trend for as long as the step,
    // and samples later than the present would make the shown window start after it ends. The trend
    // reads as the last window of the operator's time, with no gap and no overlap. It is redrawn at once,
    // not at the next append, so the shown range never lies after the present.
    const std::optional<Date> repeatedHourEnd =
        now <= history.LastTimestamp()
            ? ClockFallBack::RepeatedHourEnd(history.LastTimestamp(), now, QTimeZone::systemTimeZone())
            : std::nullopt;
    if (repeatedHourEnd)
        history.HoldRepeatedHour(*repeatedHourEnd);
    else if (history.FollowClockBack(now) && !state.busy)
        plotter_.PlotTraces(history, state.debugMode);

    const int tagCount = tags_.SlotsInUse();
    for (int i = 0; i < tagCount; ++i)
        sampleSums_[i] += state.currentValues[i];
    ++tickCount_;
    if (tickCount_ < sampleIntervalSec_)
        return;
    // Slots beyond the tag count keep their last averages; the buffer stores only the tags in use.
    for (int i = 0; i < tagCount; ++i) {
        // The mean of finite floats is a finite float, so the narrowing is exact enough and never overflows.
        sampleAverages_[i] = static_cast<float>(sampleSums_[i] / static_cast<double>(tickCount_));
        sampleSums_[i] = 0.0;
    }
    tickCount_ = 0;
    // While the time base is re-selected or history fetched, this interval's averages are dropped.
    if (state.busy)
        return;

    history.AddVal(sampleAverages_.data(), kTagSlots, now);
    SetTimeAxisGrid();
    plotter_.PlotTraces(history, state.debugMode);
    if (state.cursorShown)
        ShowValues(history, state);
}

void RealTimeSampler::SetTimeAxisGrid()
{
    chart_.Put(kTraceCount, tags_.NumTags() + 1);
    chart_.Put(kSelectAxis, 0);
    const int minutes = range_.WindowMinutes();
    const int divisions = range_.Divisions();
    const bool seconds = minutes < kSecondsGridLimitMinutes;
    chart_.Put(kStepUnit, seconds ? kStepUnitSeconds : kStepUnitMinutes);
    // A window not chosen yet has no divisions to share the span out in; the chart keeps its step
    // rather than taking an infinite one.
    if (divisions <= 0)
        return;
    chart_.Put(kGridStep, seconds ? static_cast<double>(minutes) * 60.0 / divisions
                                  : static_cast<double>(minutes) / divisions);
}

void RealTimeSampler::ShowValues(HistBuffer& history, const TickState& state)
{
    auto show = [&](int slot, float value) {
        view_.ShowValueText(slot, Nan::Is(value) ? kNoValue : ValueFormat::FormatValue(value, slot, tags_));
        const TagDef* tag = tags_.Tag(slot);
        const ValueFlag flag = ValueFlagRule::Classify(value, tag->EULO(), tag->EUHI());
        view_.ShowValueFlag(slot, flag, ValueFlagRule::Explain(flag, value, tag->EULO(), tag->EUHI()));
        view_.ShowValueNumber(slot, value);
    };
    const int tagCount = tags_.SlotsInUse();
        if (!state.cursorShown) {
        for (int i = 0; i < tagCount; ++i)
            if (tags_.HoldsTag(i))
                show(i, state.currentValues[i]);
        view_.ShowCursorCaption(kCurrentValues);
        return;
    }
    bool valid = false;
    std::vector<float> values;
    Date time;
    if (state.cursorAtNow) {
        values = history.GetHistoryValues(0, valid);
        time = history.GetTimestamp(0, valid);
    } else {
        values = history.GetCursorHistoryValues(state.cursorFraction, range_.DisplayStart(), range_.DisplayEnd());
        time = history.TimestampCursor();
    }
    // An empty buffer gives no values: the boxes keep what they show.
    for (int i = 0; i < tagCount; ++i)
        if (tags_.HoldsTag(i) && i < static_cast<int>(values.size()))
            show(i, values[static_cast<std::size_t>(i)]);
    view_.ShowCursorCaption(time.Format(kFormatDayTime));
}

} // namespace quorvel
