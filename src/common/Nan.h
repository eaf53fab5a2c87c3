#pragma once

#include <cmath>
#include <limits>

namespace quorvel {

// "No value" is the single-precision quiet NaN. One value, one test: no component object is needed.
class Nan {
public:
    static constexpr float Value() { return std::numeric_limits<float>::quiet_NaN(); }
    static bool Is(float value) { return std::isnan(value); }
};

} // namespace quorvel
