#pragma once

#include <QDateTime>
#include <QString>
#include <QStringView>
#include <compare>

namespace quorvel {

// An automation date: days since 30 December 1899 (local time), the fraction being the time of day.
// Every date inside the control is one of these; arithmetic and formats live here and nowhere else.
class Date {
public:
    static constexpr double kSecondsPerDay = 86400.0;
    // The dates the control reckons with: the years 100 to 9999, the span of the automation date. Both
    // bounds are exclusive: before 1899 the fraction counts forwards from the day's start, so -657434.99
    // is still 1 Jan 100, and 2958466 is the first moment of the year 10000. Anything else (NaN,
    // infinities, a year beyond these) is not a date: it formats as an empty text, converts to an invalid
    // QDateTime and is no distance from any other date.
    static constexpr double kBeforeFirstDay = -657435.0;
    static constexpr double kAfterLastDay = 2958466.0;

    constexpr Date() = default;
    constexpr explicit Date(double days) : days_(days) {}

    static Date FromDateTime(const QDateTime& dateTime);
    static Date FromParts(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
    // Reads "yyyy-MM-dd hh:mm:ss" (or with a "T", or without seconds or time) as local time; false when unreadable.
    static bool Parse(const QString& text, Date& out);

    // An invalid QDateTime for a value that is not a date.
    QDateTime ToDateTime() const;
    constexpr double Value() const { return days_; }
    // Within the years 100-9999 (false for NaN and the infinities too).
    constexpr bool IsValid() const { return days_ > kBeforeFirstDay && days_ < kAfterLastDay; }

    // Signed whole seconds from this date to `to`, as the platform's date difference in the unit "s";
    // 0 when either is not a date.
    qint64 SecondsTo(Date to) const;
    // Adds `count` units: 's' seconds, 'n' minutes, 'h' hours, 'd' days, 'm' months (calendar months,
    // the day clamped to the month's end). A month step from a value that is not a date, or one that
    // leaves the years 100-9999, gives a value that is not a date (NaN).
    Date Add(QChar unit, qint64 count) const;
    Date AddSeconds(double seconds) const { return Date(days_ + seconds / kSecondsPerDay); }

    // Formats with the date tokens d, dd, mmm, mm, yy, yyyy, hh, nn, ss ("mm" after an hour token means
    // minutes); anything else is copied. Month names are English whatever the locale. A value that is
    // not a date formats as an empty text: nothing is shown rather than a date that is not there.
    QString Format(QStringView pattern) const;

    friend constexpr auto operator<=>(Date a, Date b) { return a.days_ <=> b.days_; }
    friend constexpr bool operator==(Date a, Date b) { return a.days_ == b.days_; }

private:
    double days_ = 0.0;
};

// The formats the control shows.
inline constexpr QStringView kFormatDay = u"dd mmm yy";
inline constexpr QStringView kFormatDayTime = u"dd mmm yy  hh:nn:ss";
inline constexpr QStringView kFormatStamp = u"dd_mmm_yyyy_hh:nn:ss";
inline constexpr QStringView kFormatTime = u"hh:mm:ss";

} // namespace quorvel
