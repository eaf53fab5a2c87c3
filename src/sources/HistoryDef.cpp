#include "sources/HistoryDef.h"

#include "common/RoundHalfEven.h"

#include <limits>

namespace quorvel {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
// Window lengths count a month as 32 days so that a month window always holds a calendar month.
constexpr int kMinutesPerMonth = 46080;
constexpr int kSecondsPerMinute = 60;
constexpr int kHoursPerDay = 24;
// A month's small scroll in days uses four weeks, so stepping never skips past a short month.
constexpr int kDaysPerScrollMonth = 28;

const QString kSnapshot = QStringLiteral("SNAPSHOT");
const QString kAverage = QStringLiteral("AVERAGE");

// Seconds per unit of a stored date-interval letter; 0 for a letter that is not a window unit.
qint64 SecondsPerUnit(QChar unit)
{
    switch (unit.unicode()) {
    case 'n':
        return kSecondsPerMinute;
    case 'h':
        return kSecondsPerMinute * kMinutesPerHour;
    case 'd':
        return kSecondsPerMinute * kMinutesPerDay;
    case 'm':
        return static_cast<qint64>(kSecondsPerMinute) * kMinutesPerMonth;
    default:
        return 0;
    }
}

// The written unit letter and the stored date-interval letter differ for minutes and months.
QChar StoredUnit(QChar written)
{
    switch (written.unicode()) {
    case 'm':
        return u'n';
    case 'h':
        return u'h';
    case 'd':
        return u'd';
    case 'M':
        return u'm';
    default:
        return QChar();
    }
}

} // namespace

void HistoryDef::SetHistoryType(const QString& text)
{
    const QString type = text.trimmed().toUpper();
    if (type == kSnapshot || type == kAverage)
        historyType_ = type;
}

QString HistoryDef::Window() const
{
    QChar written;
    switch (windowUnit_.unicode()) {
    case 'n':
        written = u'm';
        break;
    case 'h':
        written = u'h';
        break;
    case 'd':
        written = u'd';
        break;
    case 'm':
        written = u'M';
        break;
    default:
        written = u'-';
        break;
    }
    return QString::number(windowCount_) + written;
}

bool HistoryDef::SetWindow(const QString& text)
{
    QString compact;
    compact.reserve(text.size());
    for (QChar c : text) {
        if (!c.isSpace())
            compact += c;
    }
    if (compact.size() < 2)
        return false;

    const QChar unit = StoredUnit(compact.back());
    if (unit.isNull())
        return false;

    const QStringView digits = QStringView(compact).chopped(1);
    qint64 count = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return false;
        count = count * 10 + (c.unicode() - u'0');
        // A window must still be countable in 32-bit seconds, or every length derived from it overflows.
        if (count * SecondsPerUnit(unit) > std::numeric_limits<int>::max())
            return false;
    }
    if (count < 1)
        return false;

    windowCount_ = static_cast<int>(count);
    windowUnit_ = unit;
    return true;
}

void HistoryDef::SetDivisions(int divisions)
{
    if (divisions > 1)
        divisions_ = divisions;
}

void HistoryDef::AdjustHistory(Date& dtHistory, int nDirection, eScrollType nScrollType) const
{
    if (nDirection == 0)
        return;
    const qint64 sign = nDirection > 0 ? 1 : -1;
    const qint64 w = windowCount_;
    const qint64 d = divisions_;

    if (nScrollType == LargeScroll) {
        dtHistory = dtHistory.Add(windowUnit_, sign * w);
        return;
    }

    if (w >= d || d < 2) {
        const qint64 step = d < 2 ? sign * w : RoundHalfEven(static_cast<double>(sign * w) / d);
        dtHistory = dtHistory.Add(windowUnit_, step);
        return;
    }

    // A window shorter than its division count would round the step to nothing, so the step is
    // taken in the next finer unit.
    QChar finerUnit;
    qint64 finerPerUnit = 0;
    switch (windowUnit_.unicode()) {
    case 'n':
        finerUnit = u's';
        finerPerUnit = kSecondsPerMinute;
        break;
    case 'h':
        finerUnit = u'n';
        finerPerUnit = kMinutesPerHour;
        break;
    case 'd':
        finerUnit = u'h';
        finerPerUnit = kHoursPerDay;
        break;
    case 'm':
        finerUnit = u'd';
        finerPerUnit = kDaysPerScrollMonth;
        break;
    default:
        return;
    }
    dtHistory = dtHistory.Add(finerUnit, RoundHalfEven(static_cast<double>(sign * w * finerPerUnit) / d));
}

int HistoryDef::WindowMinutes() const
{
    const qint64 perUnit = SecondsPerUnit(windowUnit_);
    if (perUnit == 0)
        return -1;
    return static_cast<int>(windowCount_ * perUnit / kSecondsPerMinute);
}

int HistoryDef::WindowSeconds() const
{
    const qint64 perUnit = SecondsPerUnit(windowUnit_);
    if (perUnit == 0)
        return -1;
    return static_cast<int>(windowCount_ * perUnit);
}

} // namespace quorvel
