#pragma once

#include "interaction/SpanStatistics.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quorvel {

class TagTable;

// The statistics as the operator reads them: a title naming the stretch and its length, the column
// headings, and per defined tag its name and the figures in the tag's own decimals ("---" where a tag had
// no valid sample).
class StatisticsText {
public:
    static inline const QString kCursorsTitle = QStringLiteral("Between cursors");
    static inline const QString kZoomTitle = QStringLiteral("Zoomed range");
    static inline const QString kNoValue = QStringLiteral("---");

    struct Row {
        int slot = 0;
        QString tag;
        QStringList cells;
    };
    struct Sheet {
        QString title;
        QStringList headings;
        std::vector<Row> rows;
    };

    static QStringList Headings();
    // "Between cursors  00:17:18", with days ("1d  ") from a day up.
    static QString Title(const SpanStatistics::Span& span);
    static Sheet Build(const SpanStatistics::Span& span, const std::vector<SpanStatistics::Tag>& figures,
                       const TagTable& tags);
    // The sheet as lines of tab-separated cells: the title, "Tag" and the headings, then a line per tag.
    static QString ToText(const Sheet& sheet);
};

} // namespace quorvel
