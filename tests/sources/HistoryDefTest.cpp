#include "sources/HistoryDef.h"
#include "sources/HistoryDefLoader.h"
#include "sources/WindowSteps.h"

#include <gtest/gtest.h>

#include <vector>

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
    {"3m", 2, 1, SmallScroll, 90},            // under five minutes the step is in seconds
    {"5m", 2, 1, SmallScroll, 2 * 60},        // 2.5 rounds to the even 2
    {"5m", 2, -1, SmallScroll, -2 * 60},
    {"1m", 4, 1, SmallScroll, 15},            // seconds
    {"1m", 8, 1, SmallScroll, 8},             // 7.5 s rounds to the even 8
    {"1m", 8, -1, SmallScroll, -8},
    {"1h", 6, 1, SmallScroll, 10 * 60},
    {"1d", 4, 1, SmallScroll, 6 * 3600},      // 360 minutes
    {"2d", 4, -1, SmallScroll, -10 * 3600},   // a fifth of 48 hours: 9.6, rounded to 10
    {"7d", 7, 1, SmallScroll, 34 * 3600},     // 33.6 hours rounds to 34, whatever the divisions
    {"1M", 5, 1, SmallScroll, 6 * 86400},     // 32 days / 5 = 6.4 days, rounded to 6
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

TEST(HistoryDef, MonthWindowsScrollByCalendarMonthsOrByDays)
{
    HistoryDef def;
    ASSERT_TRUE(def.SetWindow("1M"));
    Date end = Date::FromParts(2026, 1, 31, 8, 30, 0);
    def.AdjustHistory(end, 1, LargeScroll);
    EXPECT_EQ(end.ToDateTime(), QDateTime(QDate(2026, 2, 28), QTime(8, 30)));
    def.AdjustHistory(end, -1, LargeScroll);
    EXPECT_EQ(end.ToDateTime(), QDateTime(QDate(2026, 1, 28), QTime(8, 30)));

    // The small step is counted in days of 32-day months, as its tool tip says: 320 / 5 = 64 days.
    ASSERT_TRUE(def.SetWindow("10M"));
    Date start = Date::FromParts(2026, 1, 15);
    def.AdjustHistory(start, 1, SmallScroll);
    EXPECT_EQ(start.ToDateTime(), QDateTime(QDate(2026, 3, 20), QTime(0, 0)));
}

namespace {

// Reads a small step's tool tip (" +96 min") back as signed seconds, the way an operator reads it;
// -1 when the tip does not have that form.
qint64 TipSeconds(const QString& tip)
{
    const QStringList parts = tip.trimmed().split(u' ');
    if (!tip.startsWith(u' ') || parts.size() != 2)
        return -1;
    bool ok = false;
    const qint64 count = parts[0].toLongLong(&ok);
    if (!ok)
        return -1;
    const std::pair<const char*, qint64> words[] = {{"sec", 1}, {"min", 60}, {"hrs", 3600}, {"days", 86400}};
    for (const auto& [word, seconds] : words) {
        if (parts[1] == QLatin1String(word))
            return count * seconds;
    }
    return -1;
}

struct TipCase {
    const char* window;
    int divisions;
    const char* rightTip;  // the forward small step's tip
};

// Windows whose count does not divide by their divisions, or whose tip counts another unit than the
// window: before, these moved by something other than what the tip said.
const TipCase kOddWindows[] = {
    {"8h", 5, " +96 min"},  // moved 2 hours
    {"7d", 5, " +34 hrs"},  // moved 1 day
    {"1M", 5, " +6 days"},
    {"2M", 5, " +13 days"},
    {"36h", 4, " +7 hrs"},  // moved 9 hours
    {"30m", 5, " +6 min"},
    {"2h", 5, " +24 min"},
    {"3m", 2, " +90 sec"},
};

void ExpectSmallMoveMatchesTip(const HistoryDef& def)
{
    const Date base = Date::FromParts(2026, 3, 10, 12, 0, 0);
    const WindowStep step = WindowSteps::Small(def.WindowMinutes(), def.Divisions());
    for (const auto& [direction, sign] : {std::pair{1, u'+'}, std::pair{-1, u'-'}}) {
        const QString tip = WindowSteps::ToolTip(WindowSteps::Tag(sign, step));
        const qint64 said = TipSeconds(tip);
        ASSERT_NE(said, -1) << tip.toStdString();
        Date moved = base;
        def.AdjustHistory(moved, direction, SmallScroll);
        EXPECT_EQ(base.SecondsTo(moved), said) << tip.toStdString();
    }
}

} // namespace

TEST(HistoryDef, SmallScrollMovesWhatTheToolTipSays)
{
    std::vector<HistoryDef> shipped;
    ASSERT_TRUE(HistoryDefLoader::Load(HistoryDefLoader::DefaultPath(), shipped));
    ASSERT_FALSE(shipped.empty());
    for (const HistoryDef& def : shipped) {
        SCOPED_TRACE(QStringLiteral("shipped %1 / %2").arg(def.Window()).arg(def.Divisions()).toStdString());
        ExpectSmallMoveMatchesTip(def);
    }

    for (const TipCase& c : kOddWindows) {
        SCOPED_TRACE(QStringLiteral("%1 / %2").arg(c.window).arg(c.divisions).toStdString());
        HistoryDef def;
        ASSERT_TRUE(def.SetWindow(QString::fromUtf8(c.window)));
        def.SetDivisions(c.divisions);
        EXPECT_EQ(WindowSteps::ToolTip(WindowSteps::Tag(u'+', WindowSteps::Small(def.WindowMinutes(), def.Divisions()))),
                  QString::fromUtf8(c.rightTip));
        ExpectSmallMoveMatchesTip(def);
    }
}
