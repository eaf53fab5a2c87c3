/*
 * Checks AxisScaler against the recording chart in TrendRig. Each put or call is kept with its
 * dispid and arguments. TakeCalls hands the record over and empties it, so tests call it before
 * acting to drop setup calls. The helpers below split the record by the axis or trace selected
 * when each put was made. Beside the order, values and variant types of the puts, tests read what
 * the chart model took and what the view was given, where an unset optional marks a field never
 * written.
 */
#include "TrendRig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

using namespace quorvel;
using namespace quorvel::historytest;

namespace {

// The puts made while one axis (or trace) was selected, in order: the puts after `select = index` up
// to the next selection of an axis or a trace.
std::vector<ChartCall> PutsUnder(const std::vector<ChartCall>& calls, int select, int index)
{
    // Example: puts select axis 1, maximum, minimum, select axis 2, maximum, with kSelectAxis and
    // index 1, give maximum and minimum; selecting any other axis or trace ends the run, and calls
    // never count.
    std::vector<ChartCall> under;
    bool inside = false;
    for (const ChartCall& call : calls) {
        if (call.kind == QLatin1String("put") && (call.dispid == kSelectAxis || call.dispid == kSelectTrace)) {
            inside = call.dispid == select && call.args[0].toInt() == index;
            continue;
        }
        if (inside && call.kind == QLatin1String("put"))
            under.push_back(call);
    }
    return under;
}

// Order is kept, so comparing lists checks the order of the puts as well as which were made.
std::vector<int> Dispids(const std::vector<ChartCall>& calls)
{
    std::vector<int> ids;
    for (const ChartCall& call : calls)
        ids.push_back(call.dispid);
    return ids;
}

// Returns the first argument of the first matching call, or an empty QVariant when none matches,
// so a missing put fails the comparison instead of crashing.
QVariant Value(const std::vector<ChartCall>& calls, int dispid)
{
    for (const ChartCall& call : calls)
        if (call.dispid == dispid)
            return call.args[0];
    return {};
}

class AxisScalerTest : public ::testing::Test {
protected:
    std::uint32_t Colour(int index) const { return rig.chart.Palette().ColourOf(index); }

    TrendRig rig;
};

TEST_F(AxisScalerTest, RangeEnteredUpsideDownIsShownAndScaledTheRightWayRound)
{
    // The range is given reversed, with 0 decimals; after ScaleAxes EULO 0 lies below EUHI 100,
    // and the range texts carry no decimal point.
    rig.Define(0, QStringLiteral("FIC101"), 100.0f, 0.0f, 0);
    rig.UseTags(1);
    rig.chart.TakeCalls();

    rig.scaler.ScaleAxes();

    EXPECT_FLOAT_EQ(rig.Tag(0).EULO(), 0.0f);
    EXPECT_FLOAT_EQ(rig.Tag(0).EUHI(), 100.0f);
    EXPECT_FLOAT_EQ(rig.Tag(0).Span(), 100.0f);
    EXPECT_EQ(rig.view.rangeHigh[0], QStringLiteral("100"));
    EXPECT_EQ(rig.view.rangeLow[0], QStringLiteral("0"));
    EXPECT_DOUBLE_EQ(rig.chart.Model().Axis(1).maximum, 100.0);
    EXPECT_DOUBLE_EQ(rig.chart.Model().Axis(1).minimum, 0.0);
}

TEST_F(AxisScalerTest, LeftAxisShowsTheSelectedTagInFiveStepsRightAxisAlwaysPercent)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f, 1);
    rig.Define(1, QStringLiteral("TI202"), 0.0f, 250.0f, 2);
    rig.UseTags(2);
    rig.tagTable.SetSelectedTag(1);
    rig.tagTable.SetRightAxisTag(0);
    rig.chart.TakeCalls();

    // The left axis follows selected tag 1: a span of 250 in five steps gives a grid step of 50,
    // shown with its 2 decimals; the right axis still runs 0 to 100 in steps of 20.
    rig.scaler.ScaleAxes();
    const std::vector<ChartCall> calls = rig.chart.TakeCalls();

    const std::vector<ChartCall> left = PutsUnder(calls, kSelectAxis, 1);
    EXPECT_EQ(Dispids(left), (std::vector<int>{kAxisRangeFixed, kAxisMaximum, kAxisMinimum, kGridStep, kAxisColour,
                                               kAxisDecimals}));
    EXPECT_EQ(Value(left, kAxisRangeFixed), QVariant(true));
    // Variant types are part of what the chart receives: float for limits, double for the step,
    // 16-bit shorts on the right axis.
    EXPECT_EQ(Value(left, kAxisMaximum).typeId(), QMetaType::Float);
    EXPECT_FLOAT_EQ(Value(left, kAxisMaximum).toFloat(), 250.0f);
    EXPECT_FLOAT_EQ(Value(left, kAxisMinimum).toFloat(), 0.0f);
    EXPECT_EQ(Value(left, kGridStep).typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(Value(left, kGridStep).toDouble(), 50.0);
    EXPECT_EQ(Value(left, kAxisColour).toUInt(), Colour(21));
    EXPECT_EQ(Value(left, kAxisDecimals).toInt(), 2);

    const std::vector<ChartCall> right = PutsUnder(calls, kSelectAxis, 2);
    // Only the first five puts are fixed here; those after depend on how many tags are valid.
    ASSERT_GE(right.size(), 5u);
    EXPECT_EQ(Dispids({right.begin(), right.begin() + 5}),
              (std::vector<int>{kAxisRangeFixed, kAxisMaximum, kAxisMinimum, kGridStep, kAxisColour}));
    for (const int dispid : {kAxisMaximum, kAxisMinimum, kGridStep})
        EXPECT_EQ(Value(right, dispid).typeId(), QMetaType::Short) << dispid;
    EXPECT_EQ(Value(right, kAxisMaximum).toInt(), 100);
    EXPECT_EQ(Value(right, kAxisMinimum).toInt(), 0);
    EXPECT_EQ(Value(right, kGridStep).toInt(), 20);
    EXPECT_EQ(Value(right, kAxisColour).toUInt(), Colour(22));

    // The chart took them.
    EXPECT_DOUBLE_EQ(rig.chart.Model().Axis(1).maximum, 250.0);
    EXPECT_DOUBLE_EQ(rig.chart.Model().Axis(1).step, 50.0);
    EXPECT_DOUBLE_EQ(rig.chart.Model().Axis(2).maximum, 100.0);
    EXPECT_DOUBLE_EQ(rig.chart.Model().Axis(2).step, 20.0);
}

TEST_F(AxisScalerTest, RightAxisSettingsFollowTheNumberOfValidTags)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.UseTags(2);
    // Two slots are in use but only slot 0 is defined, so one tag is valid and a sixth put hides
    // the right axis.
    ASSERT_EQ(rig.tagTable.ValidTagCount(), 1);
    rig.chart.TakeCalls();
    rig.scaler.ScaleAxes();
    std::vector<ChartCall> right = PutsUnder(rig.chart.TakeCalls(), kSelectAxis, 2);
    ASSERT_EQ(right.size(), 6u);
    EXPECT_EQ(right[5].dispid, kAxisHidden);
    EXPECT_EQ(right[5].args[0], QVariant(true));

    rig.Define(1, QStringLiteral("TI202"), 0.0f, 100.0f);
    ASSERT_EQ(rig.tagTable.ValidTagCount(), 2);
    rig.scaler.ScaleAxes();
    right = PutsUnder(rig.chart.TakeCalls(), kSelectAxis, 2);
    // With a second valid tag the axis is shown and a seventh put sets kRightAxisInUse to 1.
    ASSERT_EQ(right.size(), 7u);
    EXPECT_EQ(right[5].dispid, kAxisHidden);
    EXPECT_EQ(right[5].args[0], QVariant(false));
    EXPECT_EQ(right[6].dispid, kRightAxisInUse);
    EXPECT_EQ(right[6].args[0].toInt(), 1);
}

TEST_F(AxisScalerTest, EachTraceGoesToItsAxisWithColourNameAndMissingMark)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f, 1);
    rig.Define(1, QStringLiteral("TI202"), -20.0f, 120.0f, 2);
    rig.UseTags(3);  // slot 2 holds no tag
    rig.tagTable.SetSelectedTag(1);
    for (int slot = 0; slot < kTagSlots; ++slot)
        rig.tagTable.SetTraceColourIndex(slot, 30 + 10 * slot);
    // A stale text in the undefined slot shows that ScaleAxes clears it to an empty string.
    rig.view.rangeHigh[2] = QStringLiteral("stale");
    rig.chart.TakeCalls();

    rig.scaler.ScaleAxes();
    const std::vector<ChartCall> calls = rig.chart.TakeCalls();

    // Trace n carries slot n - 1; the selected slot 1 goes to the left axis 1, every other slot to
    // the right axis 2.
    for (int trace = 1; trace <= 3; ++trace) {
        SCOPED_TRACE(trace);
        const int slot = trace - 1;
        const std::vector<ChartCall> puts = PutsUnder(calls, kSelectTrace, trace);
        EXPECT_EQ(Dispids(puts), (std::vector<int>{kTraceAxis, kTraceLineWidth, kTraceLineStyle, kTraceColour,
                                                   kTraceName, kMissingEnabled, kMissingValue, kMissingBreaksLine}));
        EXPECT_EQ(Value(puts, kTraceAxis).toInt(), slot == 1 ? 1 : 2);
        EXPECT_EQ(Value(puts, kTraceLineWidth).toInt(), 1);
        EXPECT_EQ(Value(puts, kTraceLineStyle).toInt(), 0);
        EXPECT_EQ(Value(puts, kTraceColour).toUInt(), Colour(30 + 10 * slot));
        EXPECT_EQ(Value(puts, kTraceName).toString(), rig.Tag(slot).Name());
        EXPECT_EQ(Value(puts, kMissingEnabled).toInt(), 1);
        EXPECT_EQ(Value(puts, kMissingValue).toInt(), -999999);
        EXPECT_EQ(Value(puts, kMissingBreaksLine).toInt(), 1);
        // The colour line and the value box take the colour the chart reads back.
        EXPECT_EQ(rig.view.traceColour[static_cast<std::size_t>(slot)], Colour(30 + 10 * slot));
        EXPECT_EQ(rig.chart.Model().Trace(trace).axis, slot == 1 ? 1 : 2);
        EXPECT_DOUBLE_EQ(rig.chart.Model().Trace(trace).missingMark, kMissingMark);
    }
    EXPECT_EQ(rig.view.rangeHigh[0], QStringLiteral("100.0"));
    EXPECT_EQ(rig.view.rangeLow[1], QStringLiteral("-20.00"));
    EXPECT_EQ(rig.view.rangeHigh[1], QStringLiteral("120.00"));
    // Slot 2 is in use but holds no tag, so its texts are written empty; slot 3, outside the three
    // in use, is never written.
    EXPECT_EQ(rig.view.rangeHigh[2], QString());
    EXPECT_EQ(rig.view.rangeLow[2], QString());
    EXPECT_FALSE(rig.view.rangeHigh[3].has_value());

    // Colours cross as palette indices (16 bit) and come back as automation colours.
    bool sawConversion = false;
    for (const ChartCall& call : calls)
        if (call.kind == QLatin1String("call") && call.dispid == kIndexToColour) {
            EXPECT_EQ(call.args[0].typeId(), QMetaType::Short);
            sawConversion = true;
        }
    EXPECT_TRUE(sawConversion);
}

TEST_F(AxisScalerTest, SelectedTagOutsideTheTagsOnlyNormalisesTheRanges)
{
    rig.Define(0, QStringLiteral("FIC101"), 100.0f, 0.0f);
    rig.UseTags(1);
    rig.tagTable.SetSelectedTag(1);
    rig.chart.TakeCalls();
    rig.scaler.ScaleAxes();
    // With the selected tag beyond the one in use, no chart call is made and no text is written,
    // yet the reversed range is still put right.
    EXPECT_TRUE(rig.chart.TakeCalls().empty());
    EXPECT_FALSE(rig.view.rangeHigh[0].has_value());
    EXPECT_FLOAT_EQ(rig.Tag(0).EUHI(), 100.0f);
}

TEST_F(AxisScalerTest, ResetChartDeclaresTracesBackgroundAndTimeTraceBeforeScaling)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.Define(1, QStringLiteral("TI202"), 0.0f, 100.0f);
    rig.UseTags(2);
    rig.scaler.SetBackColourIndex(7);
    rig.chart.TakeCalls();

    rig.scaler.ResetChart();
    const std::vector<ChartCall> calls = rig.chart.TakeCalls();

    // The first eleven calls: three traces for two tags, border style 0, back colour index 7
    // turned into a colour and put on three backgrounds, trace 0 on axis 0, axis 0 given a fixed
    // range, then the left axis selected as scaling starts.
    const std::vector<ChartCall> head{calls.begin(), calls.begin() + 11};
    EXPECT_EQ(Dispids(head), (std::vector<int>{kTraceCount, kBorderStyle, kIndexToColour, kBackColour,
                                               kPlotBackColour, kStockBackColour, kSelectTrace, kTraceAxis,
                                               kSelectAxis, kAxisRangeFixed, kSelectAxis}));
    EXPECT_EQ(head[0].args[0].toInt(), 3);
    EXPECT_EQ(head[1].args[0].toInt(), 0);
    EXPECT_EQ(head[2].args[0].toInt(), 7);
    for (int i = 3; i <= 5; ++i)
        EXPECT_EQ(head[static_cast<std::size_t>(i)].args[0].toUInt(), Colour(7));
    EXPECT_EQ(head[6].args[0].toInt(), 0);
    EXPECT_EQ(head[7].args[0].toInt(), 0);
    EXPECT_EQ(head[8].args[0].toInt(), 0);
    EXPECT_EQ(head[9].args[0], QVariant(true));
    EXPECT_EQ(head[10].args[0].toInt(), 1);  // ScaleAxes begins with the left axis
    EXPECT_EQ(rig.chart.Model().TraceCount(), 3);
    EXPECT_EQ(rig.chart.Model().Trace(0).axis, 0);
}

// One span to label: the shown seconds, the divisions before, zoom, the window's divisions, then
// the expected step unit, grid step, label format and divisions after.
struct LabelCase {
    const char* name;
    qint64 seconds;
    int divisions;
    bool zoomed;
    int windowDivisions;
    int unit;
    double step;
    const char* format;
    int divisionsAfter;
};

// kTime labels the eight-hour case; kDateTime, over two lines, labels every longer span below.
const char* const kTime = "%H:%N:%S";
const char* const kDateTime = "%D %C %Y\r\n%H:%N";

class TimeAxisLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(TimeAxisLabelTest, StepUnitStepAndFormatFollowTheShownSpan)
{
    const LabelCase& c = GetParam();
    TrendRig rig;
    // The assert guards that the shown span is exactly the case's seconds, since every expected
    // step is derived from it.
    rig.ShowRange(Clock::Now().AddSeconds(-static_cast<double>(c.seconds)), Clock::Now());
    ASSERT_EQ(rig.nav.DisplayStart().SecondsTo(rig.nav.DisplayEnd()), c.seconds);
    rig.UseWindow(60, c.windowDivisions);
    rig.nav.SetDivisions(c.divisions);
    rig.nav.SetZoomed(c.zoomed);
    rig.chart.TakeCalls();

    rig.scaler.SetTimeAxisLabels();
    const std::vector<ChartCall> calls = rig.chart.TakeCalls();

    ASSERT_EQ(Dispids(calls), (std::vector<int>{kSelectAxis, kStepUnit, kGridStep, kLabelFormat}));
    EXPECT_EQ(calls[0].args[0].toInt(), 0);
    EXPECT_EQ(calls[1].args[0].toInt(), c.unit);
    EXPECT_EQ(calls[2].args[0].typeId(), QMetaType::Double);
    EXPECT_DOUBLE_EQ(calls[2].args[0].toDouble(), c.step);
    EXPECT_EQ(calls[3].args[0].toString(), QString::fromLatin1(c.format));
    EXPECT_EQ(rig.nav.Divisions(), c.divisionsAfter);
    EXPECT_EQ(rig.chart.Model().Axis(0).stepUnit, c.unit);
}

// Worked steps: 28800 s over 5 divisions is 5760 seconds; one second more switches to minutes,
// 28801 / 60 / 5; a day over 4 divisions is 1440 / 4 = 360 minutes. The 47 h 30 and seven-day
// spans switch to hours and, unzoomed, take the window's 7 divisions (47.5 / 7, 168 / 7 = 24);
// zoomed, the divisions become 5.
INSTANTIATE_TEST_SUITE_P(
    Spans, TimeAxisLabelTest,
    ::testing::Values(
        LabelCase{"EightHoursInSeconds", 8 * 3600, 5, false, 9, kStepUnitSeconds, 5760.0, kTime, 5},
        LabelCase{"EightHoursOneSecondInMinutes", 8 * 3600 + 1, 5, false, 9, kStepUnitMinutes, 28801.0 / 300.0,
                  kDateTime, 5},
        LabelCase{"FortySevenHoursTwentyNineStillMinutes", 47 * 3600 + 29 * 60, 5, false, 9, kStepUnitMinutes,
                  (47 * 3600 + 29 * 60) / 300.0, kDateTime, 5},
        LabelCase{"FortySevenHoursThirtyRoundsToHours", 47 * 3600 + 30 * 60, 5, false, 7, kStepUnitHours,
                  47.5 / 7.0, kDateTime, 7},
        LabelCase{"FortySevenHoursThirtyZoomedUsesFive", 47 * 3600 + 30 * 60, 3, true, 7, kStepUnitHours, 47.5 / 5.0,
                  kDateTime, 5},
        LabelCase{"FourDivisionsOverADay", 24 * 3600, 4, false, 9, kStepUnitMinutes, 360.0, kDateTime, 4},
        LabelCase{"SevenDaysWithASevenDivisionWindow", 7 * 24 * 3600, 5, false, 7, kStepUnitHours, 24.0, kDateTime,
                  7}),
    [](const ::testing::TestParamInfo<LabelCase>& param) { return std::string(param.param.name); });

TEST_F(AxisScalerTest, NoDivisionsLeavesTheStepAloneInsteadOfMakingItInfinite)
{
    rig.ShowRange(Clock::Now().Add(u'n', -30), Clock::Now());
    // With 0 divisions the step would need a division by zero, so the grid-step put is left out
    // and the model's step stays finite.
    rig.nav.SetDivisions(0);
    rig.chart.TakeCalls();
    rig.scaler.SetTimeAxisLabels();
    const std::vector<ChartCall> calls = rig.chart.TakeCalls();
    EXPECT_EQ(Dispids(calls), (std::vector<int>{kSelectAxis, kStepUnit, kLabelFormat}));
    EXPECT_TRUE(std::isfinite(rig.chart.Model().Axis(0).step));
}

TEST_F(AxisScalerTest, AxisChoosersAreEnabledExactlyForValidTags)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.Define(2, QStringLiteral("PI303"), 0.0f, 100.0f);
    rig.UseTags(3);
    rig.scaler.EnableAxisChoosers();
    // Slots 0 and 2 hold valid tags and slot 1 none; slot 3, outside the three in use, is not
    // touched.
    EXPECT_EQ(rig.view.chooserEnabled[0], true);
    EXPECT_EQ(rig.view.chooserEnabled[1], false);
    EXPECT_EQ(rig.view.chooserEnabled[2], true);
    EXPECT_FALSE(rig.view.chooserEnabled[3].has_value());

    // Running again after slot 2 is invalidated disables its chooser, so the states are recomputed
    // on each call, not only switched on.
    rig.Invalidate(2);
    rig.scaler.EnableAxisChoosers();
    EXPECT_EQ(rig.view.chooserEnabled[2], false);
}

} // namespace
