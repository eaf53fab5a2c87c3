/*
 * Draws the statistics table as a child of the chart control and decides where it goes whenever
 * the figures or the layout change. ShowSheet stores the figures and Locate stores the owner's
 * layout; both end in Fit. Fit measures the columns with the widget's font, sets the geometry, and
 * records placed_, widths_ and lefts_. paintEvent then draws either beside the rows, using
 * frame_'s row positions so the figures line up with them, or as an inset with its own line grid
 * and a tag column. PaintCells reads widths_ and lefts_, so painting depends on Fit having run
 * since the last change.
 */
#include "display/StatisticsTable.h"

#include "display/StatisticsPlacement.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>

namespace quorvel {

namespace {

// A light plate with dark figures, as the value boxes beside it: text well above 4.5:1 on it.
const QColor kPlate(246, 246, 246);
const QColor kEdge(160, 160, 160);
const QColor kText(20, 20, 20);
const QColor kHeadingText(70, 70, 70);
const QString kTagHeading = QStringLiteral("Tag");

} // namespace

// Starts hidden; it shows only once Fit finds a sheet and room for it.
StatisticsTable::StatisticsTable(QWidget& owner) : QWidget(&owner)
{
    setObjectName(QStringLiteral("tblStatistics"));
    // Over the plot, a press on the table is a press on the chart beneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    hide();
}

void StatisticsTable::ShowSheet(const QString& title, const QStringList& headings,
                                const std::array<QStringList, kRows>& cells, const std::array<QString, kRows>& tags)
{
    title_ = title;
    headings_ = headings;
    cells_ = cells;
    tags_ = tags;
    hasSheet_ = true;
    // Fit runs before update so the geometry and column layout match the new figures when they are
    // painted.
    Fit();
    update();
}

void StatisticsTable::Clear()
{
    // Already clear: nothing is reset and hide is not called again.
    if (!hasSheet_)
        return;
    hasSheet_ = false;
    title_.clear();
    headings_.clear();
    cells_ = {};
    tags_ = {};
    // placed_ is reset so a paint before the next Fit draws only the plate.
    placed_ = Place::Hidden;
    hide();
}

void StatisticsTable::Locate(const Frame& frame)
{
    // Stored even without a sheet, so a later ShowSheet fits against the current layout.
    frame_ = frame;
    Fit();
}

std::vector<int> StatisticsTable::ColumnWidths(bool withTags) const
{
    const QFontMetrics metrics(font());
    std::vector<int> widths;
    if (withTags) {
        // The tag column is as wide as the widest of its heading and the names of slots that have
        // figures; slots with empty cells get no inset line, so their names do not widen it.
        int w = metrics.horizontalAdvance(kTagHeading);
        for (int slot = 0; slot < kRows; ++slot)
            if (!cells_[static_cast<std::size_t>(slot)].isEmpty())
                w = std::max(w, metrics.horizontalAdvance(tags_[static_cast<std::size_t>(slot)]));
        widths.push_back(w);
    }
    // One width per heading; a row shorter than the headings adds nothing to the columns it lacks,
    // and cells beyond the headings are not measured.
    for (int c = 0; c < headings_.size(); ++c) {
        int w = metrics.horizontalAdvance(headings_[c]);
        for (const QStringList& row : cells_)
            if (c < row.size())
                w = std::max(w, metrics.horizontalAdvance(row[c]));
        widths.push_back(w);
    }
    return widths;
}

void StatisticsTable::Fit()
{
    // Hidden unless one of the branches below places it.
    placed_ = Place::Hidden;
    if (!hasSheet_) {
        hide();
        return;
    }
    const QFontMetrics metrics(font());
    // The title must fit inside the padding too, and it can make the table wider than its columns.
    const int titleWidth = metrics.horizontalAdvance(title_) + 2 * StatisticsPlacement::kPadding;

    // The first try is beside the rows without a tag column, because each row already names its
    // tag there.
    widths_ = ColumnWidths(false);
    std::optional<std::vector<int>> lefts = StatisticsPlacement::Columns(widths_, frame_.room.width());
    // A room of zero height also sends the table to the inset.
    if (lefts && titleWidth <= frame_.room.width() && frame_.room.height() > 0) {
        placed_ = Place::BesideRows;
        lefts_ = *lefts;
        // The widget takes the room's full height, so rows painted at their own tops fall inside
        // it.
        const int width = std::max(StatisticsPlacement::Width(widths_), titleWidth);
        setGeometry(frame_.room.left(), frame_.room.top(), width, frame_.room.height());
    } else {
        widths_ = ColumnWidths(true);
        const int width = std::max(StatisticsPlacement::Width(widths_), titleWidth);
        // Only slots with figures get a line in the inset.
        const auto rows = std::count_if(cells_.begin(), cells_.end(), [](const QStringList& c) { return !c.isEmpty(); });
        const int line = metrics.height() + 2;
        // The title line, the headings line and one line per shown row, each the font height plus
        // 2, plus padding top and bottom; e.g. 3 rows at 16 pixels give 5*16 + 6 = 86.
        const QSize size(width, static_cast<int>(2 + rows) * line + 2 * StatisticsPlacement::kPadding);
        // The width is at least Width(widths_), and the tag column makes widths non-empty, so this
        // yields the lefts.
        lefts = StatisticsPlacement::Columns(widths_, width);
        const std::optional<QRect> inset = StatisticsPlacement::Inset(frame_.plot, size);
        // When the inset would take too much of the plot, the table stays hidden with placed_ left
        // at Hidden.
        if (!inset || !lefts) {
            hide();
            return;
        }
        placed_ = Place::InPlot;
        lefts_ = *lefts;
        setGeometry(*inset);
    }
    show();
    // Raised so it sits above the plot and the children it overlays.
    raise();
}

void StatisticsTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPlate);
    painter.setPen(kEdge);
    // The edge is drawn one pixel in on the right and bottom so it falls inside the widget.
    painter.drawRect(rect().adjusted(0, 0, -1, -1));
    if (placed_ == Place::BesideRows)
        PaintBesideRows(painter);
    else if (placed_ == Place::InPlot)
        PaintInPlot(painter);
}

void StatisticsTable::PaintCells(QPainter& painter, const QStringList& cells, int y, int height, bool withTag,
                                 const QString& tag)
{
    std::size_t column = 0;
    if (withTag) {
        // In the inset the first column holds the tag, left-aligned; the figures after it are
        // right-aligned.
        painter.drawText(QRect(lefts_[0], y, widths_[0], height), Qt::AlignLeft | Qt::AlignVCenter, tag);
        column = 1;
    }
    // Stops at whichever runs out first, columns or cells, so cells beyond the last column are not
    // drawn.
    for (int c = 0; column < lefts_.size() && c < cells.size(); ++c, ++column)
        painter.drawText(QRect(lefts_[column], y, widths_[column], height), Qt::AlignRight | Qt::AlignVCenter,
                         cells[c]);
}

void StatisticsTable::PaintBesideRows(QPainter& painter)
{
    // Frame positions are in the owner's pixels; subtracting the widget's top turns them into the
    // widget's own.
    const int top = geometry().top();
    const int pad = StatisticsPlacement::kPadding;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(kText);
    // The title takes the space from the widget's top down to the headings line, or zero height if
    // the headings are at or above that top.
    const int titleHeight = std::max(frame_.headingTop - top, 0);
    painter.drawText(QRect(pad, 0, width() - 2 * pad, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title_);
    painter.setFont(font());
    painter.setPen(kHeadingText);
    PaintCells(painter, headings_, frame_.headingTop - top, frame_.lineHeight, false, QString());
    painter.setPen(kText);
    for (int slot = 0; slot < kRows; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        // A row of zero height is not shown, so its figures are skipped.
        if (frame_.rowHeight[s] > 0)
            PaintCells(painter, cells_[s], frame_.rowTop[s] - top, frame_.rowHeight[s], false, QString());
    }
}

void StatisticsTable::PaintInPlot(QPainter& painter)
{
    const int pad = StatisticsPlacement::kPadding;
    // The same line height Fit used to size the inset, so the lines fill it exactly.
    const int line = QFontMetrics(font()).height() + 2;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(kText);
    painter.drawText(QRect(pad, pad, width() - 2 * pad, line), Qt::AlignLeft | Qt::AlignVCenter, title_);
    painter.setFont(font());
    painter.setPen(kHeadingText);
    PaintCells(painter, headings_, pad + line, line, true, kTagHeading);
    painter.setPen(kText);
    int y = pad + 2 * line;
    for (int slot = 0; slot < kRows; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        // Empty slots are skipped, matching the row count Fit used.
        if (cells_[s].isEmpty())
            continue;
        PaintCells(painter, cells_[s], y, line, true, tags_[s]);
        y += line;
    }
}

} // namespace quorvel
