#pragma once

#include "common/Date.h"

#include <optional>
#include <string_view>

namespace quorvel {

// The texts of a web history answer, as the parser hands them over (UTF-8): values, record times and the
// counts of the Tags and History elements.
//
// Numbers are read in the C locale first ("12.5", "-3e2") and then in the system locale ("12,5" on a
// German system), as a server writes them in its own. Dates are read as ISO 8601 ("yyyy-MM-dd hh:mm:ss",
// with a blank or a "T", what the reference server sends) by a direct path that needs no locale and no
// time-zone lookup, since a record's time is a local wall-clock time like every date of the control;
// anything else goes to the slower readers: ISO 8601 without seconds or with a zone, then the system
// locale's short and long forms.
class WebValueText {
public:
    // A finite number within the single-precision range; nullopt for anything else (an empty text, NaN,
    // an infinity, 1e39, "12abc").
    static std::optional<float> ToSingle(std::string_view text);
    static std::optional<Date> ToDate(std::string_view text);
    // A whole decimal number, blanks around it allowed; nullopt beyond 64 bits.
    static std::optional<qint64> ToWholeNumber(std::string_view text);

    // The ISO 8601 form alone ("yyyy-MM-dd hh:mm:ss" or with "T", optionally with a fraction of a second).
    static std::optional<Date> FromIso(std::string_view text);
};

} // namespace quorvel
