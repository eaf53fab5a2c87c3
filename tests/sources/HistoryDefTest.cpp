#include "sources/HistoryDef.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

struct WindowCase {
    const char* text;
    bool taken;
    const char* read;  // Window() after the let; the default "5m" when the text is refused
    int minutes;
    int seconds;
};

const WindowCase kWindowCases[] = {
    {"30m", true, "30m", 30, 1800},
    {" 30 m ", true, "30m", 30, 1800},
    {"3\t0m", true, "30m", 30, 1800},
    {"8h", true, "8h", 480, 28800},
    {"7d", true, "7d", 10080, 604800},
    {"1M", true, "1M", 46080, 2764800},
    {"2M", true, "2M", 92160, 5529600},
    {"007m", true, "7m", 7, 420},
    {"776M", true, "776M", 776 * 46080, 776 * 2764800},
    // Refused: the default 5 minutes stays.
    {"0m", false, "5m", 5, 300},
    {"m", false, "5m", 5, 300},
    {"30x", false, "5m", 5, 300},
    {"30min", false, "5m", 5, 300},
    {"30H", false, "5m", 5, 300},
    {"-5m", false, "5m", 5, 300},
    {"3.5h", false, "5m", 5, 300},
    {"", false, "5m", 5, 300},
    {"   ", false, "5m", 5, 300},
    // Longer than 32-bit seconds can hold: refused rather than overflowing every derived length.
    {"777M", false, "5m", 5, 300},
    {"99999999999m", false, "5m", 5, 300},
};

} // namespace

TEST(HistoryDef, DefaultsToFiveMinutesInFiveSnapshotDivisions)
{
    HistoryDef def;
    EXPECT_EQ(def.Description(), QString());
    EXPECT_EQ(def.HistoryType(), "SNAPSHOT");
    EXPECT_EQ(def.Window(), "5m");
    EXPECT_EQ(def.Divisions(), 5);
    EXPECT_EQ(def.WindowMinutes(), 5);
    EXPECT_EQ(def.WindowSeconds(), 300);
}

TEST(HistoryDef, WindowSyntax)
{
    for (const WindowCase& c : kWindowCases) {
        SCOPED_TRACE(c.text);
        HistoryDef def;
        const bool taken = def.SetWindow(QString::fromUtf8(c.text));
        EXPECT_EQ(taken, c.taken);
        EXPECT_EQ(def.Window(), QString::fromUtf8(c.read));
        EXPECT_EQ(def.WindowMinutes(), c.minutes);
        EXPECT_EQ(def.WindowSeconds(), c.seconds);
    }
}

TEST(HistoryDef, RefusedWindowKeepsThePreviousOne)
{
    HistoryDef def;
    ASSERT_TRUE(def.SetWindow("8h"));
    EXPECT_FALSE(def.SetWindow("0h"));
    EXPECT_FALSE(def.SetWindow("8 hours"));
    EXPECT_EQ(def.Window(), "8h");
    EXPECT_EQ(def.WindowUnit(), u'h');
    // The written letters differ from the stored date-interval letters for minutes and months.
    ASSERT_TRUE(def.SetWindow("2m"));
    EXPECT_EQ(def.WindowUnit(), u'n');
    ASSERT_TRUE(def.SetWindow("2M"));
    EXPECT_EQ(def.WindowUnit(), u'm');
}

TEST(HistoryDef, HistoryTypeTakesOnlyTheTwoMethods)
{
    HistoryDef def;
    def.SetHistoryType("  average ");
    EXPECT_EQ(def.HistoryType(), "AVERAGE");
    def.SetHistoryType("MAX");
    EXPECT_EQ(def.HistoryType(), "AVERAGE");
    def.SetHistoryType("");
    EXPECT_EQ(def.HistoryType(), "AVERAGE");
    def.SetHistoryType("Snapshot");
    EXPECT_EQ(def.HistoryType(), "SNAPSHOT");
}

TEST(HistoryDef, DivisionsMustBeMoreThanOne)
{
    HistoryDef def;
    def.SetDivisions(1);
    EXPECT_EQ(def.Divisions(), 5);
    def.SetDivisions(0);
    EXPECT_EQ(def.Divisions(), 5);
    def.SetDivisions(-4);
    EXPECT_EQ(def.Divisions(), 5);
    def.SetDivisions(2);
    EXPECT_EQ(def.Divisions(), 2);
    def.SetDivisions(12);
    EXPECT_EQ(def.Divisions(), 12);
}

namespace {

struct ScrollCase {
    const char* window;
    int divisions;
    int direction;
    eScrollType type;
    qint64 movedSeconds;
};

const ScrollCase kScrollCases[] = {
    {"30m", 5, 1, SmallScroll, 6 * 60},
    {"30m", 5, -7, SmallScroll, -6 * 60},     // only the sign of the direction counts
    {"2h", 5, 1, SmallScroll, 24 * 60},       // fewer hours than divisions: the step is in minutes
    {"5m", 5, 1, SmallScroll, 60},
    {"3m", 2, 1, SmallScroll, 2 * 60},        // 1.5 rounds to 2
    {"5m", 2, 1, SmallScroll, 2 * 60},        // 2.5 rounds to the even 2
    {"5m", 2, -1, SmallScroll, -2 * 60},
    {"1m", 4, 1, SmallScroll, 15},            // seconds
    {"1m", 8, 1, SmallScroll, 8},             // 7.5 s rounds to the even 8
    {"1m", 8, -1, SmallScroll, -8},
    {"1h", 6, 1, SmallScroll, 10 * 60},
    {"1d", 4, 1, SmallScroll, 6 * 3600},      // hours
    {"2d", 4, -1, SmallScroll, -12 * 3600},
    {"7d", 7, 1, SmallScroll, 86400},
    {"1M", 5, 1, SmallScroll, 6 * 86400},     // 28 / 5 = 5.6 days, rounded to 6
    {"30m", 5, 1, LargeScroll, 30 * 60},
    {"8h", 4, -3, LargeScroll, -8 * 3600},
    {"2d", 4, 1, LargeScroll, 2 * 86400},
    {"30m", 5, 0, SmallScroll, 0},
    {"30m", 5, 0, LargeScroll, 0},
};

} // namespace

TEST(HistoryDef, AdjustHistoryMovesByOneScrollStep)
{
    const Date base = Date::FromParts(2026, 3, 10, 12, 0, 0);
    for (const ScrollCase& c : kScrollCases) {
        SCOPED_TRACE(QStringLiteral("%1 / %2 div, direction %3, %4")
                         .arg(c.window)
                         .arg(c.divisions)
                         .arg(c.direction)
                         .arg(c.type == SmallScroll ? "small" : "large")
                         .toStdString());
        HistoryDef def;
        ASSERT_TRUE(def.SetWindow(QString::fromUtf8(c.window)));
        def.SetDivisions(c.divisions);
        Date moved = base;
        def.AdjustHistory(moved, c.direction, c.type);
        EXPECT_EQ(base.SecondsTo(moved), c.movedSeconds);
    }
}

TEST(HistoryDef, MonthScrollsFollowTheCalendar)
{
    HistoryDef def;
    ASSERT_TRUE(def.SetWindow("1M"));
    Date end = Date::FromParts(2026, 1, 31, 8, 30, 0);
    def.AdjustHistory(end, 1, LargeScroll);
    EXPECT_EQ(end.ToDateTime(), QDateTime(QDate(2026, 2, 28), QTime(8, 30)));
    def.AdjustHistory(end, -1, LargeScroll);
    EXPECT_EQ(end.ToDateTime(), QDateTime(QDate(2026, 1, 28), QTime(8, 30)));

    ASSERT_TRUE(def.SetWindow("10M"));
    Date start = Date::FromParts(2026, 1, 15);
    def.AdjustHistory(start, 1, SmallScroll);  // 10 months in 5 divisions: 2 months
    EXPECT_EQ(start.ToDateTime(), QDateTime(QDate(2026, 3, 15), QTime(0, 0)));
}
