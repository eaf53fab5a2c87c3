/*
 * Drives RealTimeSampler through TrendRig ticks and checks what reaches the history buffer, the
 * chart calls and the fake view. On each tick the pushed currentValues are summed. After every
 * sample interval's worth of ticks, their average is appended with the present time, the sums
 * restart and the new sample is replotted. Ticks in history mode or while busy update the clock
 * and boxes but neither append nor plot. Cursor tests check that the boxes and caption follow the
 * cursor instead of the pushed values.
 */
#include "TrendRig.h"

#include "common/Nan.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quorvel;
using namespace quorvel::historytest;

namespace {

class RealTimeSamplerTest : public ::testing::Test {
protected:
    RealTimeSamplerTest()
    {
        // As the box tests bear out, FIC101 shows one decimal and maps its range from 0 to 10.
        rig.Define(0, QStringLiteral("FIC101"), 0.0f, 10.0f, 1);
        // TI202 shows two decimals, and its 0..200 range turns 50 into 25 percent on the chart.
        rig.Define(1, QStringLiteral("TI202"), 0.0f, 200.0f, 2);
        rig.UseTags(2);
        rig.SizeHistory(5, 1);
    }

    float Stored(int tagNumber, int index) const
    {
        bool valid = false;
        return rig.history.GetVal(tagNumber, index, valid);
    }
    Date StoredTime(int index) const
    {
        bool valid = false;
        return rig.history.GetTimestamp(index, valid);
    }

    // Nothing reached the chart's point store.
    bool RigHasNoPoints() const { return !rig.HasPoint(1, 0) && !rig.HasPoint(1, 1); }

    TrendRig rig;
};

TEST_F(RealTimeSamplerTest, FiveSecondIntervalAppendsTheAverageOnTheFifthTickAndRestartsTheSums)
{
    rig.sampler.SetSampleInterval(5);
    for (int v = 1; v <= 5; ++v) {
        // The first four ticks only add to the sums; the fifth completes the interval.
        ASSERT_EQ(rig.history.NumSamples(), 0) << "appended before tick " << v;
        rig.currentValues = {static_cast<float>(v), static_cast<float>(10 * v)};
        rig.Tick();
    }
    ASSERT_EQ(rig.history.NumSamples(), 1);
    // (1+2+3+4+5)/5 = 3 and (10+20+30+40+50)/5 = 30.
    EXPECT_FLOAT_EQ(Stored(1, 0), 3.0f);
    EXPECT_FLOAT_EQ(Stored(2, 0), 30.0f);
    // Each tick moves the pinned clock on by a second, so the fifth tick stamps noon + 5 s.
    EXPECT_TRUE(SameTime(StoredTime(0), Noon().AddSeconds(5)));
    EXPECT_EQ(rig.history.LastTimestamp(), Clock::Now());
    // After the append, the tick count and sums restart, while the last average stays readable.
    EXPECT_EQ(rig.sampler.TickCount(), 0);
    EXPECT_FLOAT_EQ(rig.sampler.SampleSum(0), 0.0f);
    EXPECT_FLOAT_EQ(rig.sampler.SampleAverage(0), 3.0f);

    // The next interval starts from nothing: only the newly pushed value is summed.
    rig.currentValues = {100.0f, 0.0f};
    rig.Tick();
    EXPECT_FLOAT_EQ(rig.sampler.SampleSum(0), 100.0f);
    EXPECT_EQ(rig.sampler.TickCount(), 1);
    EXPECT_EQ(rig.history.NumSamples(), 1);
}

TEST_F(RealTimeSamplerTest, AppendSetsTheTimeGridThenReplotsTheNewSample)
{
    rig.sampler.SetSampleInterval(1);
    rig.UseWindow(5, 5);
    rig.currentValues = {4.0f, 50.0f};
    rig.chart.TakeCalls();
    rig.Tick();

    const std::vector<ChartCall> calls = rig.chart.TakeCalls();
    ASSERT_GE(calls.size(), 4u);
    // Trace count, time axis, seconds under eight hours, 5 min × 60 / 5 divisions.
    EXPECT_EQ(calls[0].dispid, kTraceCount);
    EXPECT_EQ(calls[0].args[0].toInt(), 3);
    EXPECT_EQ(calls[1].dispid, kSelectAxis);
    EXPECT_EQ(calls[1].args[0].toInt(), 0);
    EXPECT_EQ(calls[2].dispid, kStepUnit);
    EXPECT_EQ(calls[2].args[0].toInt(), kStepUnitSeconds);
    EXPECT_EQ(calls[3].dispid, kGridStep);
    EXPECT_EQ(calls[3].args[0].typeId(), QMetaType::Double);
    // The step is passed as a double: 300 s / 5 divisions = 60.
    EXPECT_DOUBLE_EQ(calls[3].args[0].toDouble(), 60.0);

    // The replot wrote the sample: its time on trace 0, tag 0 in engineering units (selected), tag 1
    // in percent of 0..200.
    EXPECT_TRUE(SameTime(Date(rig.Point(1, 0)), Noon().AddSeconds(1)));
    // Tag 0 is the selected tag, so it stays in engineering units; tag 1 is scaled to percent, and
    // 50 of 0..200 is 25.
    EXPECT_DOUBLE_EQ(rig.Point(1, 1), 4.0);
    EXPECT_DOUBLE_EQ(rig.Point(1, 2), 25.0);
    EXPECT_TRUE(SameTime(rig.nav.DisplayEnd(), Noon().AddSeconds(1)));
}

TEST_F(RealTimeSamplerTest, LongWindowsGetTheGridInMinutes)
{
    rig.sampler.SetSampleInterval(1);
    // A 480-minute window reaches eight hours, so the step unit switches to minutes: 480 / 8 = 60
    // minutes per division.
    rig.UseWindow(480, 8);
    rig.chart.TakeCalls();
    rig.Tick();
    const std::vector<ChartCall> calls = rig.chart.TakeCalls();
    ASSERT_GE(calls.size(), 4u);
    EXPECT_EQ(calls[2].dispid, kStepUnit);
    EXPECT_EQ(calls[2].args[0].toInt(), kStepUnitMinutes);
    EXPECT_EQ(calls[3].dispid, kGridStep);
    EXPECT_DOUBLE_EQ(calls[3].args[0].toDouble(), 60.0);
}

TEST_F(RealTimeSamplerTest, WithoutDivisionsTheGridStepIsNotDividedByZero)
{
    rig.sampler.SetSampleInterval(1);
    // Zero divisions must still give a finite step and must not stop the append.
    rig.nav.SetDivisions(0);
    rig.chart.TakeCalls();
    rig.Tick();
    for (const ChartCall& call : rig.chart.TakeCalls()) {
        if (call.dispid == kGridStep) {
            EXPECT_TRUE(std::isfinite(call.args[0].toDouble())) << "grid step " << call.args[0].toDouble();
        }
    }
    EXPECT_EQ(rig.history.NumSamples(), 1);
}

TEST_F(RealTimeSamplerTest, IntervalOneOrZeroAppendsTheLastPushedValueEveryTick)
{
    // Both 0 and 1 mean no averaging: every tick appends the value pushed on it.
    for (const int interval : {1, 0}) {
        SCOPED_TRACE(interval);
        rig.history.Initialise();
        rig.sampler.SetSampleInterval(interval);
        rig.currentValues = {7.0f, 1.0f};
        rig.Tick();
        rig.currentValues = {9.0f, 2.0f};
        rig.Tick();
        ASSERT_EQ(rig.history.NumSamples(), 2);
        EXPECT_FLOAT_EQ(Stored(1, 1), 7.0f);
        EXPECT_FLOAT_EQ(Stored(1, 0), 9.0f);
        EXPECT_FLOAT_EQ(Stored(2, 0), 2.0f);
        EXPECT_EQ(StoredTime(0), Clock::Now());
        EXPECT_EQ(rig.sampler.TickCount(), 0);
    }
}

TEST_F(RealTimeSamplerTest, HistoryModeUpdatesClockAndBoxesButNeitherSumsNorAppends)
{
    rig.sampler.SetSampleInterval(1);
    rig.currentValues = {1.25f, 150.0f};
    // History mode still refreshes the clock and the boxes from the pushed values.
    rig.Tick(/*realTime=*/false);
    EXPECT_EQ(rig.view.clock, QStringLiteral("10 Jun 26  12:00:01"));
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("1.3"));
    EXPECT_EQ(rig.view.valueText[1], QStringLiteral("150.00"));
    EXPECT_EQ(rig.view.cursorCaption, QStringLiteral("Current Values"));

    rig.currentValues = {2.0f, 151.5f};
    rig.Tick(false);
    EXPECT_EQ(rig.view.clock, QStringLiteral("10 Jun 26  12:00:02"));
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("2.0"));
    EXPECT_EQ(rig.view.valueText[1], QStringLiteral("151.50"));

    EXPECT_EQ(rig.history.NumSamples(), 0);
    EXPECT_EQ(rig.sampler.TickCount(), 0);
    EXPECT_FLOAT_EQ(rig.sampler.SampleSum(0), 0.0f);
    // Nothing was summed, appended or plotted.
    EXPECT_TRUE(RigHasNoPoints());
}

TEST_F(RealTimeSamplerTest, ClockLabelIsDayMonthYearTwoBlanksThenTime)
{
    Clock::Pin(Date::FromParts(2026, 12, 5, 6, 15, 8));
    rig.Tick(false);
    // The tick moves the pinned 06:15:08 on by a second, and the year shows as two digits.
    EXPECT_EQ(rig.view.clock, QStringLiteral("05 Dec 26  06:15:09"));
}

TEST_F(RealTimeSamplerTest, NanShowsDashesAndMakesThatTagsNextSampleNan)
{
    rig.sampler.SetSampleInterval(3);
    rig.currentValues = {1.0f, 10.0f};
    rig.Tick();
    rig.currentValues = {Nan::Value(), 20.0f};
    rig.Tick();
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("---"));
    EXPECT_EQ(rig.view.valueText[1], QStringLiteral("20.00"));
    rig.currentValues = {3.0f, 30.0f};
    rig.Tick();
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("3.0"));

    ASSERT_EQ(rig.history.NumSamples(), 1);
    // One NaN in the interval makes that tag's average NaN, even though two of its three values
    // were real.
    EXPECT_TRUE(std::isnan(Stored(1, 0)));
    EXPECT_FLOAT_EQ(Stored(2, 0), 20.0f);
    // The chart gets the missing mark for it, also as the selected tag.
    EXPECT_DOUBLE_EQ(rig.Point(1, 1), kMissingMark);
    // (10+20+30)/3 = 20, which is 10 percent of 0..200.
    EXPECT_DOUBLE_EQ(rig.Point(1, 2), 10.0);

    // The NaN went with the append: the next interval averages normally.
    for (int i = 0; i < 3; ++i)
        rig.Tick();
    ASSERT_EQ(rig.history.NumSamples(), 2);
    EXPECT_FLOAT_EQ(Stored(1, 0), 3.0f);
}

TEST_F(RealTimeSamplerTest, BusyDropsTheIntervalsAveragesAndResetsTheSums)
{
    rig.sampler.SetSampleInterval(2);
    rig.currentValues = {1.0f, 1.0f};
    // Busy ticks drop what they summed, and they neither append nor plot.
    rig.Tick(true, /*busy=*/true);
    rig.currentValues = {3.0f, 3.0f};
    rig.Tick(true, true);
    EXPECT_EQ(rig.history.NumSamples(), 0);
    EXPECT_EQ(rig.sampler.TickCount(), 0);
    EXPECT_FLOAT_EQ(rig.sampler.SampleSum(0), 0.0f);
    EXPECT_TRUE(RigHasNoPoints());

    // The next interval holds only its own values.
    rig.currentValues = {5.0f, 5.0f};
    rig.Tick();
    rig.currentValues = {7.0f, 7.0f};
    rig.Tick();
    ASSERT_EQ(rig.history.NumSamples(), 1);
    // (5+7)/2 = 6, with nothing carried over from the busy ticks.
    EXPECT_FLOAT_EQ(Stored(1, 0), 6.0f);
}

TEST_F(RealTimeSamplerTest, BoxesShowTheTagsDecimalsAndLeaveInvalidTagsAlone)
{
    rig.Define(2, QStringLiteral("LI303"), 0.0f, 1.0f, 0);
    rig.UseTags(4);
    // Tag 3 has no definition, so its box must keep this text.
    rig.view.valueText[3] = QStringLiteral("untouched");
    rig.currentValues = {-0.35f, 3.14159f, 2.5f, 99.0f};
    rig.Tick(false);
    // Each box uses its own tag's decimals: one for FIC101, two for TI202 and none for LI303.
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("-0.4"));
    EXPECT_EQ(rig.view.valueText[1], QStringLiteral("3.14"));
    EXPECT_EQ(rig.view.valueText[2], QStringLiteral("3"));
    EXPECT_EQ(rig.view.valueText[3], QStringLiteral("untouched"));
}

TEST_F(RealTimeSamplerTest, TagDefinitionClampsSevenDecimalsToFourBeforeTheBoxSeesThem)
{
    // A definition never holds more than four decimals, so the one-decimal rule for other counts
    // (ValueFormatTest) is not reached from a box.
    rig.Tag(0).SetNumDecimals(7);
    rig.currentValues = {12.345678f, 0.0f};
    rig.Tick(false);
    // Seven decimals are held as four, so 12.345678 shows as 12.3457.
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("12.3457"));
}

TEST_F(RealTimeSamplerTest, CursorAtTheRightEdgeFollowsTheNewestSample)
{
    rig.sampler.SetSampleInterval(1);
    rig.currentValues = {1.0f, 10.0f};
    rig.Tick();
    rig.cursorShown = true;
    // With the cursor shown at the newest edge, each append refreshes the boxes and the caption
    // from the new sample.
    rig.cursorAtNow = true;
    // The boxes are cleared so that any new text can only come from the cursor update.
    rig.view.valueText = {};
    rig.currentValues = {2.0f, 20.0f};
    rig.Tick();
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("2.0"));
    EXPECT_EQ(rig.view.valueText[1], QStringLiteral("20.00"));
    EXPECT_EQ(rig.view.cursorCaption, QStringLiteral("10 Jun 26  12:00:02"));

    // Ticks that do not append leave the cursor values alone.
    rig.sampler.SetSampleInterval(3);
    rig.currentValues = {5.0f, 50.0f};
    rig.Tick();
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("2.0"));
    EXPECT_EQ(rig.view.cursorCaption, QStringLiteral("10 Jun 26  12:00:02"));
}

TEST_F(RealTimeSamplerTest, CursorInsideTheRangeShowsInterpolatedValuesAndTheirTime)
{
    rig.sampler.SetSampleInterval(1);
    rig.currentValues = {0.0f, 0.0f};
    rig.Tick();
    // A 9 s jump plus the tick's own second puts the second sample at noon + 11 s.
    Clock::Advance(9.0);
    rig.currentValues = {10.0f, 100.0f};
    rig.Tick();
    ASSERT_TRUE(SameTime(rig.nav.DisplayStart(), Noon().AddSeconds(1)));
    ASSERT_TRUE(SameTime(rig.nav.DisplayEnd(), Noon().AddSeconds(11)));

    rig.cursorShown = true;
    rig.cursorFraction = 0.5f;
    // Halfway between 12:00:01 and 12:00:11 is 12:00:06, where linear interpolation gives 5 and
    // 50.
    rig.sampler.ShowValues(rig.history, rig.State());
    EXPECT_EQ(rig.view.valueText[0], QStringLiteral("5.0"));
    EXPECT_EQ(rig.view.valueText[1], QStringLiteral("50.00"));
    EXPECT_EQ(rig.view.cursorCaption, QStringLiteral("10 Jun 26  12:00:06"));
}

TEST_F(RealTimeSamplerTest, CursorOverAnEmptyBufferLeavesTheBoxesAlone)
{
    rig.cursorShown = true;
    rig.cursorAtNow = true;
    rig.sampler.ShowValues(rig.history, rig.State());
    // With no samples the value boxes stay unwritten, but the caption still shows the present.
    EXPECT_FALSE(rig.view.valueText[0].has_value());
    EXPECT_EQ(rig.view.cursorCaption, Clock::Now().Format(kFormatDayTime));
}

} // namespace
