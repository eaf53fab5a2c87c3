#pragma once

#include "common/TagSlots.h"

#include <QRect>
#include <QStringList>
#include <QWidget>
#include <array>
#include <vector>

namespace quorvel {

// The small table of statistics beside the tag rows: a title line naming the stretch and its length, a
// line of column headings level with the rows' headings, and each tag's figures level with that tag's row,
// so the row itself names the tag. It takes only the free stretch right of the rows
// (StatisticsPlacement) and hides rather than squeeze its figures or cover a neighbour.
class StatisticsTable : public QWidget {
    Q_OBJECT
public:
    static constexpr int kRows = kTagSlots;

    // Where the rows are, in the owner's pixels: the free room, the headings' line and each slot's row
    // (a height of 0 for a row not shown).
    struct Frame {
        QRect room;
        int headingTop = 0;
        int lineHeight = 0;
        std::array<int, kRows> rowTop{};
        std::array<int, kRows> rowHeight{};
    };

    explicit StatisticsTable(QWidget& owner);

    // The figures to show; `cells` per slot, empty for a slot without a tag.
    void ShowSheet(const QString& title, const QStringList& headings, const std::array<QStringList, kRows>& cells);
    // Nothing to describe: the table goes.
    void Clear();
    bool HasSheet() const { return hasSheet_; }
    // Follows the rows; shown only with a sheet and room for it.
    void Place(const Frame& frame);

    const QString& Title() const { return title_; }
    const QStringList& Headings() const { return headings_; }
    const std::array<QStringList, kRows>& Cells() const { return cells_; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Fit();

    QString title_;
    QStringList headings_;
    std::array<QStringList, kRows> cells_;
    bool hasSheet_ = false;
    Frame frame_;
    std::vector<int> widths_;
    std::vector<int> lefts_;
};

} // namespace quorvel
