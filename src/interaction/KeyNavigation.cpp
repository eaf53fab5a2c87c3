#include "interaction/KeyNavigation.h"

#include "history/HistBuffer.h"

#include <Qt>

namespace quorvel {

namespace {
// Two stamps closer than this are the same sample: the cursor's time comes back from a pixel position.
constexpr double kSameSampleSeconds = 0.5;
} // namespace

KeyNavigation::Command KeyNavigation::CommandFor(int key)
{
    switch (key) {
    case Qt::Key_Left:
        return Command::CursorEarlier;
    case Qt::Key_Right:
        return Command::CursorLater;
    case Qt::Key_Home:
        return Command::CursorFirst;
    case Qt::Key_PageUp:
        return Command::WindowBack;
    case Qt::Key_PageDown:
        return Command::WindowForward;
    case Qt::Key_End:
        return Command::ToPresent;
    case Qt::Key_Escape:
        return Command::Escape;
    default:
        return Command::None;
    }
}

std::optional<Date> KeyNavigation::NextSample(const HistBuffer& history, std::optional<Date> from, int direction,
                                              Date start, Date end)
{
    std::optional<Date> best;
    // Index 0 is the newest sample; the ring is in time order, so one pass finds the neighbour.
    for (int index = 0; index < history.NumSamples(); ++index) {
        bool valid = false;
        const Date time = history.GetTimestamp(index, valid);
        if (!valid || time < start || end < time)
            continue;
        if (from) {
            const double ahead = (time.Value() - from->Value()) * Date::kSecondsPerDay;
            if (direction < 0 ? ahead > -kSameSampleSeconds : ahead < kSameSampleSeconds)
                continue;
        }
        // Earlier: the latest of the candidates; later: the earliest.
        if (!best || (direction < 0 ? *best < time : time < *best))
            best = time;
    }
    return best;
}

} // namespace quorvel
