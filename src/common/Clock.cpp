#include "common/Clock.h"

#include <QDateTime>
#include <cmath>
#include <optional>

namespace quorvel {

namespace {
std::optional<Date>& Pinned()
{
    static std::optional<Date> pinned;
    return pinned;
}
} // namespace

Date Clock::Now()
{
    if (Pinned())
        return *Pinned();
    return Date::FromDateTime(QDateTime::currentDateTime());
}

bool Clock::Pin(Date at)
{
    if (!at.IsValid())
        return false;
    Pinned() = at;
    return true;
}

bool Clock::Advance(double seconds)
{
    if (!std::isfinite(seconds))
        return false;
    // Advancing a free-running clock first pins it at the present, so the step is exact.
    return Pin(Now().AddSeconds(seconds));
}

void Clock::Unpin() { Pinned().reset(); }

bool Clock::IsPinned() { return Pinned().has_value(); }

Date Clock::NotAfterNow(Date time)
{
    const Date now = Now();
    return time > now ? now : time;
}

} // namespace quorvel
