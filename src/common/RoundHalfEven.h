#pragma once

#include <QtGlobal>
#include <cmath>

namespace quorvel {

// The platform's rounding of a quotient to a whole number: halves go to the even neighbour, so 62.5
// becomes 62 and 2.5 becomes 2. The scroll steps and the sample-interval rule depend on it.
inline qint64 RoundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction > 0.5)
        return static_cast<qint64>(below) + 1;
    if (fraction < 0.5)
        return static_cast<qint64>(below);
    return std::fmod(below, 2.0) == 0.0 ? static_cast<qint64>(below) : static_cast<qint64>(below) + 1;
}

} // namespace quorvel
