/*
 * Drives FlpGrf through Put, Get and Call by dispatch id and checks what it keeps and reports: the
 * call record, axis and trace settings read back for whatever is selected, plot edges in pixels,
 * palette conversions, point storage and the time axis. ChartScene sets up a chart with two scaled
 * tags for the setting tests. A second group checks the label font and free axis ranges through
 * the same calls.
 */
#include "ChartFixture.h"

#include "common/Colour.h"
#include "chart/ChartFont.h"

#include <QFontInfo>

#include <gtest/gtest.h>

#include <cmath>

namespace quorvel {
namespace {

using namespace charttest;

TEST(ChartDispatch, RecordsEveryCallOfTheControlAndNothingOfItsOwn)
{
    FlpGrf chart;
    chart.resize(600, 300);
    // kSelectAxis chooses the axis later axis puts and gets apply to, so the order of these calls
    // matters.
    chart.Put(kSelectAxis, 1);
    chart.PutIndexed(kPointValue, {3, 1}, 42.5);
    chart.PutPoint(4, 2, -999999.0);
    EXPECT_EQ(chart.Get(kAxisMaximum).toDouble(), 100.0);
    // 8 is a palette index; the palette test below shows it converts to 0x808080.
    chart.Call(kIndexToColour, {8});

    const std::vector<ChartCall> calls = chart.TakeCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, "put");
    EXPECT_EQ(calls[0].dispid, kSelectAxis);
    EXPECT_EQ(calls[0].args, (QVariantList{1}));
    EXPECT_EQ(calls[1].kind, "put");
    EXPECT_EQ(calls[1].dispid, kPointValue);
    EXPECT_EQ(calls[1].args, (QVariantList{3, 1, 42.5}));  // indexes, then the value
    EXPECT_EQ(calls[2].dispid, kPointValue);
    EXPECT_EQ(calls[2].args, (QVariantList{4, 2, -999999.0}));
    EXPECT_EQ(calls[3].kind, "get");
    EXPECT_EQ(calls[3].dispid, kAxisMaximum);
    EXPECT_EQ(calls[4].kind, "call");
    EXPECT_EQ(calls[4].args, (QVariantList{8}));
    EXPECT_TRUE(chart.TakeCalls().empty()) << "a take clears the record";

    // Laying out and painting (with its label requests) add nothing.
    chart.Snapshot();
    EXPECT_TRUE(chart.TakeCalls().empty());

    chart.SetRecording(false);
    chart.Put(kSelectAxis, 2);
    chart.PutPoint(1, 0, 45000.0);
    EXPECT_TRUE(chart.TakeCalls().empty());
    EXPECT_EQ(chart.Get(kSelectAxis).toInt(), 2) << "not recording still applies the call";
}

TEST(ChartDispatch, SettingsReadBackPerSelectedAxisAndTrace)
{
    FlpGrf chart;
    ChartScene scene(chart);
    const Date now = Date::FromParts(2024, 3, 4, 12, 0, 0);
    scene.Startup(now, false);
    // Each tag is name, minimum, maximum, axis and colour, as the trace reads below confirm:
    // FIC101 is on axis 2 in colour 22, TI205 on axis 1 in colour 21.
    scene.Scale({{"FIC101", 0, 250, 2, 22}, {"TI205", -50, 150, 1, 21}}, 1, 0);

    chart.Put(kSelectAxis, 0);
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMaximum).toDouble(), now.Value());
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMinimum).toDouble(), now.AddSeconds(-60).Value());
    EXPECT_EQ(chart.Get(kLabelFormat).toString(), "%H:%N:%S");
    chart.Put(kSelectAxis, 1);
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMaximum).toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMinimum).toDouble(), -50.0);
    // For the left range -50..150, 200 wide, a grid step of 40 gives five divisions.
    EXPECT_DOUBLE_EQ(chart.Get(kGridStep).toDouble(), 40.0);
    EXPECT_EQ(chart.Get(kAxisDecimals).toInt(), 1);
    chart.Put(kSelectAxis, 2);
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMaximum).toDouble(), 100.0);

    chart.Put(kSelectTrace, 1);
    EXPECT_EQ(chart.Get(kTraceAxis).toInt(), 2);
    EXPECT_EQ(chart.Get(kTraceColour).toInt(), 22);
    EXPECT_EQ(chart.Get(kTraceName).toString(), "FIC101");
    chart.Put(kSelectTrace, 2);
    EXPECT_EQ(chart.Get(kTraceAxis).toInt(), 1);
    EXPECT_EQ(chart.Get(kTraceColour).toInt(), 21);
    EXPECT_DOUBLE_EQ(chart.Get(kMissingValue).toDouble(), -999999.0);
    // Three traces: trace 0 for times plus the two scaled tags.
    EXPECT_EQ(chart.Model().TraceCount(), 3);
    EXPECT_EQ(chart.Model().Trace(2).colour, 21);
    EXPECT_EQ(chart.Model().Axis(1).colour, 21) << "the left axis takes the selected tag's colour";
    EXPECT_EQ(chart.Model().Axis(2).colour, 22);
}

TEST(ChartDispatch, PlotEdgesArePixelsOfThePlotArea)
{
    FlpGrf chart;
    chart.resize(700, 320);
    ChartScene(chart).Startup(Date::FromParts(2024, 3, 4, 12, 0, 0), false);
    const QRect plot = chart.PlotRect();
    EXPECT_EQ(chart.Get(kPlotLeft).toInt(), plot.left());
    EXPECT_EQ(chart.Get(kPlotRight).toInt(), plot.right());
    EXPECT_EQ(chart.Get(kPlotTop).toInt(), plot.top());
    EXPECT_EQ(chart.Get(kPlotBottom).toInt(), plot.bottom());
    // Plot edges come back as 16-bit integers, not as int.
    EXPECT_EQ(chart.Get(kPlotTop).typeId(), QMetaType::Short);
    // Room for labels on all sides, and most of the widget for the plot.
    EXPECT_GT(plot.left(), 15);
    EXPECT_LT(plot.right(), 700 - 15);
    EXPECT_GT(plot.top(), 5);
    EXPECT_LT(plot.bottom(), 320 - 20);
    EXPECT_GT(plot.width(), 550);

    // Two-line time labels take more room under the plot; a wider chart a wider plot.
    chart.Put(kSelectAxis, 0);
    // The \r\n in the format gives two-line time labels, which need the extra room checked next.
    chart.Put(kLabelFormat, QStringLiteral("%D %C %Y\r\n%H:%N"));
    const QRect twoLines = chart.PlotRect();
    EXPECT_LT(twoLines.bottom(), plot.bottom());
    chart.resize(900, 320);
    // Widening by 200 pixels adds exactly 200 to the plot width, so the margins do not depend on
    // the widget's width.
    EXPECT_EQ(chart.Get(kPlotRight).toInt() - chart.Get(kPlotLeft).toInt(), twoLines.right() - twoLines.left() + 200);
}

TEST(ChartDispatch, PaletteConvertsBothWaysAndColoursPutEitherWay)
{
    FlpGrf chart;
    EXPECT_EQ(chart.Call(kIndexToColour, {0}).toUInt(), 0x000000u);
    EXPECT_EQ(chart.Call(kIndexToColour, {4}).toUInt(), 0x202020u);
    EXPECT_EQ(chart.Call(kIndexToColour, {8}).toUInt(), 0x808080u);
    EXPECT_EQ(chart.Call(kColourToIndex, {0x808080u}).toInt(), 8);
    EXPECT_EQ(chart.Call(kColourToIndex, {0x202020u}).toInt(), 4);
    for (int index = 0; index < ChartPalette::kSize; ++index) {
        // Index 0 gives black, whose value 0 could also be read as an index; every other entry's
        // value is at least 256, as the check below requires.
        const std::uint32_t colour = chart.Call(kIndexToColour, {index}).toUInt();
        // Every colour handed out comes back to an entry of that colour...
        EXPECT_EQ(chart.Palette().ColourOf(chart.Call(kColourToIndex, {colour}).toInt()), colour) << index;
        // ...and, put as a colour, cannot be mistaken for an index (black is both).
        EXPECT_TRUE(index == 0 ? colour == 0 : colour >= 256u) << index;
    }
    // A pure red put as an automation colour is red, not palette entry 255.
    chart.Put(kSelectTrace, 1);
    // Putting the colour value of entry 10 stores index 10, while a qint16 21 is taken as an index
    // directly.
    chart.Put(kTraceColour, static_cast<int>(chart.Call(kIndexToColour, {10}).toUInt()));
    EXPECT_EQ(chart.Model().Trace(1).colour, 10);
    chart.Put(kTraceColour, QVariant::fromValue<qint16>(21));
    EXPECT_EQ(chart.Model().Trace(1).colour, 21);
    // A colour with no exact entry is still stored as a palette index, and this near-pure red
    // lands on one whose red is 255.
    chart.Put(kTraceColour, static_cast<int>(Colour::Rgb(250, 5, 5)));
    EXPECT_EQ(Colour::Red(chart.Palette().ColourOf(chart.Model().Trace(1).colour)), 255);
}

TEST(ChartDispatch, PointsReadBackAndANewPassReplacesTheOld)
{
    FlpGrf chart;
    const double t0 = Date::FromParts(2024, 3, 4, 12, 0, 0).Value();
    for (int p = 1; p <= 10; ++p) {
        chart.PutPoint(p, 0, t0 + p / 86400.0);
        chart.PutPoint(p, 1, p * 1.5);
        chart.PutPoint(p, 2, p * 2.0);
    }
    // Point 4 of trace 1 is 4 * 1.5 = 6, and its time column is t0 plus four seconds.
    EXPECT_DOUBLE_EQ(chart.Get(kPointValue, {4, 1}).toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(chart.Get(kPointValue, {4, 0}).toDouble(), t0 + 4 / 86400.0);
    EXPECT_EQ(chart.Model().Points().Count(1), 10);

    // A shorter pass (a fetched block after a longer window) leaves nothing of the longer one, and a
    // trace it does not write (a deleted tag) is gone too.
    for (int p = 1; p <= 4; ++p) {
        // This pass rewrites from point 1; afterwards only its four points remain in traces 0 and
        // 1, and trace 2, which it never writes, is empty.
        chart.PutPoint(p, 0, t0 + 100 + p);
        chart.PutPoint(p, 1, 7.0);
    }
    EXPECT_EQ(chart.Model().Points().Count(0), 4);
    EXPECT_EQ(chart.Model().Points().Count(1), 4);
    EXPECT_EQ(chart.Model().Points().Count(2), 0);
    // Point 8 of the old pass is gone, so reading it gives an invalid QVariant rather than a stale
    // value.
    EXPECT_FALSE(chart.Get(kPointValue, {8, 1}).isValid());

    // Clearing (put 3 True) empties everything; False does nothing.
    chart.Put(kClearPoints, false);
    EXPECT_EQ(chart.Model().Points().Count(1), 4);
    chart.Put(kClearPoints, true);
    EXPECT_EQ(chart.Model().Points().Count(0), 0);
    EXPECT_EQ(chart.Model().Points().Count(1), 0);

    // Nonsense point numbers are refused rather than allocated.
    chart.PutPoint(0, 1, 1.0);
    chart.PutPoint(ChartPoints::kMaxPoints + 1, 1, 1.0);
    chart.PutPoint(1, ChartPoints::kMaxTraces, 1.0);
    EXPECT_EQ(chart.Model().Points().Count(1), 0);
    EXPECT_LT(chart.Model().Points().TraceCount(), ChartPoints::kMaxTraces);
}

TEST(ChartDispatch, TimeAxisTakesDateTimesAsWellAsDates)
{
    FlpGrf chart;
    const Date start = Date::FromParts(2024, 3, 4, 8, 30, 0);
    chart.Put(kSelectAxis, 0);
    // A QDateTime put on the time axis is kept as the axis's day-number value; compared within a
    // tolerance since the conversion goes through fractions of a day.
    chart.Put(kAxisMinimum, start.ToDateTime());
    EXPECT_NEAR(chart.Model().Axis(0).minimum, start.Value(), 1e-9);
}

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

using namespace charttest;

TEST(ChartLooks, FontFamilyFromTheFontTextSizeFromTheSizePut)
{
    FlpGrf chart;
    chart.resize(600, 300);
    // The font text carries a size of 20, yet the label font starts at 8 points: only the family
    // is taken from it.
    chart.Put(kFont, QStringLiteral("Verdana,20"));
    const QFont start = chart.LabelFont();
    // Verdana is rarely installed here: a present sans family stands in, at the control's 8 points.
    EXPECT_TRUE(QFontInfo(start).family().contains(ChartFont::Resolve(QStringLiteral("Verdana"))));
    EXPECT_DOUBLE_EQ(start.pointSizeF(), 8.0);
    EXPECT_FALSE(start.bold());
    // Kept to compare the plot's left edge once the labels grow.
    const int left = chart.PlotRect().left();

    chart.Put(kFontSize, 16);
    chart.Put(kFontBold, true);
    EXPECT_DOUBLE_EQ(chart.LabelFont().pointSizeF(), 16.0);
    EXPECT_TRUE(chart.LabelFont().bold());
    EXPECT_GT(chart.PlotRect().left(), left) << "bigger labels take more room";
    chart.Put(kFontSize, 0);  // nonsense is ignored
    EXPECT_DOUBLE_EQ(chart.LabelFont().pointSizeF(), 16.0);
    // As these two cases show, Family takes the text before the first comma and TextBold reads B
    // in the third field.
    EXPECT_EQ(ChartFont::Family(QStringLiteral("Arial,8,N")), "Arial");
    EXPECT_TRUE(ChartFont::TextBold(QStringLiteral("Arial,8,B")));
}

TEST(ChartLooks, AnAxisNotFixedFollowsItsData)
{
    FlpGrf chart;
    chart.resize(600, 300);
    const double t0 = Date::FromParts(2024, 3, 4, 12, 0, 0).Value();
    for (int p = 1; p <= 5; ++p) {
        chart.PutPoint(p, 0, t0 + p / 1440.0);
        // Point 3 carries the missing mark, which the free value axis ignores, leaving 10..50.
        chart.PutPoint(p, 1, p == 3 ? kMissingMark : 10.0 * p);
    }
    chart.Put(kSelectAxis, 1);
    chart.Put(kAxisRangeFixed, false);
    chart.Put(kSelectAxis, 0);
    // Each axis is selected before it is freed, since kAxisRangeFixed applies to the selected
    // axis; here both value axis 1 and time axis 0 follow the data.
    chart.Put(kAxisRangeFixed, false);
    const ScaleMap y = chart.ValueMap(1);
    EXPECT_DOUBLE_EQ(y.V1(), 10.0);
    EXPECT_DOUBLE_EQ(y.V2(), 50.0) << "the missing mark is not data";
    EXPECT_DOUBLE_EQ(chart.TimeMap().V1(), t0 + 1 / 1440.0);
    EXPECT_DOUBLE_EQ(chart.TimeMap().V2(), t0 + 5 / 1440.0);
    chart.PutPoint(4, 1, 90.0);
    EXPECT_DOUBLE_EQ(chart.ValueMap(1).V2(), 90.0);
    // Fixed again: the range put is the range shown.
    chart.Put(kSelectAxis, 1);
    chart.Put(kAxisRangeFixed, true);
    // 100 is the top of the range the left axis had before it was freed.
    EXPECT_DOUBLE_EQ(chart.ValueMap(1).V2(), 100.0);
}

} // namespace
} // namespace quorvel
