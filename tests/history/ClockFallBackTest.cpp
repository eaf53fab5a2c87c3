/*
 * Checks ClockFallBack::RepeatedHourEnd, which takes the last and present wall readings and a
 * zone, and returns an end only when the present reading has stepped back into the hour that
 * repeats at the autumn change. Each table row pairs two readings with whether an end is expected.
 * When one is expected, it must be 03:00 on the change day. A zone without summer time gives no
 * end.
 */
#include "history/ClockFallBack.h"

#include <QDateTime>
#include <QTimeZone>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Wall readings as QDateTime fields, so the test does not depend on the machine's zone.
Date Wall(int year, int month, int day, int hour, int minute, int second = 0)
{
    return Date::FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

struct Step {
    const char* what;
    Date last;
    Date present;
    bool summerTimeEnd;
};

// Berlin falls back on 25 Oct 2026 from 03:00 CEST to 02:00 CET, and springs forward on 29 Mar 2026.
TEST(ClockFallBack, TellsTheEndOfSummerTimeFromAClockSetBack)
{
    const QTimeZone berlin("Europe/Berlin");
    // ASSERT stops the test here when the zone data is missing, instead of failing row by row.
    ASSERT_TRUE(berlin.isValid());
    const Step steps[] = {
        {"the change itself", Wall(2026, 10, 25, 2, 59, 59), Wall(2026, 10, 25, 2, 0, 0), true},
        {"a tick into the repeated hour, last sample earlier", Wall(2026, 10, 25, 2, 59, 45), Wall(2026, 10, 25, 2, 0, 5), true},
        {"within the repeated hour", Wall(2026, 10, 25, 2, 40, 0), Wall(2026, 10, 25, 2, 10, 0), true},
        {"set back further than the hour", Wall(2026, 10, 25, 2, 59, 59), Wall(2026, 10, 25, 1, 30, 0), false},
        {"last sample after the hour's end", Wall(2026, 10, 25, 3, 10, 0), Wall(2026, 10, 25, 2, 30, 0), false},
        {"set back on another day", Wall(2026, 10, 20, 2, 59, 59), Wall(2026, 10, 20, 2, 0, 0), false},
        {"spring forward is no step back", Wall(2026, 3, 29, 3, 0, 5), Wall(2026, 3, 29, 3, 0, 0), false},
        {"not a step back at all", Wall(2026, 10, 25, 2, 0, 0), Wall(2026, 10, 25, 2, 0, 1), false},
    };
    for (const Step& step : steps) {
        // Only the two readings and the zone decide the result. For example, a present of 01:30
        // lies before the repeated 02:00 to 03:00 hour, so no end is given.
        const std::optional<Date> end = ClockFallBack::RepeatedHourEnd(step.last, step.present, berlin);
        EXPECT_EQ(end.has_value(), step.summerTimeEnd) << step.what;
        if (end) {
            // Every row that expects an end expects the same one: the 03:00 wall reading where the
            // repeated hour stops.
            EXPECT_EQ(end->Value(), Wall(2026, 10, 25, 3, 0).Value()) << step.what;
        }
    }
    // A zone without summer time never falls back.
    EXPECT_FALSE(ClockFallBack::RepeatedHourEnd(Wall(2026, 10, 25, 2, 59, 59), Wall(2026, 10, 25, 2, 0, 0),
                                                QTimeZone::utc()));
}

} // namespace
