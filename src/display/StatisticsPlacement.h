#pragma once

#include <QRect>
#include <optional>
#include <vector>

namespace quorvel {

// Where the statistics table goes: in the free stretch right of the tag rows, across the band from its
// title line down to the last row, stopping short of the first child that reaches into that band (the
// navigation frame, the end date, an open date picker). Pure geometry in the control's pixels, so it is
// tested without a window.
class StatisticsPlacement {
public:
    // Clear space kept from the rows on the left and from whatever stops the stretch on the right.
    static constexpr int kGap = 6;
    // Between two columns of figures.
    static constexpr int kColumnGap = 6;
    // Inside the table's edges.
    static constexpr int kPadding = 3;

    // The free stretch of the band top..bottom (bottom exclusive) that starts `kGap` right of `rowsRight`
    // and ends `kGap` before the nearest obstacle in the band, or at `limitRight`. Empty when nothing is free.
    static QRect Room(const std::vector<QRect>& obstacles, int rowsRight, int limitRight, int top, int bottom);

    // The left of each column, counted from the table's left edge, for columns of these widths; nothing when
    // they do not fit `roomWidth` together with the padding (the table is then hidden, not squeezed).
    static std::optional<std::vector<int>> Columns(const std::vector<int>& widths, int roomWidth);
    // The table's width for columns of these widths.
    static int Width(const std::vector<int>& widths);

    // Kept between an inset table and the plot's edges.
    static constexpr int kInsetMargin = 8;
    // An inset may take at most this share of the plot's height, so the traces stay readable beside it.
    static constexpr double kInsetMaxHeightShare = 0.5;
    // Without room beside the rows, the table sits in the plot's lower left corner, above the time axis
    // where the newest data (on the right) is not covered; nothing when it would take too much of the plot.
    static std::optional<QRect> Inset(const QRect& plot, const QSize& table);
};

} // namespace quorvel
