/*
 * Tests Date, a day count from an epoch at 0.0 whose fraction is the time of day, together with
 * Clock, Nan and Colour. Conversions to and from date-times, signed seconds between dates and
 * stepping by unit letters are checked, then values outside the years 100 to 9999. Such values
 * must come out invalid, empty or zero. Clock is static: Pin holds a time that Now returns and
 * Advance moves until Unpin, so each test that pins also unpins.
 */
#include "common/Clock.h"
#include "common/Colour.h"
#include "common/Date.h"
#include "common/Nan.h"

#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace quorvel;

TEST(Date, RoundTripsThroughDateTime)
{
    const QDateTime when(QDate(2026, 12, 5), QTime(6, 15, 9));
    Date d = Date::FromDateTime(when);
    EXPECT_EQ(d.ToDateTime(), when);
    // Whole days count from the epoch day and 12 hours add 0.5, so noon on the day after is 1.5.
    EXPECT_DOUBLE_EQ(Date::FromParts(1899, 12, 30).Value(), 0.0);
    EXPECT_DOUBLE_EQ(Date::FromParts(1899, 12, 31, 12).Value(), 1.5);
    // Before the epoch the time of day stays a positive fraction: 29 Dec 1899 06:00 is -1.25.
    EXPECT_DOUBLE_EQ(Date::FromParts(1899, 12, 29, 6).Value(), -1.25);
    EXPECT_EQ(Date(-1.25).ToDateTime(), QDateTime(QDate(1899, 12, 29), QTime(6, 0)));
}

TEST(Date, SecondsBetweenAreSignedAndWhole)
{
    Date a = Date::FromParts(2026, 12, 5, 23, 59, 50);
    Date b = Date::FromParts(2026, 12, 6, 0, 0, 4);
    EXPECT_EQ(a.SecondsTo(b), 14);
    EXPECT_EQ(b.SecondsTo(a), -14);
    // As plain numbers these are about -1.958 and 0.042, two apart, yet the answer is 7200
    // seconds, so SecondsTo works from decoded instants, not from the raw difference.
    EXPECT_EQ(Date::FromParts(1899, 12, 29, 23).SecondsTo(Date::FromParts(1899, 12, 30, 1)), 7200);
}

TEST(Date, AddsUnits)
{
    const Date base = Date::FromParts(2026, 1, 31, 10, 0, 0);
    // The letters as the cases use them: 's' seconds, 'n' minutes, 'h' hours, 'd' days, 'm'
    // months.
    struct Case { char unit; int count; QDateTime expected; };
    const Case cases[] = {
        {'s', 65, QDateTime(QDate(2026, 1, 31), QTime(10, 1, 5))},
        {'n', -90, QDateTime(QDate(2026, 1, 31), QTime(8, 30, 0))},
        {'h', 15, QDateTime(QDate(2026, 2, 1), QTime(1, 0, 0))},
        {'d', -31, QDateTime(QDate(2025, 12, 31), QTime(10, 0, 0))},
        {'m', 1, QDateTime(QDate(2026, 2, 28), QTime(10, 0, 0))},  // clamped to the month's end
        {'m', -2, QDateTime(QDate(2025, 11, 30), QTime(10, 0, 0))},
    };
    for (const Case& c : cases)
        EXPECT_EQ(base.Add(QChar(c.unit), c.count).ToDateTime(), c.expected) << c.unit << c.count;
}

TEST(Date, FormatsTheControlsPatterns)
{
    const Date d = Date::FromParts(2026, 12, 5, 6, 15, 9);
    // The day pattern has a two-digit year, the day-time pattern puts two spaces before the time,
    // and the stamp has a four-digit year and underscores.
    EXPECT_EQ(d.Format(kFormatDay), "05 Dec 26");
    EXPECT_EQ(d.Format(kFormatDayTime), "05 Dec 26  06:15:09");
    EXPECT_EQ(d.Format(kFormatStamp), "05_Dec_2026_06:15:09");
    EXPECT_EQ(d.Format(kFormatTime), "06:15:09");
}

TEST(Clock, PinsAdvancesAndReleases)
{
    const Date pinned = Date::FromParts(2026, 12, 5, 10, 0, 0);
    Clock::Pin(pinned);
    EXPECT_EQ(Clock::Now(), pinned);
    Clock::Advance(61);
    // Advance moves the pinned time by whole seconds, here 61.
    EXPECT_EQ(pinned.SecondsTo(Clock::Now()), 61);
    Clock::Unpin();
    EXPECT_FALSE(Clock::IsPinned());
    // Unpinned, Now is the real time again; the check only asks that it be no more than 365 days
    // before the pinned value.
    EXPECT_GT(Clock::Now().Value(), pinned.Value() - 365);
}

TEST(Nan, IsSinglePrecisionQuietNan)
{
    EXPECT_TRUE(Nan::Is(Nan::Value()));
    EXPECT_FALSE(Nan::Is(0.0f));
    // Rgb puts red in the lowest byte and blue in the third, and a QColor round trip keeps the
    // value.
    EXPECT_EQ(Colour::Rgb(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(Colour::FromQColor(Colour::ToQColor(0x808080)), 0x808080u);
}

// Dates from anywhere: a double that is not a date within the years 100-9999 must never reach the month
// table or an integer conversion. Under the sanitizer build a read outside the table or an overflowing
// cast fails the test by itself; the expectations say what such a value gives instead.
TEST(Date, ValuesThatAreNotDatesFormatAsEmptyTextAndMeasureNothing)
{
    // Each value is not finite or lies outside the years 100 to 9999, among them the two bounds
    // Date names; 9.3e18 also exceeds the largest signed 64-bit integer.
    const double notDates[] = {std::nan(""),
                               std::numeric_limits<double>::infinity(),
                               -std::numeric_limits<double>::infinity(),
                               1e308,
                               -1e308,
                               Date::kAfterLastDay,
                               Date::kBeforeFirstDay,
                               9.3e18,
                               -9.3e18};
    const Date valid = Date::FromParts(2026, 12, 5, 10, 0, 0);
    for (double days : notDates) {
        SCOPED_TRACE(days);
        const Date d(days);
        EXPECT_FALSE(d.IsValid());
        EXPECT_EQ(d.Format(kFormatDayTime), QString());
        EXPECT_EQ(d.Format(kFormatStamp), QString());
        EXPECT_FALSE(d.ToDateTime().isValid());
        // Whenever either side is invalid SecondsTo gives 0, whichever side it is called on.
        EXPECT_EQ(d.SecondsTo(valid), 0);
        EXPECT_EQ(valid.SecondsTo(d), 0);
        EXPECT_FALSE(d.Add(u'm', 1).IsValid());
    }
}

TEST(Date, TheFirstAndLastDatesStillFormat)
{
    struct Case { double days; const char* formatted; };
    const Case cases[] = {
        {Date::FromParts(100, 1, 1).Value(), "01_Jan_100_00:00:00"},
        {-657434.75, "01_Jan_100_18:00:00"},  // before 1899 the fraction still counts forwards in the day
        {Date::FromParts(9999, 12, 31, 23, 59, 59).Value(), "31_Dec_9999_23:59:59"},
        {0.0, "30_Dec_1899_00:00:00"},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(Date(c.days).IsValid()) << c.days;
        EXPECT_EQ(Date(c.days).Format(kFormatStamp), QString::fromLatin1(c.formatted)) << c.days;
    }
    EXPECT_DOUBLE_EQ(Date::FromParts(100, 1, 1).Value(), -657434.0);
}

TEST(Date, MonthStepsThatLeaveTheYearsOrAreHugeGiveNoDate)
{
    const Date late = Date::FromParts(9999, 11, 15);
    const Date early = Date::FromParts(100, 2, 15);
    // A month past November of 9999 still gives a date, but two months leave the last year, so the
    // result is invalid.
    EXPECT_EQ(late.Add(u'm', 1).Format(kFormatDay), "15 Dec 99");
    EXPECT_FALSE(late.Add(u'm', 2).IsValid());
    EXPECT_FALSE(early.Add(u'm', -2).IsValid());
    // Steps at the qint64 limits are refused as well, as no such step lands inside the years.
    EXPECT_FALSE(early.Add(u'm', std::numeric_limits<qint64>::max()).IsValid());
    EXPECT_FALSE(early.Add(u'm', std::numeric_limits<qint64>::min()).IsValid());
    EXPECT_FALSE(Date::FromParts(2026, 2, 30).IsValid());  // no such day
}

TEST(Clock, RefusesAStepThatIsNotFiniteOrLeavesTheYears)
{
    const Date pinned = Date::FromParts(2026, 12, 5, 10, 0, 0);
    Clock::Pin(pinned);
    const double steps[] = {std::nan(""), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1e300, -1e300};
    for (double step : steps) {
        // A step of 1e300 is finite but leaves the years; NaN and the infinities are not finite,
        // and every refused step leaves the pin unchanged.
        EXPECT_FALSE(Clock::Advance(step)) << step;
        EXPECT_EQ(Clock::Now(), pinned) << step;
    }
    // Pin also reports failure for an invalid Date and keeps the time already pinned.
    EXPECT_FALSE(Clock::Pin(Date(std::nan(""))));
    EXPECT_EQ(Clock::Now(), pinned);
    // A finite step of an hour back is still accepted.
    EXPECT_TRUE(Clock::Advance(-3600));
    EXPECT_EQ(Clock::Now().SecondsTo(pinned), 3600);
    // Releases the static pin so that later tests see the real clock.
    Clock::Unpin();
}
