#include "ChartFixture.h"

#include "common/Colour.h"
#include "chart/ChartDispidAdapter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvel {
namespace {

using namespace charttest;

TEST(ChartDispatch, SettingsReadBackPerSelectedAxisAndTrace)
{
    FlpGrf chart;
    ChartScene scene(chart);
    const Date now = Date::FromParts(2024, 3, 4, 12, 0, 0);
    scene.Startup(now, false);
    scene.Scale({{"FIC101", 0, 250, 2, ChartPalette::TraceDefault(0)}, {"TI205", -50, 150, 1, ChartPalette::TraceDefault(1)}}, 1, 0);

    chart.Put(kSelectAxis, 0);
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMaximum).toDouble(), now.Value());
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMinimum).toDouble(), now.AddSeconds(-60).Value());
    EXPECT_EQ(chart.Get(kLabelFormat).toString(), "%H:%N:%S");
    chart.Put(kSelectAxis, 1);
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMaximum).toDouble(), 150.0);
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMinimum).toDouble(), -50.0);
    EXPECT_DOUBLE_EQ(chart.Get(kGridStep).toDouble(), 40.0);
    EXPECT_EQ(chart.Get(kAxisDecimals).toInt(), 1);
    chart.Put(kSelectAxis, 2);
    EXPECT_DOUBLE_EQ(chart.Get(kAxisMaximum).toDouble(), 100.0);

    chart.Put(kSelectTrace, 1);
    EXPECT_EQ(chart.Get(kTraceAxis).toInt(), 2);
    // The control sends trace colours as automation colours: they read back as sent.
    EXPECT_EQ(chart.Get(kTraceColour).toUInt(), chart.Palette().ColourOf(ChartPalette::TraceDefault(0)));
    EXPECT_EQ(chart.Get(kTraceName).toString(), "FIC101");
    chart.Put(kSelectTrace, 2);
    EXPECT_EQ(chart.Get(kTraceAxis).toInt(), 1);
    EXPECT_EQ(chart.Get(kTraceColour).toUInt(), chart.Palette().ColourOf(ChartPalette::TraceDefault(1)));
    EXPECT_DOUBLE_EQ(chart.Get(kMissingValue).toDouble(), -999999.0);
    EXPECT_EQ(chart.Model().TraceCount(), 3);
    EXPECT_EQ(chart.Model().Trace(2).colour, ChartPalette::TraceDefault(1));
    EXPECT_EQ(chart.Model().Axis(1).colour, ChartPalette::TraceDefault(1)) << "the left axis takes the selected tag's colour";
    EXPECT_EQ(chart.Model().Axis(2).colour, ChartPalette::TraceDefault(0));
}

TEST(ChartDispatch, PaletteConvertsBothWaysAndColoursPutEitherWay)
{
    FlpGrf chart;
    EXPECT_EQ(chart.Call(kIndexToColour, {0}).toUInt(), 0x000000u);
    EXPECT_EQ(chart.Call(kIndexToColour, {ChartPalette::kDarkGrey}).toUInt(), 0x202020u);
    EXPECT_EQ(chart.Call(kIndexToColour, {ChartPalette::kGrey}).toUInt(), 0x808080u);
    EXPECT_EQ(chart.Call(kColourToIndex, {0x808080u}).toInt(), ChartPalette::kGrey);
    EXPECT_EQ(chart.Call(kColourToIndex, {0x202020u}).toInt(), ChartPalette::kDarkGrey);
    for (int index = 0; index < ChartPalette::kSize; ++index) {
        const std::uint32_t colour = chart.Call(kIndexToColour, {index}).toUInt();
        // Every colour handed out comes back to an entry of that colour...
        EXPECT_EQ(chart.Palette().ColourOf(chart.Call(kColourToIndex, {colour}).toInt()), colour) << index;
        // ...and, put as a colour, cannot be mistaken for an index (black is both).
        EXPECT_TRUE(index == 0 ? colour == 0 : colour >= 256u) << index;
    }
    // A pure red put as an automation colour is red, not palette entry 255.
    chart.Put(kSelectTrace, 1);
    chart.Put(kTraceColour, static_cast<int>(chart.Call(kIndexToColour, {10}).toUInt()));
    EXPECT_EQ(chart.Model().Trace(1).colour, 10);
    chart.Put(kTraceColour, PaletteIndexArg(ChartPalette::TraceDefault(1)));
    EXPECT_EQ(chart.Model().Trace(1).colour, ChartPalette::TraceDefault(1));
    chart.Put(kTraceColour, static_cast<int>(Colour::Rgb(250, 5, 5)));
    EXPECT_EQ(Colour::Red(chart.Palette().ColourOf(chart.Model().Trace(1).colour)), 255);
}

// A colour's kind travels in its type: only a 16- or 8-bit integer is a palette index.
TEST(ChartDispatch, ColourKindComesFromTheType)
{
    const ChartPalette palette;
    const int darkBlue = palette.IndexOf(0x00000Au);
    struct Case {
        const char* what;
        QVariant value;
        int index;
    };
    const Case cases[] = {
        {"16-bit index", PaletteIndexArg(10), 10},
        {"8-bit index", QVariant::fromValue<quint8>(10), 10},
        {"16-bit index past the palette", QVariant::fromValue<qint16>(300), ChartPalette::kBlack},
        {"32-bit colour below 256", QVariant::fromValue<int>(0x0A), darkBlue},
        {"unsigned colour", QVariant::fromValue<uint>(0x0Au), darkBlue},
        {"double colour", QVariant(10.0), darkBlue},
        {"grey colour", QVariant::fromValue<int>(0x808080), ChartPalette::kGrey},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChartDispidAdapter::ColourIndex(c.value, palette), c.index) << c.what;
    EXPECT_NE(darkBlue, 10);
}

TEST(ChartDispatch, StockBackgroundIsKeptApartFromTheGraphBackground)
{
    FlpGrf chart;
    chart.Put(kBackColour, PaletteIndexArg(ChartPalette::kGrey));
    chart.Put(kStockBackColour, static_cast<int>(Colour::Rgb(200, 200, 200)));
    EXPECT_EQ(chart.Model().BackColour(), ChartPalette::kGrey);
    EXPECT_EQ(chart.Get(kBackColour).toInt(), ChartPalette::kGrey);
    EXPECT_EQ(chart.Palette().ColourOf(chart.Model().StockBackColour()),
              chart.Palette().ColourOf(chart.Palette().IndexOf(Colour::Rgb(200, 200, 200))));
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
    EXPECT_DOUBLE_EQ(chart.Get(kPointValue, {4, 1}).toDouble(), 6.0);
    EXPECT_DOUBLE_EQ(chart.Get(kPointValue, {4, 0}).toDouble(), t0 + 4 / 86400.0);
    EXPECT_EQ(chart.Model().Points().Count(1), 10);

    // A shorter pass (a fetched block after a longer window) leaves nothing of the longer one, and a
    // trace it does not write (a deleted tag) is gone too.
    for (int p = 1; p <= 4; ++p) {
        chart.PutPoint(p, 0, t0 + 100 + p);
        chart.PutPoint(p, 1, 7.0);
    }
    EXPECT_EQ(chart.Model().Points().Count(0), 4);
    EXPECT_EQ(chart.Model().Points().Count(1), 4);
    EXPECT_EQ(chart.Model().Points().Count(2), 0);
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
    chart.Put(kAxisMinimum, start.ToDateTime());
    EXPECT_NEAR(chart.Model().Axis(0).minimum, start.Value(), 1e-9);
}

// The adapter alone, over a bare model: puts land on the selected axis or trace as typed settings, a
// selection out of range keeps the one before, and a get answers what was put, as it was put.
TEST(ChartDispidAdapter, PutsReachTheTypedModelThroughTheSelection)
{
    ChartModel model;
    const ChartPalette palette;
    ChartDispidAdapter adapter(model, palette);
    adapter.Put(kSelectAxis, 2);
    adapter.Put(kSelectAxis, 3);  // no such axis: still axis 2
    EXPECT_EQ(adapter.SelectedAxis(), 2);
    EXPECT_EQ(adapter.Put(kAxisMaximum, 250), ChartModel::kLayout | ChartModel::kTraces);
    EXPECT_EQ(adapter.Put(kGridStep, QStringLiteral("50")), ChartModel::kLayout);
    EXPECT_EQ(adapter.Put(kAxisRangeFixed, QStringLiteral("True")), ChartModel::kLayout | ChartModel::kTraces);
    EXPECT_EQ(model.Axis(ChartModel::kRightAxis).maximum, 250.0);
    EXPECT_EQ(model.Axis(ChartModel::kRightAxis).step, 50.0);
    EXPECT_EQ(model.Axis(ChartModel::kLeftAxis).maximum, 100.0) << "the other axes are untouched";

    adapter.Put(kSelectTrace, 3);
    adapter.Put(kSelectTrace, ChartModel::kMaxTraces);  // no such trace: still trace 3
    const std::uint32_t grey = palette.ColourOf(ChartPalette::kGrey);
    EXPECT_EQ(adapter.Put(kTraceColour, grey), ChartModel::kTraces);
    EXPECT_EQ(adapter.Put(kMissingEnabled, -1), ChartModel::kTraces);  // automation True
    EXPECT_EQ(model.Trace(3).colour, ChartPalette::kGrey);
    EXPECT_TRUE(model.Trace(3).missingEnabled);
    EXPECT_EQ(adapter.Get(kTraceColour), QVariant(grey)) << "read back as written";
    adapter.Put(kSelectTrace, 1);
    EXPECT_EQ(adapter.Get(kTraceColour), QVariant(ChartPalette::TraceDefault(0))) << "never written: the state";

    // A DISPID the chart does not know changes nothing and reads back as put; one never put reads as nothing.
    EXPECT_EQ(adapter.Put(9999, QStringLiteral("kept")), ChartModel::kNothing);
    EXPECT_EQ(adapter.Get(9999), QVariant(QStringLiteral("kept")));
    EXPECT_FALSE(adapter.Get(9998).has_value());
    // The time axis takes date-times; the time trace of a point too.
    const Date start = Date::FromParts(2024, 3, 4, 8, 30, 0);
    adapter.Put(kSelectAxis, 0);
    adapter.Put(kAxisMinimum, start.ToDateTime());
    EXPECT_NEAR(model.Axis(ChartModel::kTimeAxis).minimum, start.Value(), 1e-9);
    EXPECT_EQ(adapter.PutPoint(1, 0, start.ToDateTime()), ChartModel::kPoints);
    EXPECT_NEAR(model.Points().Value(1, 0), start.Value(), 1e-9);
}

} // namespace
} // namespace quorvel