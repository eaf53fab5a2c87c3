/*
 * Flags a value against its tag's engineering range and words a tool tip for the flag.
 */
#include "history/ValueFlagRule.h"

#include "common/Nan.h"

namespace quorvel {

ValueFlag ValueFlagRule::Classify(float value, double low, double high)
{
    if (Nan::Is(value))
        return ValueFlag::Bad;
    // The negated comparison also catches a NaN limit and a zero-width range. With low 0 and high
    // 0, a value of 500 gets None.
    if (!(low < high))
        return ValueFlag::None;
    // A missing value was already Bad, so only real numbers reach the range tests.
    if (value > high)
        return ValueFlag::AboveRange;
    if (value < low)
        return ValueFlag::BelowRange;
    return ValueFlag::None;
}

QString ValueFlagRule::Explain(ValueFlag flag, float value, double low, double high)
{
    switch (flag) {
    case ValueFlag::AboveRange:
        // Both numbers use QString::number's default formatting, not the tag's decimals.
        return QStringLiteral("Above its range: %1 > %2").arg(QString::number(value), QString::number(high));
    case ValueFlag::BelowRange:
        return QStringLiteral("Below its range: %1 < %2").arg(QString::number(value), QString::number(low));
    case ValueFlag::Bad:
        return QStringLiteral("No valid value");
    case ValueFlag::None:
        break;
    }
    return QString();
}

} // namespace quorvel
