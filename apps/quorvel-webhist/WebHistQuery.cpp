/*
 * Reads the decoded query parameters into a WebHistQuery, and turns down a malformed request with
 * a reason suited to a 400 reply. One requires a parameter exactly once. Whole adds a strict
 * whole-number parse and an inclusive range check. Parse checks NumTags, then Tag1..TagN,
 * HistoryWindow, SampleIntervalSec, an optional EndDateTime and finally the record count, and it
 * stops at the first failure, so reason always names the first problem found. Parameters it does
 * not ask for, such as Tag5 when NumTags is 4, are never looked at.
 */
#include "WebHistQuery.h"

#include <QRegularExpression>
#include <array>
#include <charconv>
#include <limits>

namespace quorvel {

namespace {

constexpr int kMinTags = 1;
constexpr int kMaxTags = 4;
constexpr qint64 kSecondsPerMinute = 60;
constexpr std::array<const char*, 12> kMonths = {"jan", "feb", "mar", "apr", "may", "jun",
                                                 "jul", "aug", "sep", "oct", "nov", "dec"};

// The one value of a parameter: absent, or given twice, is nullopt with the reason.
std::optional<std::string> One(const std::multimap<std::string, std::string>& params, const std::string& name,
                               QString& reason)
{
    // A multimap keeps repeated keys, so "?NumTags=2&NumTags=3" counts 2 and is refused rather
    // than having one value chosen.
    const auto count = params.count(name);
    if (count == 0) {
        reason = QStringLiteral("%1 is missing").arg(QString::fromStdString(name));
        return std::nullopt;
    }
    if (count > 1) {
        reason = QStringLiteral("%1 is given %2 times").arg(QString::fromStdString(name)).arg(count);
        return std::nullopt;
    }
    return params.find(name)->second;
}

std::optional<qint64> Whole(const std::multimap<std::string, std::string>& params, const std::string& name,
                            qint64 least, qint64 most, QString& reason)
{
    const auto text = One(params, name, reason);
    if (!text)
        return std::nullopt;
    qint64 value = 0;
    const char* first = text->data();
    const char* last = first + text->size();
    // from_chars takes an optional minus sign but no plus sign or spaces, so "+5" and " 5" both
    // fail here. So do "5x", because end stops short of last, and a number too big for qint64.
    const auto [end, error] = std::from_chars(first, last, value);
    if (text->empty() || error != std::errc() || end != last) {
        // Only the first 40 characters of the bad text are quoted, which keeps the reply short.
        reason = QStringLiteral("%1 \"%2\" is not a whole number")
                     .arg(QString::fromStdString(name), QString::fromUtf8(text->c_str()).left(40));
        return std::nullopt;
    }
    // Both bounds are inclusive, so HistoryWindow=0 is accepted.
    if (value < least || value > most) {
        reason = QStringLiteral("%1 %2 is outside %3 to %4").arg(QString::fromStdString(name)).arg(value).arg(least).arg(most);
        return std::nullopt;
    }
    return value;
}

bool HasControlCharacter(const QString& text)
{
    for (const QChar c : text)
        if (c.category() == QChar::Other_Control)
            return true;
    return false;
}

} // namespace

std::optional<Date> WebHistQuery::ParseStamp(const QString& text)
{
    static const QRegularExpression pattern(
        QStringLiteral("^(\\d{2})_([A-Za-z]{3})_(\\d{4})_(\\d{2}):(\\d{2}):(\\d{2})$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return std::nullopt;
    // Lowering the captured month lets "Dec", "DEC" and "dec" all match.
    const QString month = match.captured(2).toLower();
    int monthNumber = 0;
    for (std::size_t m = 0; m < kMonths.size(); ++m)
        if (month == QLatin1String(kMonths[m]))
            monthNumber = static_cast<int>(m) + 1;
    // QDate checks the day against the month, so "31_Feb_2026_00:00:00" gives an invalid day and
    // is refused. Month 0 is also invalid, and the check below reports it.
    const QDate day(match.captured(3).toInt(), monthNumber, match.captured(1).toInt());
    const QTime time(match.captured(4).toInt(), match.captured(5).toInt(), match.captured(6).toInt());
    if (monthNumber == 0 || !day.isValid() || !time.isValid())
        return std::nullopt;
    // The fields are read as a local time. Date may still turn down a valid QDateTime, which is
    // also refused.
    const Date date = Date::FromDateTime(QDateTime(day, time));
    if (!date.IsValid())
        return std::nullopt;
    return date;
}

std::optional<WebHistQuery> WebHistQuery::Parse(const std::multimap<std::string, std::string>& params,
                                                QString& reason)
{
    WebHistQuery query;
    const auto numTags = Whole(params, "NumTags", kMinTags, kMaxTags, reason);
    if (!numTags)
        return std::nullopt;
    // The tags are read in order Tag1 to TagN, so the answer's V1..VN follow the same order.
    for (int n = 1; n <= *numTags; ++n) {
        const auto tag = One(params, "Tag" + std::to_string(n), reason);
        if (!tag)
            return std::nullopt;
        const QString text = QString::fromUtf8(tag->c_str());
        // The tag is written back into the answer, where a control character is not allowed.
        if (HasControlCharacter(text)) {
            reason = QStringLiteral("Tag%1 holds a control character").arg(n);
            return std::nullopt;
        }
        query.tags.append(text);
    }
    const auto window = Whole(params, "HistoryWindow", 0, kMaxWindowMinutes, reason);
    if (!window)
        return std::nullopt;
    query.windowMinutes = *window;
    const auto interval = Whole(params, "SampleIntervalSec", 1, std::numeric_limits<int>::max(), reason);
    if (!interval)
        return std::nullopt;
    query.sampleIntervalSec = static_cast<int>(*interval);
    // The EndDateTime is optional, but it is still checked with One, so giving it twice is
    // refused.
    if (params.count("EndDateTime") > 0) {
        const auto text = One(params, "EndDateTime", reason);
        if (!text)
            return std::nullopt;
        query.end = ParseStamp(QString::fromUtf8(text->c_str()));
        if (!query.end) {
            reason = QStringLiteral("EndDateTime \"%1\" is not a time of the form dd_mmm_yyyy_hh:nn:ss")
                         .arg(QString::fromUtf8(text->c_str()).left(40));
            return std::nullopt;
        }
    }
    // Every window of a whole number of minutes and seconds fits; only the count can be too large.
    const qint64 records = query.windowMinutes * kSecondsPerMinute / query.sampleIntervalSec + 1;
    // For example, 30 minutes at 15 seconds is 1800 / 15 + 1 = 121 records, and 10 minutes at 7
    // seconds rounds down to 85 + 1 = 86.
    if (records > kMaxRecords) {
        reason = QStringLiteral("%1 minutes at %2 seconds are about %3 records, more than %4")
                     .arg(query.windowMinutes)
                     .arg(query.sampleIntervalSec)
                     .arg(records)
                     .arg(kMaxRecords);
        return std::nullopt;
    }
    return query;
}

} // namespace quorvel
