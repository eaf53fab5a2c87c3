#include "history/ClockFallBack.h"

#include <QDateTime>

namespace quorvel {

namespace {
// The wall clock's reading at an instant, in a given offset from UTC.
Date WallReading(const QDateTime& utc, int offsetSeconds)
{
    const QDateTime wall = utc.toOffsetFromUtc(offsetSeconds);
    return Date::FromDateTime(QDateTime(wall.date(), wall.time()));
}
} // namespace

std::optional<Date> ClockFallBack::RepeatedHourEnd(Date last, Date present, const QTimeZone& zone)
{
    if (!last.IsValid() || !present.IsValid() || last < present || !zone.isValid() || !zone.hasTransitions())
        return std::nullopt;
    // The wall reading is ambiguous only within the change, so a day either side finds it.
    const QDateTime around = present.ToDateTime();
    for (const QTimeZone::OffsetData& change : zone.transitions(around.addDays(-1), around.addDays(1))) {
        const int before = zone.offsetFromUtc(change.atUtc.addSecs(-1));
        if (before <= change.offsetFromUtc)
            continue;
        const Date end = WallReading(change.atUtc, before);
        const Date start = WallReading(change.atUtc, change.offsetFromUtc);
        if (!(end < last) && !(present < start) && present < end)
            return end;
    }
    return std::nullopt;
}

} // namespace quorvel
