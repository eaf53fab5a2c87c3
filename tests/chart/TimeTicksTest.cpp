/*
 * Checks TimeTicks::Place and Format on their own, without a chart. Place sets ticks from the
 * window's start at a step given in a unit. Format turns each tick into label lines from a %-token
 * pattern, one line per CRLF-separated part. Place's output is fed to Format as the control would
 * use it, and a separate test bounds how many ticks a too-fine step can yield.
 */
#include "common/Date.h"
#include "chart/TimeTicks.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Dates count days; this converts a span in seconds to days.
constexpr double kSecond = 1.0 / 86400.0;
const QString kTimeFormat = QStringLiteral("%H:%N:%S");
// The CRLF splits each label into two lines, date then hours and minutes, which is why LineCount
// reports 2.
const QString kDateTimeFormat = QStringLiteral("%D %C %Y\r\n%H:%N");

// One window: its start, span in seconds, step unit, step in that unit, pattern, and each tick's
// expected lines.
struct TimeCase {
    const char* name;
    Date start;
    double spanSeconds;
    int unit;
    double step;
    QString format;
    std::vector<QStringList> labels;
};

// The steps are those the control computes: span / divisions in the unit it picked for the span.
const std::vector<TimeCase>& TimeCases()
{
    // As the labels show, unit 3 takes steps in seconds, unit 2 in minutes (360 is six hours) and
    // unit 1 in hours (24 is a day). A span the step does not divide, 100 s by 30 s, stops at 90
    // s. A zero step splits the span in five, so 50 s goes in 10 s steps, with both ends included.
    static const std::vector<TimeCase> cases = {
        {"start-up minute in 12 s", Date::FromParts(2024, 3, 4, 13, 44, 0), 60, 3, 12, kTimeFormat,
         {{"13:44:00"}, {"13:44:12"}, {"13:44:24"}, {"13:44:36"}, {"13:44:48"}, {"13:45:00"}}},
        {"five minutes, seconds", Date::FromParts(2024, 3, 4, 23, 57, 30), 300, 3, 60, kTimeFormat,
         {{"23:57:30"}, {"23:58:30"}, {"23:59:30"}, {"00:00:30"}, {"00:01:30"}, {"00:02:30"}}},
        {"eight hours in 5760 s", Date::FromParts(2024, 3, 4, 6, 0, 0), 28800, 3, 5760, kTimeFormat,
         {{"06:00:00"}, {"07:36:00"}, {"09:12:00"}, {"10:48:00"}, {"12:24:00"}, {"14:00:00"}}},
        {"a day in minutes, two lines", Date::FromParts(2024, 2, 28, 12, 0, 0), 86400, 2, 360, kDateTimeFormat,
         {{"28 Feb 2024", "12:00"}, {"28 Feb 2024", "18:00"}, {"29 Feb 2024", "00:00"}, {"29 Feb 2024", "06:00"},
          {"29 Feb 2024", "12:00"}}},
        {"a week in hours, two lines", Date::FromParts(2023, 12, 28, 0, 0, 0), 7 * 86400, 1, 24, kDateTimeFormat,
         {{"28 Dec 2023", "00:00"}, {"29 Dec 2023", "00:00"}, {"30 Dec 2023", "00:00"}, {"31 Dec 2023", "00:00"},
          {"01 Jan 2024", "00:00"}, {"02 Jan 2024", "00:00"}, {"03 Jan 2024", "00:00"}, {"04 Jan 2024", "00:00"}}},
        {"step not dividing the span stops inside", Date::FromParts(2024, 3, 4, 10, 0, 0), 100, 3, 30, kTimeFormat,
         {{"10:00:00"}, {"10:00:30"}, {"10:01:00"}, {"10:01:30"}}},
        {"no step: five divisions", Date::FromParts(2024, 3, 4, 10, 0, 0), 50, 3, 0, kTimeFormat,
         {{"10:00:00"}, {"10:00:10"}, {"10:00:20"}, {"10:00:30"}, {"10:00:40"}, {"10:00:50"}}},
    };
    return cases;
}

TEST(TimeTicks, PlacesAndLabelsEachStepUnit)
{
    for (const TimeCase& c : TimeCases()) {
        const std::vector<double> ticks =
            TimeTicks::Place(c.start.Value(), c.start.Value() + c.spanSeconds * kSecond, c.unit, c.step);
        ASSERT_EQ(ticks.size(), c.labels.size()) << c.name;
        for (std::size_t k = 0; k < ticks.size(); ++k)
            EXPECT_EQ(TimeTicks::Format(ticks[k], c.format), c.labels[k]) << c.name << " tick " << k;
        // The first tick is the window's start itself, not rounded to a round time.
        EXPECT_DOUBLE_EQ(ticks.front(), c.start.Value()) << c.name;
    }
}

TEST(TimeTicks, FormatsTokensAndRoundsToTheSecond)
{
    const double t = Date::FromParts(2024, 3, 4, 9, 5, 7).Value();
    EXPECT_EQ(TimeTicks::Format(t, QStringLiteral("%H:%N:%S")), QStringList{"09:05:07"});
    EXPECT_EQ(TimeTicks::Format(t, kDateTimeFormat), (QStringList{"04 Mar 2024", "09:05"}));
    // %% gives a literal percent sign, and an unknown token such as %Q is left as it is.
    EXPECT_EQ(TimeTicks::Format(t, QStringLiteral("%D/%M %% %Q")), QStringList{"04/03 % %Q"});
    // A tick a hair before a whole second (rounding of date arithmetic) reads as that second.
    EXPECT_EQ(TimeTicks::Format(t + 0.9996 * kSecond, kTimeFormat), QStringList{"09:05:08"});
    // A hair past a second rounds down to it, so Format rounds to the nearest second.
    EXPECT_EQ(TimeTicks::Format(t - 0.0004 * kSecond, kTimeFormat), QStringList{"09:05:07"});
    EXPECT_EQ(TimeTicks::LineCount(kDateTimeFormat), 2);
    EXPECT_EQ(TimeTicks::LineCount(kTimeFormat), 1);
}

TEST(TimeTicks, TooFineAStepIsWidened)
{
    const double start = Date::FromParts(2024, 3, 4).Value();
    // A one-day window at one-second steps would need 86401 ticks. The step is widened so that at
    // most kMaxTicks + 1 come back, though still more than 100.
    const std::vector<double> ticks = TimeTicks::Place(start, start + 1.0, 3, 1);
    EXPECT_LE(ticks.size(), static_cast<std::size_t>(TimeTicks::kMaxTicks) + 1);
    EXPECT_GT(ticks.size(), 100u);
    // An empty window still gets a single tick.
    EXPECT_TRUE(TimeTicks::Place(start, start, 3, 12).size() == 1);
}

} // namespace
} // namespace quorvel
