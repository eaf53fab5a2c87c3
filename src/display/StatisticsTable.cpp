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

} // namespace

StatisticsTable::StatisticsTable(QWidget& owner) : QWidget(&owner)
{
    setObjectName(QStringLiteral("tblStatistics"));
    hide();
}

void StatisticsTable::ShowSheet(const QString& title, const QStringList& headings,
                                const std::array<QStringList, kRows>& cells)
{
    title_ = title;
    headings_ = headings;
    cells_ = cells;
    hasSheet_ = true;
    Fit();
    update();
}

void StatisticsTable::Clear()
{
    if (!hasSheet_)
        return;
    hasSheet_ = false;
    title_.clear();
    headings_.clear();
    cells_ = {};
    hide();
}

void StatisticsTable::Place(const Frame& frame)
{
    frame_ = frame;
    Fit();
}

void StatisticsTable::Fit()
{
    if (!hasSheet_) {
        hide();
        return;
    }
    const QFontMetrics metrics(font());
    widths_.assign(static_cast<std::size_t>(headings_.size()), 0);
    for (std::size_t c = 0; c < widths_.size(); ++c) {
        int w = metrics.horizontalAdvance(headings_[static_cast<int>(c)]);
        for (const QStringList& row : cells_)
            if (static_cast<int>(c) < row.size())
                w = std::max(w, metrics.horizontalAdvance(row[static_cast<int>(c)]));
        widths_[c] = w;
    }
    const int titleWidth = metrics.horizontalAdvance(title_) + 2 * StatisticsPlacement::kPadding;
    const std::optional<std::vector<int>> lefts = StatisticsPlacement::Columns(widths_, frame_.room.width());
    if (!lefts || titleWidth > frame_.room.width() || frame_.room.height() <= 0) {
        hide();
        return;
    }
    lefts_ = *lefts;
    const int width = std::max(StatisticsPlacement::Width(widths_), titleWidth);
    setGeometry(frame_.room.left(), frame_.room.top(), width, frame_.room.height());
    show();
    raise();
}

void StatisticsTable::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.fillRect(rect(), kPlate);
    painter.setPen(kEdge);
    painter.drawRect(rect().adjusted(0, 0, -1, -1));

    const int top = geometry().top();
    const int pad = StatisticsPlacement::kPadding;
    QFont bold = font();
    bold.setBold(true);
    painter.setFont(bold);
    painter.setPen(kText);
    const int titleHeight = std::max(frame_.headingTop - top, 0);
    painter.drawText(QRect(pad, 0, width() - 2 * pad, titleHeight), Qt::AlignLeft | Qt::AlignVCenter, title_);
    painter.setFont(font());

    const auto drawLine = [&](const QStringList& cells, int y, int height) {
        for (std::size_t c = 0; c < lefts_.size() && static_cast<int>(c) < cells.size(); ++c)
            painter.drawText(QRect(lefts_[c], y, widths_[c], height), Qt::AlignRight | Qt::AlignVCenter,
                             cells[static_cast<int>(c)]);
    };
    painter.setPen(kHeadingText);
    drawLine(headings_, frame_.headingTop - top, frame_.lineHeight);
    painter.setPen(kText);
    for (int slot = 0; slot < kRows; ++slot) {
        const auto s = static_cast<std::size_t>(slot);
        if (frame_.rowHeight[s] > 0)
            drawLine(cells_[s], frame_.rowTop[s] - top, frame_.rowHeight[s]);
    }
}

} // namespace quorvel
