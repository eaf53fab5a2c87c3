#include "chart/TimeTicks.h"

#include "common/Date.h"
#include "chart/TickPlacer.h"

#include <array>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {
constexpr double kSecondsPerDay = 86400.0;
// A round time within this of the range's edge is on it: the edges come from date arithmetic.
constexpr double kEdgeSeconds = 1e-3;
constexpr std::array<double, 23> kRoundSteps = {
    1, 2, 5, 10, 15, 20, 30,                           // seconds
    60, 120, 300, 600, 900, 1200, 1800,                // minutes
    3600, 7200, 10800, 14400, 21600, 43200,            // hours
    86400, 2 * 86400, 7 * 86400};                      // days

QStringList SplitLines(const QString& format)
{
    QString normalised = format;
    normalised.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    normalised.replace(u'\r', u'\n');
    return normalised.split(u'\n');
}
} // namespace

double TimeTicks::StepSeconds(int unit, double step)
{
    switch (unit) {
    case kUnitHours:
        return step * 3600.0;
    case kUnitMinutes:
        return step * 60.0;
    default:
        return step;
    }
}

std::vector<double> TimeTicks::Place(double minDays, double maxDays, int unit, double step)
{
    if (!std::isfinite(minDays) || !std::isfinite(maxDays))
        return {};
    // An empty or reversed time range shows its start alone.
    if (maxDays <= minDays)
        return {minDays};
    return TickPlacer::Place(minDays, maxDays, StepSeconds(unit, step) / kSecondsPerDay);
}

double TimeTicks::RoundStepSeconds(double stepSeconds, double spanSeconds)
{
    if (!std::isfinite(stepSeconds) || stepSeconds <= 0.0)
        stepSeconds = spanSeconds / kDefaultDivisions;
    if (!std::isfinite(stepSeconds) || stepSeconds <= kRoundSteps.front())
        return kRoundSteps.front();
    // Nearest by ratio: 12 s is nearer 10 s than 15 s, 96 minutes nearer two hours than one.
    double best = kRoundSteps.back();
    double bestRatio = std::numeric_limits<double>::infinity();
    for (double round : kRoundSteps) {
        const double ratio = round > stepSeconds ? round / stepSeconds : stepSeconds / round;
        if (ratio < bestRatio) {
            best = round;
            bestRatio = ratio;
        }
    }
    // A step wider than a week keeps its own width, in whole weeks.
    if (stepSeconds > kRoundSteps.back())
        return std::round(stepSeconds / kRoundSteps.back()) * kRoundSteps.back();
    return best;
}

std::vector<double> TimeTicks::PlaceRound(double minDays, double maxDays, double stepSeconds)
{
    if (!Date(minDays).IsValid() || !Date(maxDays).IsValid() || !(stepSeconds >= 1.0))
        return {};
    if (maxDays < minDays)
        return {};
    const qint64 step = std::llround(stepSeconds);
    const qint64 low = static_cast<qint64>(std::ceil(minDays * kSecondsPerDay - kEdgeSeconds));
    const qint64 high = static_cast<qint64>(std::floor(maxDays * kSecondsPerDay + kEdgeSeconds));
    // Division truncates towards zero: that is already up for a negative `low` (dates before the origin,
    // where the chart's linear axis is only an approximation anyway); a positive one needs a step more.
    qint64 first = low / step * step;
    if (first < low)
        first += step;
    if ((high - first) / step + 1 > kMaxTicks)
        return PlaceRound(minDays, maxDays, static_cast<double>(step * ((high - first) / step / kMaxTicks + 1)));
    std::vector<double> ticks;
    for (qint64 s = first; s <= high; s += step)
        ticks.push_back(static_cast<double>(s) / kSecondsPerDay);
    return ticks;
}

QStringList TimeTicks::Format(double days, const QString& format)
{
    const Date date(std::round(days * kSecondsPerDay) / kSecondsPerDay);
    QStringList lines;
    for (const QString& line : SplitLines(format)) {
        QString out;
        for (qsizetype i = 0; i < line.size(); ++i) {
            if (line[i] != u'%' || i + 1 >= line.size()) {
                out += line[i];
                continue;
            }
            const QChar token = line[++i];
            switch (token.unicode()) {
            case 'H':
                out += date.Format(u"hh");
                break;
            case 'N':
                out += date.Format(u"nn");
                break;
            case 'S':
                out += date.Format(u"ss");
                break;
            case 'D':
                out += date.Format(u"dd");
                break;
            case 'C':
                out += date.Format(u"mmm");
                break;
            case 'Y':
                out += date.Format(u"yyyy");
                break;
            case 'M':
                out += date.Format(u"mm");
                break;
            case '%':
                out += u'%';
                break;
            default:
                out += u'%';
                out += token;
                break;
            }
        }
        lines.append(out);
    }
    return lines;
}

int TimeTicks::LineCount(const QString& format) { return static_cast<int>(SplitLines(format).size()); }

} // namespace quorvel
