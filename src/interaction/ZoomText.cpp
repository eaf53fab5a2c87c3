/*
 * Formats a zoomed span's length for the zoom box as hours, minutes and seconds, with a day count
 * in front only once the span reaches a whole day.
 */
#include "interaction/ZoomText.h"

#include <cstdlib>

namespace quorvel {

namespace {
constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerMinute = 60;

QString TwoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }
} // namespace

QString ZoomText::Format(qint64 seconds)
{
    // A span is a length: which end came first does not matter.
    const qint64 s = seconds < 0 ? -seconds : seconds;
    QString text = QStringLiteral("Zoom:  ");
    const qint64 days = s / kSecondsPerDay;
    if (days >= 1)
        text += QString::number(days) + QStringLiteral("d  ");
    // Example: 3725 seconds gives 0 days and 3725 seconds in the day, which reads "Zoom:
    // 01:02:05".
    const qint64 inDay = s % kSecondsPerDay;
    text += TwoDigits(inDay / kSecondsPerHour) + u':' + TwoDigits(inDay % kSecondsPerHour / kSecondsPerMinute) + u':' +
            TwoDigits(inDay % kSecondsPerMinute);
    return text;
}

} // namespace quorvel
