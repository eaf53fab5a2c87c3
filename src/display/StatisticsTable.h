#pragma once

#include "common/TagSlots.h"

#include <QRect>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

namespace quorvel {

// The small table of statistics. Where there is room it sits beside the tag rows: a title line naming the
// stretch and its length, a line of column headings level with the rows' headings, and each tag's figures
// level with that tag's row, so the row itself names the tag. It takes only the free stretch right of the
// rows (StatisticsPlacement) and never covers a neighbour. Too narrow for that, it becomes an inset in the
// plot's lower left corner with a column naming the tags, and where even that would hide too much of the
// plot it is not shown.
class StatisticsTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = kTagSlots;
    enum class Place { Hidden, BesideRows, InPlot };

    // Where things are, in the owner's pixels: the free room beside the rows, the headings' line, each
    // slot's row (a height of 0 for a row not shown) and the plot area for the inset.
    struct Frame {
        QRect room;
        int headingTop = 0;
        int lineHeight = 0;
        std::array<int, kRows> rowTop{};
        std::array<int, kRows> rowHeight{};
        QRect plot;
    };

    explicit StatisticsTable(QWidget& owner);

    // The figures to show; `cells` per slot, empty for a slot without a tag, and the tags' names for the
    // inset.
    void ShowSheet(const QString& title, const QStringList& headings, const std::array<QStringList, kRows>& cells,
                   const std::array<QString, kRows>& tags);
    // Nothing to describe: the table goes.
    void Clear();
    bool HasSheet() const { return hasSheet_; }
    // Follows the rows and the plot; shown only with a sheet and room for it.
    void Locate(const Frame& frame);
    Place Placed() const { return placed_; }

    const QString& Title() const { return title_; }
    const QStringList& Headings() const { return headings_; }
    const std::array<QStringList, kRows>& Cells() const { return cells_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();
    std::vector<int> ColumnWidths(bool withTags) const;
    void PaintBesideRows(QPainter& painter);
    void PaintInPlot(QPainter& painter);
    void PaintCells(QPainter& painter, const QStringList& cells, int y, int height, bool withTag,
                    const QString& tag);

    QString title_;
    QStringList headings_;
    std::array<QStringList, kRows> cells_;
    std::array<QString, kRows> tags_;
    bool hasSheet_ = false;
    Frame frame_;
    Place placed_ = Place::Hidden;
    std::vector<int> widths_;
    std::vector<int> lefts_;
};

} // namespace quorvel
