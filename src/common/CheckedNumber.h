#pragma once

#include <QVariant>
#include <optional>

namespace quorvel {

// Checked conversions of the numbers that hosts and scripts hand the control. A script's number is a
// double and may be anything: NaN, an infinity, 1e308, 2^32 + 3 or 2.5. Converting such a value with a
// plain cast is undefined or wraps (2^32 + 3 becomes 3), so every door that takes a number from outside
// asks here first and refuses what does not fit instead of storing 0, a wrapped value or an infinity.
class CheckedNumber {
public:
    // A number that fits a 32-bit float as a finite value; nullopt for NaN, the infinities and magnitudes
    // beyond the float's largest.
    static std::optional<float> Single(double value);
    // A whole number within the 32-bit signed range.
    static std::optional<int> WholeInt(double value);

    // The same for a variant, which must hold a number (an integer, a float or a double, or an enum's
    // value): a text, a truth, an array, an object, null or undefined is refused, since none of them
    // says which number was meant.
    static std::optional<double> Number(const QVariant& value);
    static std::optional<float> Single(const QVariant& value);
    static std::optional<int> WholeInt(const QVariant& value);
    // An automation colour: a whole number written as a signed or an unsigned 32-bit value
    // (-2^31 .. 2^32 - 1), kept as its 32 bits.
    static std::optional<int> Colour(const QVariant& value);
};

} // namespace quorvel
