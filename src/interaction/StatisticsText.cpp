/*
 * Turns span figures into what the operator reads. Build pairs each defined tag slot with its
 * figures, formatted in the tag's own decimals. Title names the stretch and gives its length, and
 * ToText lays the sheet out as tab-separated lines.
 */
#include "interaction/StatisticsText.h"

#include "history/ValueFormat.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

namespace quorvel {

namespace {

constexpr qint64 kSecondsPerDay = 86400;
constexpr qint64 kSecondsPerHour = 3600;
constexpr qint64 kSecondsPerMinute = 60;
constexpr QChar kCellSeparator = u'\t';
constexpr QChar kLineEnd = u'\n';

QString TwoDigits(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString Length(qint64 seconds)
{
    // The sign is dropped, so a span read end-before-start shows the same length.
    const qint64 s = seconds < 0 ? -seconds : seconds;
    QString text;
    if (s >= kSecondsPerDay)
        text = QString::number(s / kSecondsPerDay) + QStringLiteral("d  ");
    // Example: 90061 seconds is one whole day and leaves 3661 seconds in the day, which reads "1d
    // 01:01:01".
    const qint64 inDay = s % kSecondsPerDay;
    return text + TwoDigits(inDay / kSecondsPerHour) + u':' + TwoDigits(inDay % kSecondsPerHour / kSecondsPerMinute) +
           u':' + TwoDigits(inDay % kSecondsPerMinute);
}

} // namespace

QStringList StatisticsText::Headings()
{
    return {QStringLiteral("Min"),  QStringLiteral("Max"),    QStringLiteral("Mean"),   QStringLiteral("First"),
            QStringLiteral("Last"), QStringLiteral("Change"), QStringLiteral("Missing")};
}

QString StatisticsText::Title(const SpanStatistics::Span& span)
{
    const QString& kind = span.kind == SpanStatistics::Span::Kind::Cursors ? kCursorsTitle : kZoomTitle;
    return kind + QStringLiteral("  ") + Length(span.from.SecondsTo(span.to));
}

StatisticsText::Sheet StatisticsText::Build(const SpanStatistics::Span& span,
                                            const std::vector<SpanStatistics::Tag>& figures, const TagTable& tags)
{
    Sheet sheet{Title(span), Headings(), {}};
    // The loop stops at the shorter of the slots in use and the figures, so a slot past the
    // figures is never indexed.
    for (int slot = 0; slot < tags.SlotsInUse() && slot < static_cast<int>(figures.size()); ++slot) {
        // Empty slots give no row, so a row's position need not match its slot, and each Row
        // carries its slot.
        if (!tags.HoldsTag(slot))
            continue;
        const SpanStatistics::Tag& f = figures[static_cast<std::size_t>(slot)];
        const auto value = [&](float v) {
            // With no valid sample every figure is NaN, so kNoValue is shown instead, while the
            // missing count is still written as a number.
            return f.samples > 0 ? ValueFormat::FormatValue(v, slot, tags) : kNoValue;
        };
        sheet.rows.push_back(Row{slot, tags.Tag(slot)->TagParameter(),
                                 {value(f.minimum), value(f.maximum), value(f.mean), value(f.first), value(f.last),
                                  value(f.change), QString::number(f.missing)}});
    }
    return sheet;
}

QString StatisticsText::ToText(const Sheet& sheet)
{
    QString text = sheet.title + kLineEnd;
    // The header starts with "Tag", so its cells line up above each row's tag name.
    text += QStringLiteral("Tag") + kCellSeparator + sheet.headings.join(kCellSeparator) + kLineEnd;
    for (const Row& row : sheet.rows)
        text += row.tag + kCellSeparator + row.cells.join(kCellSeparator) + kLineEnd;
    return text;
}

} // namespace quorvel
