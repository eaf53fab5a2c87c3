#include "tags/TagDef.h"
#include "tags/TagTable.h"
#include "history/ValueFormat.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvel;

namespace {

struct FormatCase {
    float value;
    int decimals;
    const char* text;
};

class ValueFormatTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(ValueFormatTest, PatternByDecimals)
{
    const FormatCase& c = GetParam();
    EXPECT_EQ(ValueFormat::Format(c.value, c.decimals).toStdString(), c.text)
        << c.value << " with " << c.decimals << " decimals";
}

INSTANTIATE_TEST_SUITE_P(
    Table, ValueFormatTest,
    ::testing::Values(
        // "#0" .. "#0.0000": at least one integer digit, exactly that many decimals.
        FormatCase{3.14159f, 2, "3.14"}, FormatCase{12.0f, 1, "12.0"}, FormatCase{3.14159f, 0, "3"},
        FormatCase{3.14159f, 1, "3.1"}, FormatCase{3.14159f, 3, "3.142"}, FormatCase{3.14159f, 4, "3.1416"},
        FormatCase{0.5f, 3, "0.500"}, FormatCase{0.04f, 4, "0.0400"},
        // Negatives keep a leading minus; one that rounds to nothing reads as zero.
        FormatCase{-3.14159f, 2, "-3.14"}, FormatCase{-12.0f, 0, "-12"}, FormatCase{-0.75f, 1, "-0.8"},
        FormatCase{-0.04f, 1, "0.0"}, FormatCase{-0.0f, 2, "0.00"},
        // Any other count of decimals shows one.
        FormatCase{3.14159f, 5, "3.1"}, FormatCase{3.14159f, 7, "3.1"}, FormatCase{3.14159f, -1, "3.1"},
        FormatCase{12.0f, 100, "12.0"},
        // No thousands separators, however large.
        FormatCase{1234567.0f, 0, "1234567"}, FormatCase{1234567.0f, 1, "1234567.0"},
        FormatCase{-1234567.0f, 2, "-1234567.00"}, FormatCase{1e10f, 0, "10000000000"},
        // Rounding is of the value as pushed, halves away from zero; carries ripple into the integer.
        FormatCase{0.35f, 1, "0.4"}, FormatCase{2.675f, 2, "2.68"}, FormatCase{1.005f, 2, "1.01"},
        FormatCase{2.5f, 0, "3"}, FormatCase{-2.5f, 0, "-3"}, FormatCase{0.125f, 2, "0.13"},
        FormatCase{9.96f, 1, "10.0"}, FormatCase{99.99995f, 4, "100.0000"}, FormatCase{0.44f, 0, "0"},
        FormatCase{0.96f, 0, "1"}));

TEST(ValueFormatSlotTest, SlotOutsideTheTagsInUseIsAnError)
{
    QObject owner;
    TagTable tags(&owner);
    tags.CreateTags(0);
    tags.Tag(0)->SetName(QStringLiteral("FIC101"));
    tags.Tag(0)->SetNumDecimals(3);
    tags.SetNumTags(2);

    EXPECT_EQ(ValueFormat::FormatValue(1.5f, 0, tags), QStringLiteral("1.500"));
    EXPECT_EQ(ValueFormat::FormatValue(1.5f, 1, tags), QStringLiteral("2"));  // a fresh tag has no decimals
    EXPECT_EQ(ValueFormat::FormatValue(1.5f, 2, tags), QStringLiteral("Error"));
    EXPECT_EQ(ValueFormat::FormatValue(1.5f, -1, tags), QStringLiteral("Error"));
    tags.SetNumTags(4);  // never past the four slots
    EXPECT_EQ(ValueFormat::FormatValue(1.5f, 4, tags), QStringLiteral("Error"));
}

} // namespace
