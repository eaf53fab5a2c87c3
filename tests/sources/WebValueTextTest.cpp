/*
 * Tests the text readers used for web answers. ToSingle reads a float and refuses anything that is
 * not a finite number within float range. ToWholeNumber reads a 64-bit integer. FromIso reads the
 * "date time" form directly, and ToDate is the general reader, which must give exactly the same
 * value wherever FromIso succeeds. Every check prints its input on failure, so a failing case
 * names itself.
 */
#include "sources/WebValueText.h"

#include <gtest/gtest.h>

#include <QTimeZone>
#include <cmath>

using namespace quorvel;

namespace {

TEST(WebValueText, ReadsNumbersAndRefusesWhatIsNotOne)
{
    // Surrounding spaces and a leading plus are accepted. 3.4e38 lies just under the float maximum
    // of about 3.40282e38, so it reads, while 1e39 in the refusal list below is past it and is
    // refused.
    const std::pair<const char*, float> read[] = {
        {"12.5", 12.5f}, {"-3e2", -300.0f}, {" 7 ", 7.0f}, {"+5", 5.0f}, {"0", 0.0f}, {"1e-3", 0.001f},
        {"3.4e38", 3.4e38f},
    };
    for (const auto& [text, value] : read) {
        const auto got = WebValueText::ToSingle(text);
        ASSERT_TRUE(got.has_value()) << text;
        EXPECT_FLOAT_EQ(*got, value) << text;
    }
    // Text that starts like a number but has more after it, such as "12abc" or "1.2.3", fails as a
    // whole rather than giving its leading part. Not-a-number and infinities are refused in either
    // case, so every value accepted here is finite.
    for (const char* text : {"", "  ", "abc", "12abc", "1.2.3", "nan", "NaN", "inf", "-inf", "1e39", "--1"})
        EXPECT_FALSE(WebValueText::ToSingle(text).has_value()) << text;
}

TEST(WebValueText, ReadsWholeNumbersInSixtyFourBits)
{
    // 2147483647 is the largest 32-bit value. 99999999999999999999 is about 1e20, above the 64-bit
    // limit of about 9.22e18, so it must be refused. "1.0" is refused because a decimal point is
    // not part of a whole number.
    EXPECT_EQ(WebValueText::ToWholeNumber(" 2147483647 "), 2147483647);
    EXPECT_EQ(WebValueText::ToWholeNumber("-1"), -1);
    EXPECT_EQ(WebValueText::ToWholeNumber("+3"), 3);
    for (const char* text : {"", "1.0", "3x", "99999999999999999999", "+", " "})
        EXPECT_FALSE(WebValueText::ToWholeNumber(text).has_value()) << text;
}

// The direct ISO path must give exactly the date the general conversion gives, across month and year
// ends, a leap day and the epoch itself.
TEST(WebValueText, IsoDatesAgreeWithTheCalendar)
{
    // Each case pairs a text with the parts Date::FromParts takes, so the calendar conversion is
    // the reference value.
    struct Case {
        const char* text;
        int y, mo, d, h, mi, s;
    };
    const Case cases[] = {
        {"2026-12-05 10:00:00", 2026, 12, 5, 10, 0, 0}, {"2026-12-05T10:00:00", 2026, 12, 5, 10, 0, 0},
        {"2024-02-29 23:59:59", 2024, 2, 29, 23, 59, 59}, {"1899-12-30 00:00:00", 1899, 12, 30, 0, 0, 0},
        {"1899-12-29 06:00:00", 1899, 12, 29, 6, 0, 0},   {"2000-01-01 00:00:01", 2000, 1, 1, 0, 0, 1},
        {"1970-01-01 12:34:56", 1970, 1, 1, 12, 34, 56},  {"9999-12-31 23:59:59", 9999, 12, 31, 23, 59, 59},
        {"1000-03-01 00:00:00", 1000, 3, 1, 0, 0, 0},
    };
    for (const Case& c : cases) {
        const auto got = WebValueText::FromIso(c.text);
        ASSERT_TRUE(got.has_value()) << c.text;
        // The values are compared as doubles with EXPECT_DOUBLE_EQ, so the direct path may not
        // drift from the calendar by any rounding.
        EXPECT_DOUBLE_EQ(got->Value(), Date::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s).Value()) << c.text;
        // ToDate is checked on the same text, so both entry points yield one value for one ISO
        // text.
        EXPECT_DOUBLE_EQ(WebValueText::ToDate(c.text)->Value(), got->Value()) << c.text;
    }
    // A fraction of a second is kept.
    EXPECT_NEAR(WebValueText::FromIso("2026-12-05 10:00:00.5")->Value(),
                Date::FromParts(2026, 12, 5, 10, 0, 0).AddSeconds(0.5).Value(), 1e-9);
}

TEST(WebValueText, RefusesImpossibleIsoDates)
{
    // These cover month 13, 29 February in the non-leap year 2026, 31 April, hour 24, minute or
    // second 60, a wrong separator, a dot with no fraction after it and trailing text.
    for (const char* text : {"2026-13-01 00:00:00", "2026-02-29 00:00:00", "2026-04-31 10:00:00",
                             "2026-12-05 24:00:00", "2026-12-05 10:60:00", "2026-12-05 10:00:60",
                             "2026-12-05x10:00:00", "2026-12-05 10:00:00.", "2026-12-05 10:00:00junk"})
        EXPECT_FALSE(WebValueText::FromIso(text).has_value()) << text;
    // ToDate must refuse too. An impossible ISO date such as month 13 must not be accepted by the
    // general reader after the direct path turns it down.
    for (const char* text : {"", "yesterday", "2026-13-01 00:00:00", "12:00:00 tomorrow"})
        EXPECT_FALSE(WebValueText::ToDate(text).has_value()) << text;
}

TEST(WebValueText, OtherFormsGoToTheGeneralReaders)
{
    // Without seconds, or a date alone.
    EXPECT_DOUBLE_EQ(WebValueText::ToDate("2026-12-05 10:30")->Value(), Date::FromParts(2026, 12, 5, 10, 30).Value());
    // Spaces around a date alone are accepted, and the date reads as midnight.
    EXPECT_DOUBLE_EQ(WebValueText::ToDate(" 2026-12-05 ")->Value(), Date::FromParts(2026, 12, 5).Value());
    // A moment with its zone is shown in local time (the tests run in UTC).
    const auto zoned = WebValueText::ToDate("2026-12-05T11:00:00+01:00");
    ASSERT_TRUE(zoned.has_value());
    // 11:00 at +01:00 is 10:00 UTC. The expected value is built from a UTC QDateTime, so the check
    // holds only while the local zone is UTC.
    EXPECT_DOUBLE_EQ(zoned->Value(), Date::FromDateTime(QDateTime(QDate(2026, 12, 5), QTime(10, 0), QTimeZone::utc())).Value());
}

} // namespace
