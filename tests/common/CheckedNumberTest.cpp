/*
 * Tests that CheckedNumber turns loose values into numbers only when they fit exactly. WholeInt
 * takes whole values within the int range and refuses fractions, overflow, non-finite values and
 * any variant that is not a number. Single keeps a double only if it stays finite as a float.
 * Colour reads 32 bits written either signed or unsigned.
 */
#include "common/CheckedNumber.h"

#include <QStringList>
#include <QVariantMap>
#include <gtest/gtest.h>
#include <cmath>
#include <limits>

using namespace quorvel;

namespace {
constexpr double kInf = std::numeric_limits<double>::infinity();
}

TEST(CheckedNumber, WholeIntTakesOnlyWhole32BitNumbers)
{
    struct Case { QVariant value; std::optional<int> expected; };
    // Both int limits convert, yet one past the maximum and 2^32 + 3 give nothing, so values out
    // of range are refused rather than wrapped; booleans, maps and number-like texts are refused
    // by their type.
    const Case cases[] = {
        {QVariant(3), 3},
        {QVariant(3.0), 3},
        {QVariant(-2147483648.0), std::numeric_limits<int>::min()},
        {QVariant(2147483647.0), std::numeric_limits<int>::max()},
        {QVariant(qlonglong{7}), 7},
        {QVariant(2147483648.0), std::nullopt},
        {QVariant(4294967299.0), std::nullopt},  // 2^32 + 3 is not 3
        {QVariant(2.5), std::nullopt},
        {QVariant(std::nan("")), std::nullopt},
        {QVariant(kInf), std::nullopt},
        {QVariant(1e308), std::nullopt},
        {QVariant(), std::nullopt},                       // undefined
        {QVariant::fromValue(nullptr), std::nullopt},     // null
        {QVariant(QStringLiteral("abc")), std::nullopt},
        {QVariant(QStringLiteral("3")), std::nullopt},    // a text does not say it is a number
        {QVariant(true), std::nullopt},
        {QVariant(QVariantMap{}), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedNumber::WholeInt(c.value), c.expected) << c.value.toString().toStdString();
}

TEST(CheckedNumber, SingleRefusesWhatAFloatCannotHoldFinitely)
{
    struct Case { double value; bool fits; };
    // 3.4028234663852886e38 is the largest finite float and still fits, while 1e39 would become
    // infinite as a float.
    const Case cases[] = {
        {12.5, true}, {-1e38, true}, {3.4028234663852886e38, true},
        {1e39, false}, {-1e40, false}, {kInf, false}, {-kInf, false}, {std::nan(""), false},
    };
    for (const Case& c : cases) {
        const std::optional<float> single = CheckedNumber::Single(c.value);
        EXPECT_EQ(single.has_value(), c.fits) << c.value;
        // Whenever a float does come back it must be finite, never an infinity produced by
        // rounding.
        if (single) {
            EXPECT_TRUE(std::isfinite(*single)) << c.value;
        }
    }
}

TEST(CheckedNumber, ColoursAreThirtyTwoBitsSignedOrNot)
{
    struct Case { QVariant value; std::optional<int> expected; };
    // Values from the int minimum up to 4294967295 map onto the same 32 bits, so 2147483648.0
    // becomes the int minimum; 4294967296 and above, -2147483649 and below, and fractions give
    // nothing.
    const Case cases[] = {
        {QVariant(0x00FFFFFF), 0x00FFFFFF},
        {QVariant(4294967295.0), -1},                 // 0xFFFFFFFF written unsigned
        {QVariant(-1), -1},
        {QVariant(2147483648.0), std::numeric_limits<int>::min()},
        {QVariant(4294967296.0), std::nullopt},
        {QVariant(1e308), std::nullopt},
        {QVariant(-2147483649.0), std::nullopt},
        {QVariant(0.5), std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CheckedNumber::Colour(c.value), c.expected) << c.value.toString().toStdString();
}
