#include "chart/TimeTicks.h"

#include "common/Date.h"
#include "chart/TickPlacer.h"

#include <cmath>

namespace quorvel {

namespace {
constexpr double kSecondsPerDay = 86400.0;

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
