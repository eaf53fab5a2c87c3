/*
 * Turns the UTF-8 texts of a web history answer into numbers and dates. FromIso reads the fixed
 * "yyyy-MM-dd hh:mm:ss" layout by position and checks each field's range. It then builds a Date
 * counted in days from 30 December 1899, with the time of day as a fraction. ToDate trims the text
 * and tries FromIso first, then Date::Parse, then Qt's ISO reader, then the system locale's forms.
 * ToSingle and ToWholeNumber require the whole trimmed text to be read.
 */
#include "sources/WebValueText.h"

#include "common/CheckedNumber.h"

#include <QDateTime>
#include <QLocale>
#include <QString>
#include <array>
#include <charconv>
#include <cmath>

namespace quorvel {

namespace {

constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kSecondsPerHour = 3600;
// days_from_civil counts from 1 January 1970; the automation dates count from 30 December 1899.
constexpr qint64 kCivilEraShift = 719'468;
// 1 January 1970 lies this many days after the automation epoch, so adding it turns a
// days_from_civil count into an automation day number.
constexpr qint64 kAutomationEpochBefore1970 = 25'569;
// The ISO form's fixed part: "yyyy-MM-dd hh:mm:ss".
constexpr std::size_t kIsoLength = 19;
// Years the direct path reads; earlier ones (three digits and less) go to the general readers.
constexpr int kFirstIsoYear = 1000;

// Drops leading and trailing spaces, tabs, CR and LF. A text of blanks alone gives an empty view,
// and every caller turns that into nullopt.
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(kBlanks);
    return text.substr(first, last - first + 1);
}

QString ToQString(std::string_view text)
{
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Howard Hinnant's days_from_civil, moved to the automation epoch.
qint64 DaysFromCivil(int year, int month, int day)
{
    // Worked case: for 1970-01-01, y is 1969, era 4, yoe 369, doy 306 and doe 135080. Then 4 ×
    // 146097 + 135080 = 719468, so the result is 0 + 25569. January and February count as the end
    // of the previous year, which puts the leap day last.
    const qint64 y = month <= 2 ? year - 1 : year;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const qint64 yoe = y - era * 400;
    const qint64 mp = (month + 9) % 12;
    const qint64 doy = (153 * mp + 2) / 5 + day - 1;
    const qint64 doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - kCivilEraShift + kAutomationEpochBefore1970;
}

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month)
{
    constexpr std::array<int, 12> kDays = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : kDays[static_cast<std::size_t>(month - 1)];
}

// Reads `count` decimal digits at `at`; -1 when one of them is not a digit.
int Digits(std::string_view text, std::size_t at, std::size_t count)
{
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        const char c = text[i];
        if (c < '0' || c > '9')
            return -1;
        value = value * 10 + (c - '0');
    }
    return value;
}

std::optional<float> SingleOf(double value) { return CheckedNumber::Single(value); }

} // namespace

std::optional<Date> WebValueText::FromIso(std::string_view text)
{
    if (text.size() < kIsoLength)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || (text[10] != ' ' && text[10] != 'T') || text[13] != ':'
        || text[16] != ':')
        return std::nullopt;
    const int year = Digits(text, 0, 4);
    const int month = Digits(text, 5, 2);
    const int day = Digits(text, 8, 2);
    const int hour = Digits(text, 11, 2);
    const int minute = Digits(text, 14, 2);
    const int second = Digits(text, 17, 2);
    // Digits gives -1 for a non-digit, which each lower bound rejects. The day is checked against
    // its month, so 2023-02-29 fails while 2024-02-29 passes.
    if (year < kFirstIsoYear || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month)
        || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    double fraction = 0.0;
    if (text.size() > kIsoLength) {
        // A fraction of a second, "." and at least one digit, and nothing after it.
        if (text[kIsoLength] != '.' || text.size() == kIsoLength + 1)
            return std::nullopt;
        // Digits weigh 0.1, 0.01 and so on, so ".25" adds 0.2 + 0.05. Any number of digits is
        // accepted.
        double scale = 0.1;
        for (std::size_t i = kIsoLength + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (c < '0' || c > '9')
                return std::nullopt;
            fraction += (c - '0') * scale;
            scale /= 10.0;
        }
    }
    const qint64 days = DaysFromCivil(year, month, day);
    const double seconds = static_cast<double>(hour * kSecondsPerHour + minute * kSecondsPerMinute + second) + fraction;
    const double timeOfDay = seconds / Date::kSecondsPerDay;
    // Before the epoch the time of day still counts forwards, as a positive fraction after a negative day.
    const Date date(days >= 0 ? static_cast<double>(days) + timeOfDay : static_cast<double>(days) - timeOfDay);
    if (!date.IsValid())
        return std::nullopt;
    return date;
}

std::optional<float> WebValueText::ToSingle(std::string_view text)
{
    const std::string_view t = Trimmed(text);
    if (t.empty())
        return std::nullopt;
    double value = 0.0;
    // std::from_chars takes "12.5" and "-3e2" but not a leading "+" or a comma. Those texts, and
    // partly read ones such as "12abc", fall through to the locale readers below.
    const auto [end, error] = std::from_chars(t.data(), t.data() + t.size(), value);
    if (error == std::errc() && end == t.data() + t.size())
        return SingleOf(value);
    // "+5", "1,5" in a locale with a decimal comma, "1,000.5" with group separators.
    const QString q = ToQString(t);
    bool ok = false;
    value = QLocale::c().toDouble(q, &ok);
    if (!ok)
        value = QLocale::system().toDouble(q, &ok);
    if (!ok)
        return std::nullopt;
    return SingleOf(value);
}

std::optional<qint64> WebValueText::ToWholeNumber(std::string_view text)
{
    const std::string_view t = Trimmed(text);
    if (t.empty())
        return std::nullopt;
    qint64 value = 0;
    const char* first = t.data();
    // A lone "+" is left to from_chars, which rejects it. Only one sign is skipped, so "++5"
    // fails. An out-of-range text ends with an error code and gives nullopt.
    if (*first == '+' && t.size() > 1)
        ++first;
    const auto [end, error] = std::from_chars(first, t.data() + t.size(), value);
    if (error != std::errc() || end != t.data() + t.size())
        return std::nullopt;
    return value;
}

std::optional<Date> WebValueText::ToDate(std::string_view text)
{
    const std::string_view t = Trimmed(text);
    // An empty text fails FromIso's length check, so the empty test after it still returns nullopt
    // before the slower readers run.
    if (const auto iso = FromIso(t))
        return iso;
    if (t.empty())
        return std::nullopt;
    const QString q = ToQString(t);
    Date parsed;
    if (Date::Parse(q, parsed) && parsed.IsValid())
        return parsed;
    // A zone or an offset ("Z", "+01:00"): the moment, shown in local time.
    QDateTime dateTime = QDateTime::fromString(q, Qt::ISODateWithMs);
    if (!dateTime.isValid()) {
        const QLocale locale = QLocale::system();
        for (const QLocale::FormatType format : {QLocale::ShortFormat, QLocale::LongFormat}) {
            dateTime = locale.toDateTime(q, format);
            if (dateTime.isValid())
                break;
            const QDate day = locale.toDate(q, format);
            // A date with no time reads as midnight of that day.
            if (day.isValid()) {
                dateTime = QDateTime(day, QTime(0, 0));
                break;
            }
        }
    }
    if (!dateTime.isValid())
        return std::nullopt;
    const Date date = Date::FromDateTime(dateTime);
    if (!date.IsValid())
        return std::nullopt;
    return date;
}

} // namespace quorvel
