#pragma once

#include "common/Date.h"

#include <QString>

namespace quorvel {

class HistBuffer;
class TagTable;

// The shown range as a table a spreadsheet reads: one column per defined tag, headed by its tag and
// parameter and its units ("FIC101.PV [m3/h]"), one row per buffered sample from start to end inclusive,
// oldest first, its time in ISO 8601 local time. A missing value is an empty cell, never a number that
// could be mistaken for a reading. Numbers use "." whatever the locale, and as many digits as a single
// carries, so nothing is lost by the round trip.
class CsvExport {
public:
    static QString Write(const HistBuffer& history, const TagTable& tags, Date start, Date end);
    // A field as CSV needs it: quoted, with quotes doubled, when it holds a comma, quote or line break.
    static QString Field(const QString& text);
};

} // namespace quorvel
