/*
 * Checks the round-time option of the chart's time axis. It first tests the pure helpers, which
 * pick a round step and place ticks on whole multiples of it counted from midnight. It then tests
 * a chart set up through ChartScene as the control sets it. The fixture sizes the chart, starts it
 * at Start() and scales one trace to 0..200. Each test then picks options through Options and a
 * window through Show, and reads back labels, tick positions and day or edge marks.
 */
#include "ChartFixture.h"

#include "common/Date.h"
#include "chart/ChartModel.h"
#include "chart/TimeTicks.h"

#include <QApplication>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using charttest::ChartScene;

// Dates count days, so one second is this fraction of a day.
constexpr double kSecond = 1.0 / 86400.0;
// Hours, minutes and seconds, as the expected labels such as 13:44:10 show.
const QString kTimeFormat = QStringLiteral("%H:%N:%S");

// Each case gives a step and span in seconds and the round step expected back. For example, 12 s
// over a minute becomes 10, and 720 s over an hour becomes 600. A zero step over 60 s still gives
// 10, and a zero span keeps the three-week step as it is.
TEST(TimeAxisRoundTicks, TheStepIsTheRoundStepNearestTheAxisOwn)
{
    struct Case {
        double step;
        double span;
        double round;
    };
    // The steps the control computes for its windows: span / divisions.
    const Case cases[] = {{12, 60, 10},          {60, 300, 60},        {720, 3600, 600},   {5760, 28800, 7200},
                          {21600, 86400, 21600}, {86400, 7 * 86400, 86400}, {0, 60, 10},   {0.3, 1.5, 1},
                          {40, 200, 30},         {3 * 604800, 0, 3 * 604800}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.step);
        // Compared exactly, since every expected round step is a whole number of seconds.
        EXPECT_EQ(TimeTicks::RoundStepSeconds(c.step, c.span), c.round);
    }
}

TEST(TimeAxisRoundTicks, TicksFallOnWholeMultiplesOfTheStepFromMidnight)
{
    struct Case {
        const char* name;
        Date from;
        Date to;
        double step;
        std::vector<QString> labels;
    };
    // The first window opens at 13:44:07, so the first multiple of ten seconds inside it is
    // 13:44:10 and the last is 13:45:00. The second case keeps ticks that fall exactly on either
    // edge. The third counts quarter hours on past the new day's midnight. The fourth places 20 s
    // steps on the last minute of year 9999.
    const Case cases[] = {
        {"ten seconds", Date::FromParts(2026, 12, 5, 13, 44, 7), Date::FromParts(2026, 12, 5, 13, 45, 7), 10,
         {"13:44:10", "13:44:20", "13:44:30", "13:44:40", "13:44:50", "13:45:00"}},
        {"edges on round times are kept", Date::FromParts(2026, 12, 5, 13, 44, 0), Date::FromParts(2026, 12, 5, 13, 45, 0),
         30, {"13:44:00", "13:44:30", "13:45:00"}},
        {"quarter hours over midnight", Date::FromParts(2026, 12, 5, 23, 31, 0), Date::FromParts(2026, 12, 6, 0, 20, 0),
         900, {"23:45:00", "00:00:00", "00:15:00"}},
        {"far from the origin", Date::FromParts(9999, 12, 31, 23, 59, 0), Date::FromParts(9999, 12, 31, 23, 59, 59), 20,
         {"23:59:00", "23:59:20", "23:59:40"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<QString> labels;
        // Each tick is formatted and its lines joined, so a whole row compares as a list of
        // strings.
        for (double t : TimeTicks::PlaceRound(c.from.Value(), c.to.Value(), c.step))
            labels.push_back(TimeTicks::Format(t, kTimeFormat).join(u' '));
        EXPECT_EQ(labels, c.labels);
    }
    // A NaN start gives no ticks.
    EXPECT_TRUE(TimeTicks::PlaceRound(std::nan(""), 1.0, 10).empty());
    // So does a start after the end.
    EXPECT_TRUE(TimeTicks::PlaceRound(2.0, 1.0, 10).empty());
    // A step too fine for the range is widened rather than giving thousands of ticks.
    EXPECT_LE(TimeTicks::PlaceRound(0.0, 30.0, 1).size(), static_cast<std::size_t>(TimeTicks::kMaxTicks));
}

// A chart set up as the control sets it, showing the last minute.
class RoundGrid : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.resize(640, 300);
        ChartScene scene(chart);
        // Starts the chart at 13:44:07 on 5 Dec 2026, the time every window below is reckoned
        // from.
        scene.Startup(Start(), true);
        // One trace, FIC101, on a 0..200 scale.
        scene.Scale({{QStringLiteral("FIC101"), 0, 200}}, 0, 0);
    }
    static Date Start() { return Date::FromParts(2026, 12, 5, 13, 44, 7); }
    void Show(Date start, Date end)
    {
        // A temporary ChartScene is enough, because the range is set on the chart itself, which
        // the fixture owns.
        ChartScene(chart).TimeRange(start, end);
    }
    void Options(bool round, bool days, bool edge)
    {
        // Built from scratch, so each field not set here keeps its TimeAxisOptions default; the
        // change goes through Edit on the model.
        TimeAxisOptions options;
        options.roundTimes = round;
        options.dayMarks = days;
        options.edgeLabel = edge;
        chart.Edit([&](ChartModel& m) { return m.SetTimeAxisOptions(options); });
    }
    std::vector<QString> ShownLabels()
    {
        std::vector<QString> texts;
        // Axis 0 carries the time labels; hidden ones are skipped so only what is drawn is
        // compared.
        for (const AxisLabel& label : chart.AxisLabels(0))
            if (label.shown)
                texts.push_back(label.lines.join(u' '));
        return texts;
    }

    FlpGrf chart;
};

TEST_F(RoundGrid, LabelsStayOnRoundTimesAndMoveWithTheDataAsTheWindowSlides)
{
    // Round times on, with day marks and the edge label off, so only the round labels are in play.
    Options(true, false, false);
    // Window 13:43:07..13:44:07, giving round labels from 13:43:10 to 13:44:00.
    Show(Start().AddSeconds(-60), Start());
    const std::vector<AxisLabel> before = chart.AxisLabels(0);
    // The time map's factor times a second's fraction of a day gives the pixel width of one
    // second.
    const double pixelsPerSecond = chart.TimeMap().Factor() * kSecond;
    // Slid one second later, the same six labels must remain, each one second's width further
    // left.
    Show(Start().AddSeconds(-59), Start().AddSeconds(1));
    const std::vector<AxisLabel> after = chart.AxisLabels(0);
    ASSERT_EQ(after.size(), before.size());
    const std::vector<QString> expected = {"13:43:10", "13:43:20", "13:43:30", "13:43:40", "13:43:50", "13:44:00"};
    for (std::size_t i = 0; i < after.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(before[i].lines.join(u' '), expected[i]);
        // The same label, a second's width further left: not rewritten.
        EXPECT_EQ(after[i].lines, before[i].lines);
        EXPECT_NEAR(after[i].pos, before[i].pos - pixelsPerSecond, 1e-3);
        if (i > 0) {
            // Labels ten seconds apart in time sit ten seconds' width apart on screen.
            EXPECT_NEAR(after[i].pos - after[i - 1].pos, 10 * pixelsPerSecond, 1e-3) << "even spacing";
        }
    }
}

TEST_F(RoundGrid, WithTheOptionOffTheGridIsTheMinimumPlusWholeSteps)
{
    // Switched on and off again: exactly the chart that was never switched.
    FlpGrf plain;
    // A second chart built exactly as SetUp builds the fixture's, with the same window, but never
    // given options.
    plain.resize(640, 300);
    ChartScene plainScene(plain);
    plainScene.Startup(Start(), true);
    plainScene.Scale({{QStringLiteral("FIC101"), 0, 200}}, 0, 0);
    plainScene.TimeRange(Start().AddSeconds(-60), Start());
    // All three options go on, then the window is set, then all go off, so switching off has to
    // undo every mark and shift.
    Options(true, true, true);
    Show(Start().AddSeconds(-60), Start());
    Options(false, false, false);
    const std::vector<AxisLabel> got = chart.AxisLabels(0);
    const std::vector<AxisLabel> want = plain.AxisLabels(0);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].lines, want[i].lines);
        EXPECT_EQ(got[i].pos, want[i].pos);
        EXPECT_EQ(got[i].shown, want[i].shown);
    }
    // With round times off, the grid starts at the window's minimum, 13:43:07, not at the next
    // round time.
    EXPECT_EQ(ShownLabels().front(), "13:43:07");
    // With day marks and the edge label off, there are no time marks at all.
    EXPECT_TRUE(chart.TimeMarks().Empty());
}

TEST_F(RoundGrid, ANewDayGetsAStrongerLineWithItsDateAtItsFirstTick)
{
    Options(true, true, false);
    // Five minutes over midnight: the 00:00:00 tick starts 6 Dec.
    Show(Date::FromParts(2026, 12, 5, 23, 57, 30), Date::FromParts(2026, 12, 6, 0, 2, 30));
    const TimeMarksScene marks = chart.TimeMarks();
    // 23:57:30..00:02:30 holds exactly one midnight.
    ASSERT_EQ(marks.dayLines.size(), 1u);
    // The line sits on the pixel of midnight, 6 Dec.
    EXPECT_NEAR(marks.dayLines[0], chart.TimeMap().ToPixel(Date::FromParts(2026, 12, 6).Value()), 1e-3);
    ASSERT_EQ(marks.dayLabels.size(), 1u);
    EXPECT_EQ(marks.dayLabels[0].lines, QStringList{QStringLiteral("06 Dec 26")});
    EXPECT_TRUE(marks.dayLabels[0].shown);
    // The date label lies wholly within the plot area.
    EXPECT_TRUE(chart.PlotRect().contains(marks.dayLabels[0].rect.toAlignedRect()));

    // Within one day nothing is marked; with dates in the labels the line comes without a date of its own.
    Show(Date::FromParts(2026, 12, 6, 0, 0, 30), Date::FromParts(2026, 12, 6, 0, 5, 30));
    EXPECT_TRUE(chart.TimeMarks().dayLines.empty());
    // Three days spanning the midnights of 5, 6 and 7 Dec give three lines.
    Show(Date::FromParts(2026, 12, 4, 12, 0, 0), Date::FromParts(2026, 12, 7, 12, 0, 0));
    const TimeMarksScene dated = chart.TimeMarks();
    EXPECT_EQ(dated.dayLines.size(), 3u);
    EXPECT_TRUE(dated.dayLabels.empty());

    // The day-start rule itself: a first tick after midnight counts, ticks on one day do not.
    const double midnight = Date::FromParts(2026, 12, 6).Value();
    // The second argument is the earlier bound. With ticks at 06:00 and 12:00 after a bound before
    // midnight, tick 0 is the day start.
    EXPECT_EQ(TimeAxisMarks::DayStarts({midnight + 0.25, midnight + 0.5}, midnight - 0.1),
              (std::vector<std::size_t>{0}));
    // The tick on midnight itself, index 1, is the first tick of the new day.
    EXPECT_EQ(TimeAxisMarks::DayStarts({midnight - 0.25, midnight, midnight + 0.25}, midnight - 0.3),
              (std::vector<std::size_t>{1}));
    // A bound exactly at midnight is on the same day as the ticks, so none of them starts a day.
    EXPECT_TRUE(TimeAxisMarks::DayStarts({midnight + 0.1, midnight + 0.2}, midnight).empty());
}

TEST_F(RoundGrid, TheRightEdgeShowsTheNewestTimeClearOfTheRoundLabels)
{
    // Edge label on and day marks off; the narrower chart crowds the labels, so the clearance rule
    // is exercised.
    Options(true, false, true);
    chart.resize(320, 200);
    // 13:42:58 .. 13:43:58: the 13:43:50 label would sit just left of the edge's.
    Show(Start().AddSeconds(-69), Start().AddSeconds(-9));
    const TimeMarksScene marks = chart.TimeMarks();
    ASSERT_TRUE(marks.edge.shown);
    // The edge label shows the window's maximum, 13:43:58, not a round time.
    EXPECT_EQ(marks.edge.lines, QStringList{QStringLiteral("13:43:58")});
    EXPECT_LE(marks.edge.rect.right(), chart.width());
    // Anchored at the plot's right end, while its frame stays inside the widget.
    EXPECT_NEAR(marks.edge.pos, chart.PlotRect().right(), 1e-6);
    int shown = 0;
    for (const AxisLabel& label : chart.AxisLabels(0)) {
        if (!label.shown)
            continue;
        ++shown;
        // Each shown round label, widened by LabelPlacer::kGap on both sides, must not touch the
        // edge label's frame.
        EXPECT_FALSE(label.rect.adjusted(-LabelPlacer::kGap, 0, LabelPlacer::kGap, 0).intersects(marks.edge.rect))
            << label.lines.join(u' ').toStdString();
    }
    // At least two round labels survive the clearance.
    EXPECT_GE(shown, 2);
    // Drawn: the edge label's frame in the axis colour below the plot's right end.
    QApplication::processEvents();
    const QImage image = chart.Snapshot();
    const QColor axis = chart.Palette().ToQColor(chart.Model().Axis(0).colour);
    const QRect frame = marks.edge.rect.toAlignedRect();
    // Sampled two pixels left of the aligned frame rectangle, halfway down it.
    EXPECT_TRUE(charttest::ColourNear(image, frame.left() - 2, frame.center().y(), axis, 1, 30));
}

} // namespace
} // namespace quorvel
