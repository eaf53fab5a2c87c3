/*
 * Checks ValueFlagRule's two static functions. Classify places a float against a low..high range,
 * and Explain turns the resulting flag and its numbers into the message shown for it.
 */
#include "history/ValueFlagRule.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvel;

TEST(ValueFlagRule, ClassifiesAgainstTheRange)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    struct Case {
        float value;
        double low;
        double high;
        ValueFlag flag;
    };
    // Both ends are inclusive, infinities count as out of range, and NaN is always Bad.
    const Case cases[] = {
        {50.0f, 0, 100, ValueFlag::None},        {0.0f, 0, 100, ValueFlag::None},
        {100.0f, 0, 100, ValueFlag::None},       {100.5f, 0, 100, ValueFlag::AboveRange},
        {-0.5f, 0, 100, ValueFlag::BelowRange},  {inf, 0, 100, ValueFlag::AboveRange},
        {-inf, 0, 100, ValueFlag::BelowRange},   {nan, 0, 100, ValueFlag::Bad},
        // No range to leave: only a missing value is flagged.
        {500.0f, 100, 100, ValueFlag::None},     {500.0f, 100, 0, ValueFlag::None},
        {nan, 100, 0, ValueFlag::Bad},           {-5.0f, -10, -1, ValueFlag::None},
    };
    for (const Case& k : cases)
        EXPECT_EQ(ValueFlagRule::Classify(k.value, k.low, k.high), k.flag) << k.value << " in " << k.low << ".." << k.high;
}

TEST(ValueFlagRule, ExplainsEachFlag)
{
    // The value is printed in its short form (285.2, -3), followed by the limit it crossed.
    EXPECT_EQ(ValueFlagRule::Explain(ValueFlag::AboveRange, 285.2f, 0, 200), "Above its range: 285.2 > 200");
    EXPECT_EQ(ValueFlagRule::Explain(ValueFlag::BelowRange, -3.0f, 0, 200), "Below its range: -3 < 0");
    EXPECT_EQ(ValueFlagRule::Explain(ValueFlag::Bad, 0.0f, 0, 200), "No valid value");
    EXPECT_TRUE(ValueFlagRule::Explain(ValueFlag::None, 5.0f, 0, 200).isEmpty());
}
