#pragma once

#include <QString>

namespace quorvel {

// A value as the boxes show it: at least one integer digit, exactly the tag's decimals (0..4; any other
// count shows one), rounded, a leading minus for negatives, no thousands separators.
class ValueFormat {
public:
    static constexpr int kMaxDecimals = 4;
    static constexpr int kFallbackDecimals = 1;

    static QString Format(float value, int numDecimals);
};

} // namespace quorvel
