#include "common/Date.h"

#include <array>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {

constexpr qint64 kMsPerDay = 86400000;
constexpr double kNotADate = std::numeric_limits<double>::quiet_NaN();
// Enough months to cross the whole span of dates; a longer step leaves it whatever the start.
constexpr qint64 kMaxMonthStep = 12 * 10000;
// A function, not a namespace-scope constant, so dates made during other files' static
// initialisation already have their epoch.
QDate Epoch()
{
    static const QDate epoch(1899, 12, 30);
    return epoch;
}
constexpr std::array<const char*, 12> kMonthNames = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                     "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};

// Splits a date into whole days and milliseconds of the day. Negative automation dates keep the time
// of day as a positive fraction (-1.25 is 29 Dec 1899 06:00), so the split is by magnitude.
void Split(double days, qint64& wholeDays, qint64& msOfDay)
{
    double whole = std::trunc(days);
    double fraction = std::fabs(days - whole);
    qint64 ms = std::llround(fraction * kMsPerDay);
    wholeDays = static_cast<qint64>(whole);
    if (ms >= kMsPerDay) {
        ms -= kMsPerDay;
        wholeDays += days < 0 ? -1 : 1;
    }
    msOfDay = ms;
}

double Join(qint64 wholeDays, qint64 msOfDay)
{
    double fraction = static_cast<double>(msOfDay) / kMsPerDay;
    return wholeDays >= 0 ? static_cast<double>(wholeDays) + fraction : static_cast<double>(wholeDays) - fraction;
}

// A linear count of seconds since the epoch, so differences across midnight and before 1899 are right.
// Only for dates (Date::IsValid), so every step stays far inside qint64.
qint64 WholeSeconds(double days)
{
    qint64 wholeDays = 0;
    qint64 ms = 0;
    Split(days, wholeDays, ms);
    return wholeDays * 86400 + std::llround(static_cast<double>(ms) / 1000.0);
}

} // namespace

Date Date::FromDateTime(const QDateTime& dateTime)
{
    if (!dateTime.isValid())
        return Date(kNotADate);
    QDateTime local = dateTime.toLocalTime();
    return Date(Join(Epoch().daysTo(local.date()), local.time().msecsSinceStartOfDay()));
}

Date Date::FromParts(int year, int month, int day, int hour, int minute, int second)
{
    return FromDateTime(QDateTime(QDate(year, month, day), QTime(hour, minute, second)));
}

bool Date::Parse(const QString& text, Date& out)
{
    QString t = text.trimmed();
    t.replace(u'T', u' ');
    QDateTime dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    if (!dt.isValid())
        dt = QDateTime::fromString(t, QStringLiteral("yyyy-MM-dd hh:mm"));
    if (!dt.isValid())
        dt = QDateTime(QDate::fromString(t, QStringLiteral("yyyy-MM-dd")), QTime(0, 0));
    if (!dt.isValid())
        return false;
    out = FromDateTime(dt);
    return true;
}

QDateTime Date::ToDateTime() const
{
    if (!IsValid())
        return {};
    qint64 wholeDays = 0;
    qint64 ms = 0;
    Split(days_, wholeDays, ms);
    return QDateTime(Epoch().addDays(wholeDays), QTime::fromMSecsSinceStartOfDay(static_cast<int>(ms)));
}

qint64 Date::SecondsTo(Date to) const
{
    if (!IsValid() || !to.IsValid())
        return 0;
    return WholeSeconds(to.days_) - WholeSeconds(days_);
}

Date Date::Add(QChar unit, qint64 count) const
{
    switch (unit.unicode()) {
    case 's':
        return Date(days_ + static_cast<double>(count) / kSecondsPerDay);
    case 'n':
        return Date(days_ + static_cast<double>(count) * 60.0 / kSecondsPerDay);
    case 'h':
        return Date(days_ + static_cast<double>(count) * 3600.0 / kSecondsPerDay);
    case 'd':
        return Date(days_ + static_cast<double>(count));
    case 'm': {
        if (!IsValid() || count > kMaxMonthStep || count < -kMaxMonthStep)
            return Date(kNotADate);
        QDateTime dt = ToDateTime();
        // QDate::addMonths clamps the day to the month's end, as calendar arithmetic should.
        const Date moved = FromDateTime(QDateTime(dt.date().addMonths(static_cast<int>(count)), dt.time()));
        return moved.IsValid() ? moved : Date(kNotADate);
    }
    default:
        return *this;
    }
}

QString Date::Format(QStringView pattern) const
{
    if (!IsValid())
        return {};
    const QDateTime dt = ToDateTime();
    const QDate d = dt.date();
    const QTime t = dt.time();
    QString out;
    bool afterHour = false;
    auto two = [](int v) { return QString::number(v).rightJustified(2, u'0'); };
    qsizetype i = 0;
    while (i < pattern.size()) {
        QChar c = pattern[i].toLower();
        qsizetype run = 1;
        while (i + run < pattern.size() && pattern[i + run].toLower() == c)
            ++run;
        switch (c.unicode()) {
        case 'd':
            out += run >= 2 ? two(d.day()) : QString::number(d.day());
            afterHour = false;
            break;
        case 'm':
            if (run >= 3)
                out += QString::fromLatin1(kMonthNames[d.month() - 1]);
            else if (afterHour)
                out += run == 2 ? two(t.minute()) : QString::number(t.minute());
            else
                out += run == 2 ? two(d.month()) : QString::number(d.month());
            afterHour = false;
            break;
        case 'y':
            out += run >= 4 ? QString::number(d.year()) : two(d.year() % 100);
            afterHour = false;
            break;
        case 'h':
            out += run >= 2 ? two(t.hour()) : QString::number(t.hour());
            afterHour = true;
            break;
        case 'n':
            out += run >= 2 ? two(t.minute()) : QString::number(t.minute());
            afterHour = false;
            break;
        case 's':
            out += run >= 2 ? two(t.second()) : QString::number(t.second());
            afterHour = false;
            break;
        default:
            out += pattern.mid(i, run).toString();
            // Separators between hour and minute keep "mm" meaning minutes.
            break;
        }
        i += run;
    }
    return out;
}

} // namespace quorvel
