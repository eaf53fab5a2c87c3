#pragma once

#include "common/Date.h"

#include <QVariant>

namespace quorvel {

// A start or end time as the historian is given it: either relative to the present ("NOW",
// "NOW-60M") or an absolute automation date. A relative time is kept relative and resolved at fetch
// time, so start and end read the same present.
//
// Accepted: a text "NOW" or "NOW-<minutes>M", without regard to case and with blanks anywhere ignored,
// the minutes a decimal number (whole or with a fraction); a text date "yyyy-MM-dd hh:mm[:ss]"; an
// automation date as a number; a QDateTime. Anything else throws AutomationError (kBadTime) naming it.
class PhdTimeSpec {
public:
    // Minutes further back than the whole span of automation dates cannot name a date.
    static constexpr double kMaxRelativeMinutes = (Date::kAfterLastDay - Date::kBeforeFirstDay) * 1440.0;

    PhdTimeSpec() = default;
    static PhdTimeSpec FromVariant(const QVariant& time);

    bool IsSet() const { return kind_ != Kind::Unset; }
    // The time meant, with `now` as the present; throws AutomationError (kBadTime) when a relative time
    // reaches outside the years the dates span.
    Date Resolve(Date now) const;
    // The text or value it was read from, for error messages.
    const QString& Source() const { return source_; }

private:
    enum class Kind { Unset, Relative, Absolute };

    Kind kind_ = Kind::Unset;
    double minutesBack_ = 0.0;
    Date absolute_;
    QString source_;
};

} // namespace quorvel
