/*
 * Caches the time axis's label lines by whole second and text widths by text. Each cache is a hash
 * that is emptied, not trimmed, once it passes kMostKept, so a miss costs only one Format or one
 * measurement. The lines belong to one format at a time.
 */
#include "chart/TimeLabelMemo.h"

#include "chart/TimeTicks.h"
#include "common/Date.h"

#include <cmath>

namespace quorvel {

QStringList TimeLabelMemo::Lines(double days, const QString& format)
{
    // TimeTicks::Format shows the nearest whole second, so labels of one second are one text.
    const double seconds = std::round(days * Date::kSecondsPerDay);
    // Written negated so that NaN also falls through. It also keeps the qint64 cast below within
    // range.
    if (!(std::fabs(seconds) < kFarthestSecond))
        return TimeTicks::Format(days, format);
    // A new format drops all lines, since the key holds only the second.
    if (format != format_ || lines_.size() > kMostKept) {
        lines_.clear();
        format_ = format;
    }
    const auto key = static_cast<qint64>(seconds);
    auto it = lines_.find(key);
    if (it == lines_.end())
        it = lines_.insert(key, TimeTicks::Format(days, format));
    return it.value();
}

double TimeLabelMemo::Width(const QString& text, const QFontMetricsF& metrics)
{
    // Keyed by text alone, not by font, so a font change needs Forget.
    if (widths_.size() > kMostKept)
        widths_.clear();
    auto it = widths_.find(text);
    if (it == widths_.end())
        it = widths_.insert(text, metrics.horizontalAdvance(text));
    return it.value();
}

void TimeLabelMemo::Forget()
{
    lines_.clear();
    widths_.clear();
    format_.clear();
}

} // namespace quorvel
