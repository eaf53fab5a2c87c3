#pragma once

#include "common/Date.h"
#include "sources/SampleIntervalRule.h"

namespace quorvel {

class ChartDispatch;

// What a dragged box asks of the time axis: the range to show, its grid, and whether finer history must
// be fetched for it.
struct ZoomPlan {
    Date start;
    Date end;
    // Whole seconds between the dragged times (before any padding or rounding).
    qint64 draggedSeconds = 0;
    // The sample-interval rule was applied (a span of 5 s or more); its method and update period then
    // become the control's.
    bool ruleApplied = false;
    SampleIntervalResult rule;
    // The buffer's history is coarser than the rule's interval: the range start..end is fetched at
    // rule.intervalSec, over fetchWindowMinutes.
    bool fetchNeeded = false;
    int fetchWindowMinutes = 0;
    // Without a fetch: the time axis's step unit (ChartDispid::kStepUnit*) and step.
    int stepUnit = 0;
    int step = 0;
};

// Turns the times under a dragged box into a zoom: a span under five seconds is padded to five, a
// longer one is sized by the sample-interval rule on five divisions and either fetched finer or laid on
// whole seconds, minutes or hours per division. Pure apart from the two chart helpers.
class ZoomPlanner {
public:
    static constexpr int kDivisions = 5;
    static constexpr qint64 kMinSeconds = 5;
    // The rule is given at least this window: a box of 5-59 s would otherwise ask for a window of 0
    // minutes, which sizes a fetch of a few seconds that holds hardly a sample.
    static constexpr int kMinRuleMinutes = 1;
    // Up to this span (eight hours) the grid is in seconds, from two days in whole hours.
    static constexpr qint64 kSecondsGridLimit = 28800;
    static constexpr qint64 kHoursGridFromHours = 48;

    struct TimeRange {
        Date start;
        Date end;
    };

    // The times at two x positions (twips) on the time axis, kept inside the axis's range. Selects the
    // time axis and fixes its range, as the zoom that follows needs.
    static TimeRange ReadTimeRange(ChartDispatch& chart, int x1, int x2);
    // `currentSampleIntervalSec`: the spacing of the history in the buffer.
    static ZoomPlan Plan(Date start, Date end, int currentSampleIntervalSec);
    // The grid of a zoom that fetches nothing, on the selected time axis, with the label format that
    // goes with its unit.
    static void ApplyTimeSteps(ChartDispatch& chart, const ZoomPlan& plan);
};

} // namespace quorvel
