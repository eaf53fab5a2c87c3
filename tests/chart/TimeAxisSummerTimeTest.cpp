#include "ChartFixture.h"

#include "common/Date.h"
#include "chart/ChartModel.h"
#include "chart/ChartOverlay.h"
#include "chart/ZoneTimeMap.h"

#include <QApplication>
#include <QHelpEvent>
#include <QSignalSpy>
#include <QTimeZone>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using charttest::ChartScene;

constexpr double kHour = 1.0 / 24.0;
constexpr double kTolerance = 1e-9;

// Wall-clock readings in Berlin as the control's dates hold them. The zone is pinned here, whatever the
// zone of the machine: the map reckons with the zone it is given and nothing else.
QTimeZone Berlin() { return QTimeZone("Europe/Berlin"); }
double At(int month, int day, int hour, int minute = 0) { return Date::FromParts(2026, month, day, hour, minute).Value(); }
// 25 Oct 2026: 03:00 CEST goes back to 02:00 CET, so 02:00..02:59 is read twice.
double Autumn(int hour, int minute = 0) { return At(10, 25, hour, minute); }
// 29 Mar 2026: 02:00 CET goes on to 03:00 CEST, so 02:00..02:59 is never read.
double Spring(int hour, int minute = 0) { return At(3, 29, hour, minute); }

TEST(ZoneTimeMap, AnAutumnColumnPlacesTheRepeatedHourAnHourOn)
{
    const ZoneTimeMap map(Berlin(), Autumn(0), Autumn(5));
    ASSERT_FALSE(map.IsIdentity());
    // Hourly samples, oldest first: 01:00 CEST, 02:00 CEST, 02:00 CET, 03:00 CET.
    const std::vector<double> local = {Autumn(1), Autumn(2), Autumn(2), Autumn(3)};
    std::vector<double> axis;
    map.ToAxis(local, axis);
    ASSERT_EQ(axis.size(), 4u);
    for (std::size_t i = 1; i < axis.size(); ++i)
        EXPECT_NEAR(axis[i] - axis[i - 1], kHour, kTolerance) << i;
    // After the change the axis reads as the wall clock; before it, an hour earlier.
    EXPECT_EQ(axis[3], Autumn(3));
    EXPECT_NEAR(axis[0], Autumn(0), kTolerance);
    // Each axis date reads back as its wall-clock reading.
    for (std::size_t i = 0; i < axis.size(); ++i)
        EXPECT_NEAR(map.ToLocal(axis[i]), local[i], kTolerance) << i;
    // The range: 00:00 CEST .. 05:00 CET is six hours of absolute time.
    EXPECT_NEAR(map.AxisMaximum() - map.AxisMinimum(), 6 * kHour, kTolerance);
    const std::vector<ZoneTimeMap::Change> changes = map.ChangesInRange();
    ASSERT_EQ(changes.size(), 1u);
    EXPECT_NEAR(changes[0].axisDays, Autumn(2), kTolerance);
    EXPECT_EQ(changes[0].before, QStringLiteral("CEST"));
    EXPECT_EQ(changes[0].after, QStringLiteral("CET"));
}

TEST(ZoneTimeMap, ASpringColumnClosesTheHourThatNeverWas)
{
    const ZoneTimeMap map(Berlin(), Spring(0), Spring(5));
    // Hourly samples: 01:00 CET, then 03:00 CEST an hour later.
    std::vector<double> axis;
    map.ToAxis(std::vector<double>{Spring(0), Spring(1), Spring(3), Spring(4)}, axis);
    for (std::size_t i = 1; i < axis.size(); ++i)
        EXPECT_NEAR(axis[i] - axis[i - 1], kHour, kTolerance) << i;
    EXPECT_NEAR(map.AxisMaximum() - map.AxisMinimum(), 4 * kHour, kTolerance);
    // A reading the clock skipped, made by reckoning back from 03:30 by an hour, is an hour before it.
    EXPECT_NEAR(map.ToAxis(Spring(3, 30)) - map.ToAxis(Spring(2, 30)), kHour, kTolerance);
    EXPECT_EQ(map.ZoneName(map.AxisMinimum()), QStringLiteral("CET"));
    EXPECT_EQ(map.ZoneName(map.AxisMaximum()), QStringLiteral("CEST"));
}

TEST(ZoneTimeMap, FarFromAChangeOrWithoutAZoneDatesStayAsTheyAre)
{
    const double noon = At(7, 1, 12);
    const ZoneTimeMap summer(Berlin(), noon - kHour, noon);
    EXPECT_TRUE(summer.IsIdentity());
    EXPECT_EQ(summer.ToAxis(noon), noon);
    EXPECT_EQ(summer.ToLocal(noon), noon);
    EXPECT_EQ(summer.AxisMinimum(), noon - kHour);
    EXPECT_EQ(summer.ZoneName(noon), QStringLiteral("CEST"));
    EXPECT_TRUE(ZoneTimeMap(QTimeZone(), Autumn(0), Autumn(5)).IsIdentity());
    EXPECT_TRUE(ZoneTimeMap(Berlin(), std::nan(""), Autumn(5)).IsIdentity());
    // A zone without letters for its name is named by its offset.
    EXPECT_EQ(ZoneTimeMap(QTimeZone(5 * 3600 + 1800), noon - kHour, noon).ZoneName(noon), QStringLiteral("UTC+05:30"));
    EXPECT_EQ(ZoneTimeMap(QTimeZone::utc(), noon - kHour, noon).ZoneName(noon), QStringLiteral("UTC"));
}

// A chart set up as the control sets it, its dates read in Berlin, showing hourly samples over a change.
class SummerTimeChart : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.resize(800, 300);
        ChartScene scene(chart);
        scene.Startup(Date(Autumn(0)), true);
        scene.Scale({{QStringLiteral("FIC101"), 0, 100}}, 0, 0);
        TimeAxisOptions options;
        options.roundTimes = true;
        options.dayMarks = true;
        options.absoluteTime = true;
        options.zone = Berlin();
        chart.Edit([&](ChartModel& m) { return m.SetTimeAxisOptions(options); });
    }
    std::vector<QString> Labels()
    {
        std::vector<QString> texts;
        for (const AxisLabel& label : chart.AxisLabels(0))
            texts.push_back(label.lines.join(u' '));
        return texts;
    }
    // Pixel rows of the values 10 and 90 on the left axis (0..100).
    int Row(double value) { return static_cast<int>(std::lround(chart.ValueMap(1).ToPixel(value))); }

    FlpGrf chart;
};

TEST_F(SummerTimeChart, AutumnShowsTheHourTwiceAtEvenSpacingAndEachSampleAtItsOwnTime)
{
    ChartScene scene(chart);
    // 00:30 CEST .. 03:30 CET: four hours of absolute time over three and a half of wall clock.
    scene.TimeRange(Date(Autumn(0, 30)), Date(Autumn(3, 30)), 4);
    // Hourly samples alternating low and high: 01:00 CEST, 02:00 CEST, 02:00 CET, 03:00 CET.
    scene.Plot({Date(Autumn(1)), Date(Autumn(2)), Date(Autumn(2)), Date(Autumn(3))}, {{10, 90, 10, 90}});

    const std::vector<AxisLabel> labels = chart.AxisLabels(0);
    ASSERT_EQ(Labels(), (std::vector<QString>{"01:00:00", "02:00:00", "02:00:00", "03:00:00"}));
    const double hour = labels[1].pos - labels[0].pos;
    EXPECT_GT(hour, 100.0);
    for (std::size_t i = 1; i < labels.size(); ++i)
        EXPECT_NEAR(labels[i].pos - labels[i - 1].pos, hour, 1e-3) << "even spacing at " << i;
    // The change is marked where it happened, named both ways, and the zone named beside the axis.
    const TimeMarksScene marks = chart.TimeMarks();
    ASSERT_EQ(marks.changeLines.size(), 1u);
    EXPECT_NEAR(marks.changeLines[0], labels[2].pos, 1e-3);
    EXPECT_EQ(marks.changeLabels[0].lines.join(u' '), QStringLiteral("CEST \u2192 CET"));
    ASSERT_TRUE(marks.zone.shown);
    EXPECT_EQ(marks.zone.lines, QStringList{QStringLiteral("CET")});

    // Drawn: each sample at its own hour, the low ones at the first and third label, the high ones at the
    // second and fourth. Drawn by wall-clock date, both 02:00 samples would share one column.
    QApplication::processEvents();
    const QImage image = chart.Snapshot();
    const QColor trace = chart.Palette().ToQColor(chart.Model().Trace(1).colour);
    const int rows[] = {Row(10), Row(90), Row(10), Row(90)};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const int x = static_cast<int>(std::lround(labels[i].pos));
        EXPECT_TRUE(charttest::InkNear(image, x, rows[i], trace, 2)) << "sample " << i;
        EXPECT_FALSE(charttest::InkNear(image, x, rows[(i + 1) % 2], trace, 2)) << "sample " << i;
    }
    // The pointer resting on the first 02:00 sample (CEST) asks for that point's label.
    QSignalSpy asked(&chart, &FlpGrf::PointLabelRequest);
    const QPoint at(static_cast<int>(std::lround(labels[1].pos)), rows[1]);
    QHelpEvent rest(QEvent::ToolTip, at, chart.mapToGlobal(at));
    QCoreApplication::sendEvent(&chart, &rest);
    ASSERT_EQ(asked.count(), 1);
    EXPECT_EQ(asked[0][1].toInt(), 2);
    // A position on the axis reads back as the wall clock there: the second 02:00 is 02:00 again.
    const double read =
        chart.Call(ChartDispid::kPositionToValue, {labels[2].pos * chart.Overlay().TwipsPerPixelX(), 0}).toDouble();
    EXPECT_EQ(Date(read).Format(u"hh:nn"), QStringLiteral("02:00"));
}

TEST_F(SummerTimeChart, SpringSkipsTheHourThatNeverWas)
{
    ChartScene scene(chart);
    scene.TimeRange(Date(Spring(0, 30)), Date(Spring(4, 30)), 4);
    scene.Plot({Date(Spring(1)), Date(Spring(3)), Date(Spring(4))}, {{10, 90, 10}});
    const std::vector<AxisLabel> labels = chart.AxisLabels(0);
    ASSERT_EQ(Labels(), (std::vector<QString>{"01:00:00", "03:00:00", "04:00:00"}));
    EXPECT_NEAR(labels[2].pos - labels[1].pos, labels[1].pos - labels[0].pos, 1e-3);
    const TimeMarksScene marks = chart.TimeMarks();
    ASSERT_EQ(marks.changeLabels.size(), 1u);
    EXPECT_EQ(marks.changeLabels[0].lines.join(u' '), QStringLiteral("CET \u2192 CEST"));
    EXPECT_EQ(marks.zone.lines, QStringList{QStringLiteral("CEST")});
    QApplication::processEvents();
    const QImage image = chart.Snapshot();
    const QColor trace = chart.Palette().ToQColor(chart.Model().Trace(1).colour);
    // The 03:00 sample sits one hour after the 01:00 one, not two.
    EXPECT_TRUE(charttest::InkNear(image, static_cast<int>(std::lround(labels[1].pos)), Row(90), trace, 2));
}

} // namespace
} // namespace quorvel
