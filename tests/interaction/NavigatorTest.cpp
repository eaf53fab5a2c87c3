/*
 * Checks Navigator, which keeps the shown time range, the real-time mode, the history end and the
 * list of history windows. It writes the range onto the chart's time axis and sends texts to a
 * NavigationView. The clock is pinned at noon for each test, so now is fixed and can be advanced
 * by hand. RecordingView keeps the last mode, start and end texts and step labels it was given.
 */
#include "chart/FlpGrf.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "interaction/NavigationView.h"
#include "interaction/Navigator.h"
#include "sources/HistoryDef.h"

#include <gtest/gtest.h>

#include <optional>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

class RecordingView : public NavigationView {
public:
    void ShowMode(bool realTime) override { mode = realTime; }
    void ShowStartText(const QString& text) override { start = text; }
    void ShowEndText(const QString& text) override { end = text; }
    void ShowSteps(const std::array<QString, 4>& tags, const std::array<QString, 4>& tips) override
    {
        stepTags = tags;
        stepTips = tips;
    }

    std::optional<bool> mode;
    QString start;
    QString end;
    std::array<QString, 4> stepTags;
    std::array<QString, 4> stepTips;
};

HistoryDef Window(const char* text, int divisions)
{
    HistoryDef def;
    def.SetWindow(QString::fromLatin1(text));
    def.SetDivisions(divisions);
    return def;
}

class NavigatorTest : public ::testing::Test {
protected:
    // The clock is pinned in the constructor and unpinned in the destructor, so no test leaves it
    // fixed for the next.
    NavigatorTest() { Clock::Pin(kNoon); }
    ~NavigatorTest() override { Clock::Unpin(); }

    const Date kNoon = Date::FromParts(2026, 6, 10, 12, 0, 0);
    FlpGrf chart;
    RecordingView view;
    // nav is built after chart and view, which it holds.
    Navigator nav{chart, view};
};

TEST_F(NavigatorTest, AnEndInTheFutureIsShownAsThePresentOnTheAxisAndInTheBox)
{
    nav.SetStartTime(kNoon.AddSeconds(-600));
    // An end an hour ahead is cut back to now, both on the axis and in the end box, while an end
    // in the past is kept as set.
    nav.SetEndTime(kNoon.AddSeconds(3600));
    EXPECT_EQ(nav.DisplayEnd(), kNoon);
    EXPECT_DOUBLE_EQ(chart.Model().Axis(0).maximum, kNoon.Value());
    EXPECT_DOUBLE_EQ(chart.Model().Axis(0).minimum, kNoon.AddSeconds(-600).Value());
    EXPECT_EQ(view.end, kNoon.Format(kFormatDay));

    nav.SetEndTime(kNoon.AddSeconds(-60));
    EXPECT_EQ(nav.DisplayEnd(), kNoon.AddSeconds(-60));
}

TEST_F(NavigatorTest, RealTimeMovesTheHistoryEndToThePresentAndHistoryLeavesIt)
{
    nav.SetHistoryEnd(kNoon.AddSeconds(-7200));
    nav.SetRealTime(false);
    EXPECT_FALSE(nav.RealTime());
    EXPECT_EQ(view.mode, false);
    EXPECT_EQ(nav.HistoryEnd(), kNoon.AddSeconds(-7200));

    // Switching to real time 30 s later sets the history end to the advanced clock, noon plus 30
    // s.
    Clock::Advance(30);
    nav.SetRealTime(true);
    EXPECT_TRUE(nav.RealTime());
    EXPECT_EQ(view.mode, true);
    EXPECT_EQ(nav.HistoryEnd(), kNoon.AddSeconds(30));
}

TEST_F(NavigatorTest, WindowsAreFoundByTheirTextAndAnIndexMatchingNoneChangesNothing)
{
    EXPECT_EQ(nav.WindowName(), QString());
    EXPECT_EQ(nav.SelectedWindowDivisions(), Navigator::kDefaultDivisions);
    // With no windows, selection fails and the divisions fall back to the default.
    EXPECT_FALSE(nav.SelectWindow(0));

    nav.SetWindows({Window("5m", 5), Window("1h", 6), Window("7d", 7)});
    EXPECT_EQ(nav.IndexOfWindow(QStringLiteral("1h")), 1);
    // Matching ignores spaces, so " 7 d " finds "7d", and no match gives -1.
    EXPECT_EQ(nav.IndexOfWindow(QStringLiteral(" 7 d ")), 2);
    EXPECT_EQ(nav.IndexOfWindow(QStringLiteral("2h")), -1);

    ASSERT_TRUE(nav.SelectWindow(1));
    EXPECT_EQ(nav.WindowName(), QStringLiteral("1h"));
    EXPECT_EQ(nav.WindowMinutes(), 60);
    EXPECT_EQ(nav.Divisions(), 6);
    EXPECT_EQ(nav.SelectedWindowDivisions(), 6);

    // Indexes outside 0..2 are refused, and the earlier selection, index 1 at 60 minutes, stays.
    for (int wrong : {-1, 3, 100})
        EXPECT_FALSE(nav.SelectWindow(wrong)) << wrong;
    EXPECT_EQ(nav.HistoryIndex(), 1);
    EXPECT_EQ(nav.WindowMinutes(), 60);
}

TEST_F(NavigatorTest, KeepingThePreZoomRangeTakesTheShownRangeAndEndsAPendingZoomFetch)
{
    nav.SetStartTime(kNoon.AddSeconds(-300));
    nav.SetEndTime(kNoon);
    nav.SetZoomFetchPending(true);
    // The pre-zoom range is taken from the start and end set just before, and any pending zoom
    // fetch is cleared.
    nav.KeepPreZoomRange();
    EXPECT_EQ(nav.PreZoomStart(), kNoon.AddSeconds(-300));
    EXPECT_EQ(nav.PreZoomEnd(), kNoon);
    EXPECT_FALSE(nav.ZoomFetchPending());
}

} // namespace
