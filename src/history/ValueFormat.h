#pragma once

#include <QString>

namespace quorvel {

class TagTable;

// A value as the boxes show it: at least one integer digit, exactly the tag's decimals (0..4; any other
// count shows one), rounded, a leading minus for negatives, no thousands separators.
class ValueFormat {
public:
    static constexpr int kMaxDecimals = 4;
    static constexpr int kFallbackDecimals = 1;
    static inline const QString kError = QStringLiteral("Error");

    static QString Format(float value, int numDecimals);
    // A value of a slot with that slot's decimals; "Error" for a slot outside the tags in use.
    static QString FormatValue(float value, int slot, const TagTable& tags);
};

} // namespace quorvel
