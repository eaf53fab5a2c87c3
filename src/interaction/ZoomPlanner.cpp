#include "interaction/ZoomPlanner.h"

#include "chart/ChartSetup.h"
#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/RoundHalfEven.h"

#include <algorithm>
#include <cstdlib>
#include <limits>

namespace quorvel {

using namespace ChartDispid;

namespace {
constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kSecondsPerHour = 3600;
} // namespace

ZoomPlanner::TimeRange ZoomPlanner::ReadTimeRange(ChartDispatch& chart, int x1, int x2)
{
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisRangeFixed, true);
    Date start(chart.Call(kPositionToValue, {x1, 0}).toDouble());
    Date end(chart.Call(kPositionToValue, {x2, 0}).toDouble());
    const Date minimum(chart.Get(kAxisMinimum).toDouble());
    const Date maximum(chart.Get(kAxisMaximum).toDouble());
    if (start < minimum)
        start = minimum;
    if (end > maximum)
        end = maximum;
    return TimeRange{start, end};
}

ZoomPlan ZoomPlanner::Plan(Date start, Date end, int currentSampleIntervalSec)
{
    ZoomPlan plan;
    plan.start = start;
    plan.end = end;
    const qint64 d = std::llabs(start.SecondsTo(end));
    plan.draggedSeconds = d;

    if (d < kMinSeconds) {
        // Too short to show: widened to five seconds, the larger half of the padding after the end.
        const qint64 pad = kMinSeconds - d;
        const qint64 half = RoundHalfEven(static_cast<double>(pad) / 2.0);
        plan.start = start.Add(u's', -(pad - half));
        plan.end = end.Add(u's', half);
        plan.stepUnit = kStepUnitSeconds;
        plan.step = 1;
        return plan;
    }

    const qint64 minutes = std::clamp<qint64>(d / kSecondsPerMinute, kMinRuleMinutes, std::numeric_limits<int>::max());
    plan.ruleApplied = true;
    plan.rule = SampleIntervalRule::Apply(static_cast<int>(minutes), kDivisions);

    if (plan.rule.intervalSec < currentSampleIntervalSec) {
        // The buffer is too coarse for this span: fetch the rule's window, ending where the box ends.
        plan.fetchNeeded = true;
        plan.start = end.Add(u's', -plan.rule.windowSec);
        plan.fetchWindowMinutes =
            static_cast<int>(RoundHalfEven(static_cast<double>(plan.rule.windowSec) / kSecondsPerMinute));
        return plan;
    }

    // No fetch: the span is cut to whole grid steps from the start.
    const qint64 q = d / kDivisions;
    const qint64 whole = q * kDivisions;
    const qint64 hours = whole / kSecondsPerHour;
    if (hours >= kHoursGridFromHours) {
        const qint64 hq = hours / kDivisions;
        plan.stepUnit = kStepUnitHours;
        plan.step = static_cast<int>(std::min<qint64>(hq, std::numeric_limits<int>::max()));
        plan.end = start.Add(u'h', kDivisions * hq);
    } else if (whole > kSecondsGridLimit) {
        const qint64 mq = d / kSecondsPerMinute / kDivisions;
        plan.stepUnit = kStepUnitMinutes;
        plan.step = static_cast<int>(mq);
        plan.end = start.Add(u'n', kDivisions * mq);
    } else {
        plan.stepUnit = kStepUnitSeconds;
        plan.step = static_cast<int>(q);
        plan.end = start.Add(u's', whole);
    }
    return plan;
}

void ZoomPlanner::ApplyTimeSteps(ChartDispatch& chart, const ZoomPlan& plan)
{
    chart.Put(kStepUnit, plan.stepUnit);
    chart.Put(kGridStep, plan.step);
    // A zoom out of a window of days would otherwise keep that window's date labels on a grid of
    // seconds, where every label would read the same minute.
    chart.Put(kLabelFormat, plan.stepUnit == kStepUnitSeconds ? ChartSetup::kTimeFormat : ChartSetup::kDateTimeFormat);
}

} // namespace quorvel
