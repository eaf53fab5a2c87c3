#include "common/Clock.h"
#include "common/Colour.h"
#include "common/Date.h"
#include "common/Nan.h"

#include <gtest/gtest.h>

using namespace quorvel;

TEST(Date, RoundTripsThroughDateTime)
{
    const QDateTime when(QDate(2026, 12, 5), QTime(6, 15, 9));
    Date d = Date::FromDateTime(when);
    EXPECT_EQ(d.ToDateTime(), when);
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
    EXPECT_EQ(Date::FromParts(1899, 12, 29, 23).SecondsTo(Date::FromParts(1899, 12, 30, 1)), 7200);
}

TEST(Date, AddsUnits)
{
    const Date base = Date::FromParts(2026, 1, 31, 10, 0, 0);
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
    EXPECT_EQ(pinned.SecondsTo(Clock::Now()), 61);
    Clock::Unpin();
    EXPECT_FALSE(Clock::IsPinned());
    EXPECT_GT(Clock::Now().Value(), pinned.Value() - 365);
}

TEST(Nan, IsSinglePrecisionQuietNan)
{
    EXPECT_TRUE(Nan::Is(Nan::Value()));
    EXPECT_FALSE(Nan::Is(0.0f));
    EXPECT_EQ(Colour::Rgb(0x12, 0x34, 0x56), 0x563412u);
    EXPECT_EQ(Colour::FromQColor(Colour::ToQColor(0x808080)), 0x808080u);
}
