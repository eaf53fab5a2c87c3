/*
 * Converts numbers from outside, as doubles or variants, to a float or a 32-bit int only when they
 * fit, and returns nullopt otherwise. The variant overloads first pass through Number, which
 * accepts only numeric and enumeration types, and then reuse the double checks.
 */
#include "common/CheckedNumber.h"

#include <cmath>
#include <cstdint>
#include <limits>

namespace quorvel {

namespace {
// These 32-bit bounds are exact in a double, so the inclusive comparisons below admit both ends
// and nothing past them.
constexpr double kLowestInt = static_cast<double>(std::numeric_limits<std::int32_t>::min());
constexpr double kHighestInt = static_cast<double>(std::numeric_limits<std::int32_t>::max());
constexpr double kHighestUnsigned = static_cast<double>(std::numeric_limits<std::uint32_t>::max());
constexpr double kLargestSingle = static_cast<double>(std::numeric_limits<float>::max());

// NaN and the infinities fail isfinite before trunc is reached. A value such as 2.5 fails the
// trunc comparison.
bool IsWhole(double value) { return std::isfinite(value) && std::trunc(value) == value; }
} // namespace

std::optional<float> CheckedNumber::Single(double value)
{
    // The magnitude test also refuses NaN and the infinities; a cast of a larger double is undefined.
    if (!(std::fabs(value) <= kLargestSingle))
        return std::nullopt;
    return static_cast<float>(value);
}

std::optional<int> CheckedNumber::WholeInt(double value)
{
    // IsWhole runs first, so NaN never reaches the range comparisons.
    if (!IsWhole(value) || value < kLowestInt || value > kHighestInt)
        return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> CheckedNumber::Number(const QVariant& value)
{
    const QMetaType type = value.metaType();
    // Each listed integer or floating type converts directly to double. Bool, strings, lists and
    // invalid variants fall through to the refusal.
    switch (type.id()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        break;
    }
    // An enumeration is read through its integer value and is refused if that conversion fails.
    if (type.flags() & QMetaType::IsEnumeration) {
        bool ok = false;
        const qlonglong number = value.toLongLong(&ok);
        if (ok)
            return static_cast<double>(number);
    }
    return std::nullopt;
}

std::optional<float> CheckedNumber::Single(const QVariant& value)
{
    const std::optional<double> number = Number(value);
    return number ? Single(*number) : std::nullopt;
}

std::optional<int> CheckedNumber::WholeInt(const QVariant& value)
{
    const std::optional<double> number = Number(value);
    return number ? WholeInt(*number) : std::nullopt;
}

std::optional<int> CheckedNumber::Colour(const QVariant& value)
{
    const std::optional<double> number = Number(value);
    // The accepted range runs from -2^31 to 2^32 - 1, which is wider than WholeInt's.
    if (!number || !IsWhole(*number) || *number < kLowestInt || *number > kHighestUnsigned)
        return std::nullopt;
    // Values above the signed maximum go through uint32 so their bits are kept. For example,
    // 4294967295 becomes 0xFFFFFFFF, which reads as -1 as an int.
    if (*number > kHighestInt)
        return static_cast<int>(static_cast<std::uint32_t>(*number));
    return static_cast<int>(*number);
}

} // namespace quorvel
