#include "sources/HistoryDef.h"

#include "sources/WindowSteps.h"

#include <limits>

namespace quorvel {

namespace {

constexpr int kMinutesPerHour = 60;
constexpr int kMinutesPerDay = 1440;
// Window lengths count a month as 32 days so that a month window always holds a calendar month.
constexpr int kMinutesPerMonth = 46080;
constexpr int kSecondsPerMinute = 60;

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

    if (nScrollType == LargeScroll) {
        dtHistory = dtHistory.Add(windowUnit_, sign * windowCount_);
        return;
    }

    // The small step moves exactly what the step buttons' tool tip says. Dividing the window's own
    // count would disagree with the tip whenever the count does not divide by the divisions (8 hours in
    // 5 said 96 minutes but moved 2 hours) or the tip counts another unit (7 days in 5: 34 hours).
    const int minutes = WindowMinutes();
    if (minutes < 1)
        return;
    const WindowStep step = WindowSteps::Small(minutes, divisions_);
    dtHistory = dtHistory.Add(step.unit, sign * step.count);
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
