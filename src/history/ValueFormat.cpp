#include "history/ValueFormat.h"

#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <charconv>
#include <cmath>
#include <string>

namespace quorvel {

namespace {

// Adds one unit in the last place of a string of decimal digits; false when it carries out of the front.
bool IncrementDigits(std::string& digits)
{
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        if (*it != '9') {
            ++*it;
            return true;
        }
        *it = '0';
    }
    return false;
}

} // namespace

QString ValueFormat::Format(float value, int numDecimals)
{
    const int decimals = (numDecimals < 0 || numDecimals > kMaxDecimals) ? kFallbackDecimals : numDecimals;
    if (!std::isfinite(value))
        return QString::number(static_cast<double>(value));

    // Values are singles that the host pushed as decimals: a pushed 0.35 is stored as 0.3499999940...,
    // and rounding that binary value would show 0.3. Rounding the shortest decimal that reads back as
    // the same single shows 0.4, as the operator expects (halves away from zero).
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, std::fabs(value), std::chars_format::fixed);
    const std::string shortest(buffer, result.ptr);
    const std::size_t point = shortest.find('.');
    std::string integer = shortest.substr(0, point);
    std::string fraction = point == std::string::npos ? std::string() : shortest.substr(point + 1);

    const auto kept = static_cast<std::size_t>(decimals);
    bool roundUp = false;
    if (fraction.size() > kept) {
        roundUp = fraction[kept] >= '5';
        fraction.resize(kept);
    } else {
        fraction.append(kept - fraction.size(), '0');
    }
    std::string digits = integer + fraction;
    if (roundUp && !IncrementDigits(digits))
        digits.insert(digits.begin(), '1');

    const std::size_t integerDigits = digits.size() - kept;
    std::string text = digits.substr(0, integerDigits);
    if (kept > 0)
        text += '.' + digits.substr(integerDigits);
    // A negative value that rounds to zero reads as a plain zero, not "-0.0".
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    if (std::signbit(value) && !zero)
        text.insert(text.begin(), '-');
    return QString::fromStdString(text);
}

QString ValueFormat::FormatValue(float value, int slot, const TagTable& tags)
{
    if (slot < 0 || slot >= tags.SlotsInUse() || tags.Tag(slot) == nullptr)
        return kError;
    return Format(value, tags.Tag(slot)->NumDecimals());
}

} // namespace quorvel
