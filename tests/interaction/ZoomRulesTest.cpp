#include "chart/FlpGrf.h"
#include "common/ChartDispid.h"
#include "interaction/StepRounding.h"
#include "interaction/ZoomPlanner.h"
#include "interaction/ZoomText.h"
#include "sources/SampleTables.h"

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

TEST(StepRounding, RoundsOutwardToStepsOfTheRangeAndStaysInsideIt)
{
    struct Case {
        double value, lo, hi;
        int step;
        double down, up;
    };
    const Case cases[] = {
        {37.0, 0, 100, 5, 35, 40},      // 37 % lies in the 35-40 step
        {35.0, 0, 100, 5, 35, 40},      // on a step: down stays, up goes one step up
        {37.0, 0, 200, 5, 30, 40},      // 18.5 % rounds (half to even) to 18: step 15-20 % of 0..200
        {37.5, 0, 300, 5, 30, 45},      // 12.5 % rounds to 12: the 10-15 % step
        {-40.0, -50, 50, 5, -40, -35},  // 10 % of a range below zero
        {99.8, 0, 100, 5, 100, 100},    // 100 %: both ends at the top
        {150.0, 0, 100, 5, 100, 100},   // beyond the range counts as its end
        {-10.0, 0, 100, 5, 0, 5},       // below it, as its start
        {37.0, 0, 100, 0, 37, 38},      // a step below 1 % is 1 %
        {37.0, 0, 100, 80, 0, 50},      // above 50 % is 50 %
        {37.0, 100, 100, 5, 37, 37},    // no span: unchanged
        {37.0, 100, 0, 5, 37, 37},      // reversed: unchanged
    };
    for (const Case& c : cases) {
        EXPECT_DOUBLE_EQ(StepRounding::Down(c.value, c.lo, c.hi, c.step), c.down) << c.value << " in " << c.lo << ".." << c.hi;
        EXPECT_DOUBLE_EQ(StepRounding::Up(c.value, c.lo, c.hi, c.step), c.up) << c.value << " in " << c.lo << ".." << c.hi;
    }
}

TEST(ZoomText, HoursMinutesSecondsUnderADayAndDaysFromADay)
{
    struct Case {
        qint64 seconds;
        const char* text;
    };
    const Case cases[] = {{0, "Zoom:  00:00:00"},       {5, "Zoom:  00:00:05"},          {600, "Zoom:  00:10:00"},
                          {86399, "Zoom:  23:59:59"},   {86400, "Zoom:  1d  00:00:00"}, {93784, "Zoom:  1d  02:03:04"},
                          {-600, "Zoom:  00:10:00"},    {30 * 86400 + 1, "Zoom:  30d  00:00:01"}};
    for (const Case& c : cases)
        EXPECT_EQ(ZoomText::Format(c.seconds), QString::fromLatin1(c.text)) << c.seconds;
}

class ZoomPlan_ : public ::testing::Test {
protected:
    void SetUp() override { SampleTables::Reset(); }
    const Date start = Date::FromParts(2026, 6, 10, 8, 0, 0);
};

TEST_F(ZoomPlan_, AShortBoxIsWidenedToFiveSecondsTheLargerHalfAfterTheEnd)
{
    struct Case {
        int seconds;
        int earlier;
        int later;
    };
    // 2 s: 3 s to pad, half of 3 rounds to 2 after the end, 1 before the start.
    const Case cases[] = {{0, 3, 2}, {1, 2, 2}, {2, 1, 2}, {3, 1, 1}, {4, 1, 0}};
    for (const Case& c : cases) {
        const ZoomPlan plan = ZoomPlanner::Plan(start, start.Add(u's', c.seconds), 15);
        EXPECT_EQ(plan.start.SecondsTo(start), c.earlier) << c.seconds;
        EXPECT_EQ(start.Add(u's', c.seconds).SecondsTo(plan.end), c.later) << c.seconds;
        EXPECT_EQ(plan.start.SecondsTo(plan.end), 5);
        EXPECT_FALSE(plan.ruleApplied);
        EXPECT_FALSE(plan.fetchNeeded);
        EXPECT_EQ(plan.stepUnit, kStepUnitSeconds);
        EXPECT_EQ(plan.step, 1);
    }
}

TEST_F(ZoomPlan_, WithoutAFetchTheSpanIsCutToWholeStepsOfSecondsMinutesOrHours)
{
    struct Case {
        qint64 seconds;
        int unit;
        int step;
        qint64 shown;
    };
    const Case cases[] = {
        {603, kStepUnitSeconds, 120, 600},          // cut to five whole 120 s steps
        {28800, kStepUnitSeconds, 5760, 28800},     // exactly eight hours: still seconds
        {28805, kStepUnitMinutes, 96, 28800},       // past eight hours: 480 min in 96-min steps
        {47 * 3600, kStepUnitMinutes, 564, 169200}, // 47 h: minutes
        {3 * 86400 + 100, kStepUnitHours, 14, 70 * 3600}, // 72 h: 14-hour steps, 70 hours shown
    };
    for (const Case& c : cases) {
        // The buffer is as coarse as can be: no zoom needs finer data.
        const ZoomPlan plan = ZoomPlanner::Plan(start, start.Add(u's', c.seconds), 0);
        EXPECT_TRUE(plan.ruleApplied) << c.seconds;
        EXPECT_FALSE(plan.fetchNeeded) << c.seconds;
        EXPECT_EQ(plan.stepUnit, c.unit) << c.seconds;
        EXPECT_EQ(plan.step, c.step) << c.seconds;
        EXPECT_EQ(plan.start, start) << c.seconds;
        EXPECT_EQ(plan.start.SecondsTo(plan.end), c.shown) << c.seconds;
    }
}

TEST_F(ZoomPlan_, FinerDataThanTheBufferHoldsIsFetchedOverTheRulesWindowEndingAtTheBoxEnd)
{
    const Date end = start.Add(u's', 600);
    const ZoomPlan plan = ZoomPlanner::Plan(start, end, 120);
    // Ten minutes in five divisions with 250 samples: 15-second SNAPSHOT, averaged every 2 s in Real Time.
    ASSERT_TRUE(plan.fetchNeeded);
    EXPECT_EQ(plan.rule.intervalSec, 15);
    EXPECT_EQ(plan.rule.method, "SNAPSHOT");
    EXPECT_EQ(plan.rule.updatePeriodSec, 2);
    EXPECT_EQ(plan.end, end);
    EXPECT_EQ(plan.start.SecondsTo(plan.end), 600);
    EXPECT_EQ(plan.fetchWindowMinutes, 10);

    // A buffer as fine as the rule asks needs no fetch.
    EXPECT_FALSE(ZoomPlanner::Plan(start, end, 15).fetchNeeded);
}

TEST_F(ZoomPlan_, ABoxUnderAMinuteThatNeedsAFetchFetchesAMinuteNotAFewSeconds)
{
    const Date end = start.Add(u's', 30);
    const ZoomPlan plan = ZoomPlanner::Plan(start, end, 60);
    ASSERT_TRUE(plan.fetchNeeded);
    EXPECT_EQ(plan.rule.intervalSec, 15);
    EXPECT_EQ(plan.start.SecondsTo(plan.end), 60);
    EXPECT_EQ(plan.fetchWindowMinutes, 1);
}

TEST(ZoomPlanner, TheDraggedTimesComeFromTheAxisAndStayInsideItsRange)
{
    FlpGrf chart;
    chart.resize(800, 400);
    const Date from = Date::FromParts(2026, 6, 10, 8, 0, 0);
    const Date to = from.Add(u'n', 10);
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisMinimum, from.Value());
    chart.Put(kAxisMaximum, to.Value());
    const QRect plot = chart.PlotRect();
    const double perPixel = 1440.0 / chart.logicalDpiX();
    const auto twips = [&](double px) { return static_cast<int>(px * perPixel); };
    chart.TakeCalls();

    const int quarter = twips(plot.left() + plot.width() / 4.0);
    const ZoomPlanner::TimeRange inside = ZoomPlanner::ReadTimeRange(chart, quarter, twips(plot.right()));
    EXPECT_NEAR(from.SecondsTo(inside.start), 150, 2);
    EXPECT_NEAR(from.SecondsTo(inside.end), 600, 2);
    // Outside the plot the times are brought back to the axis's ends.
    const ZoomPlanner::TimeRange outside = ZoomPlanner::ReadTimeRange(chart, 0, twips(chart.width() + 50));
    EXPECT_EQ(outside.start, from);
    EXPECT_EQ(outside.end, to);

    const std::vector<ChartCall> calls = chart.TakeCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[0].dispid, kSelectAxis);
    EXPECT_EQ(calls[1].dispid, kAxisRangeFixed);
    EXPECT_EQ(calls[2].dispid, kPositionToValue);
    EXPECT_EQ(calls[2].args[1].toInt(), 0);
}

TEST(ZoomPlanner, AZoomWithoutFetchSetsItsGridAndTheLabelsThatGoWithIt)
{
    FlpGrf chart;
    ZoomPlan plan;
    plan.stepUnit = kStepUnitSeconds;
    plan.step = 120;
    chart.Put(kSelectAxis, 0);
    chart.Put(kLabelFormat, QStringLiteral("%D %C %Y\r\n%H:%N"));
    ZoomPlanner::ApplyTimeSteps(chart, plan);
    EXPECT_EQ(chart.Get(kStepUnit).toInt(), kStepUnitSeconds);
    EXPECT_DOUBLE_EQ(chart.Get(kGridStep).toDouble(), 120.0);
    EXPECT_EQ(chart.Get(kLabelFormat).toString(), "%H:%N:%S");
    plan.stepUnit = kStepUnitHours;
    plan.step = 14;
    ZoomPlanner::ApplyTimeSteps(chart, plan);
    EXPECT_EQ(chart.Get(kLabelFormat).toString(), "%D %C %Y\r\n%H:%N");
}

} // namespace
