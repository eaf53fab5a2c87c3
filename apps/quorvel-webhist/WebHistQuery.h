#pragma once

#include "common/Date.h"

#include <QString>
#include <QStringList>
#include <map>
#include <optional>
#include <string>

namespace quorvel {

// A web history request as the reference server reads it: "NumTags", "Tag1".."TagN" (each a
// "NAME.PARAM" text), "HistoryWindow" in whole minutes, "SampleIntervalSec" and, for a window that does
// not end now, "EndDateTime" as "dd_mmm_yyyy_hh:nn:ss". Anything else in the query is passed over.
struct WebHistQuery {
    // The most records one answer holds: as many as the control takes in one fetch.
    static constexpr qint64 kMaxRecords = 1'000'000;
    // A century of minutes: a longer window is a mistake, and its start would leave the calendar.
    static constexpr qint64 kMaxWindowMinutes = qint64{100} * 366 * 24 * 60;

    QStringList tags;
    qint64 windowMinutes = 0;
    int sampleIntervalSec = 1;
    // None: the window ends at the server's present.
    std::optional<Date> end;

    // The parameters as the HTTP server decoded them; nullopt, with the reason, for a malformed request.
    static std::optional<WebHistQuery> Parse(const std::multimap<std::string, std::string>& params, QString& reason);
    // "05_Dec_2026_10:00:00"; the month's abbreviation in any letter case.
    static std::optional<Date> ParseStamp(const QString& text);
};

} // namespace quorvel
