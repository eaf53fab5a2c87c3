/*
 * Builds the CSV in two passes. The first pass makes the heading and records which buffer position
 * feeds each column. The second pass walks the buffer from oldest to newest and writes one row per
 * valid sample whose time lies in range.
 */
#include "history/CsvExport.h"

#include "common/Nan.h"
#include "history/HistBuffer.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QStringList>

namespace quorvel {

namespace {

constexpr QStringView kTimeHeading = u"Time";
constexpr QStringView kIsoFormat = u"yyyy-MM-dd'T'HH:mm:ss";
// Enough significant digits that a single reads back as the same single.
constexpr int kSingleDigits = 9;
constexpr QChar kSeparator = u',';
constexpr QStringView kLineEnd = u"\r\n";

} // namespace

QString CsvExport::Field(const QString& text)
{
    // Examples: "12,5" becomes "\"12,5\"", and a"b becomes "\"a\"\"b\""; text with none of the
    // four characters is returned unchanged.
    if (!text.contains(kSeparator) && !text.contains(u'"') && !text.contains(u'\n') && !text.contains(u'\r'))
        return text;
    QString quoted = text;
    quoted.replace(QStringLiteral("\""), QStringLiteral("\"\""));
    return u'"' + quoted + u'"';
}

QString CsvExport::Write(const HistBuffer& history, const TagTable& tags, Date start, Date end)
{
    QList<int> columns;
    QStringList heading{kTimeHeading.toString()};
    // Columns are bounded by both the tag table and the buffer's tag count. An empty slot gets no
    // column, so columns maps each column back to its buffer position.
    for (int slot = 0; slot < tags.SlotsInUse() && slot < history.NumTags(); ++slot) {
        if (!tags.HoldsTag(slot))
            continue;
        const TagDef* tag = tags.Tag(slot);
        QString title = tag->TagParameter();
        if (!tag->EuDesc().isEmpty())
            title += QStringLiteral(" [") + tag->EuDesc() + u']';
        heading.append(Field(title));
        columns.append(slot);
    }
    QString csv = heading.join(kSeparator);
    csv += kLineEnd;
    // Index 0 is the newest sample: walk from the oldest so the file reads forward in time.
    for (int index = history.NumSamples() - 1; index >= 0; --index) {
        bool valid = false;
        const Date time = history.GetTimestamp(index, valid);
        // Only times strictly outside the range are skipped, so a sample stamped exactly at start
        // or end is written.
        if (!valid || time < start || end < time)
            continue;
        const std::vector<float> values = history.GetHistoryValues(index, valid);
        QStringList row{time.ToDateTime().toString(kIsoFormat)};
        for (const int slot : columns) {
            const auto at = static_cast<std::size_t>(slot);
            // A sample with fewer values than the slot needs reads NaN, which is then written as
            // an empty cell.
            const float value = at < values.size() ? values[at] : Nan::Value();
            row.append(Nan::Is(value) ? QString() : QString::number(value, 'g', kSingleDigits));
        }
        csv += row.join(kSeparator);
        csv += kLineEnd;
    }
    return csv;
}

} // namespace quorvel
