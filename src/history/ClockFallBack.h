#pragma once

#include "common/Date.h"

#include <QTimeZone>
#include <optional>

namespace quorvel {

// Tells the end of summer time from a clock set back by hand. When summer time ends the wall clock
// reads the same hour twice; samples stamped in the first reading were taken before those stamped in the
// second, so moving them back (as a clock set back by hand calls for) would place them an hour early.
class ClockFallBack {
public:
    // The wall reading at which the repeated hour ends ("03:00" in Berlin), when the clock going back
    // from `last` to `present` is the zone falling back: `last` no later than that reading and `present`
    // inside the repeated hour. Nothing for any other step back, or in a zone without such changes.
    static std::optional<Date> RepeatedHourEnd(Date last, Date present, const QTimeZone& zone);
};

} // namespace quorvel
