/*
 * Computes where the statistics table goes from plain rectangles and widths, with no state of its
 * own. Room finds the free stretch right of the rows, Width and Columns size and lay out the
 * columns, and Inset gives the plot's lower left corner as the fallback. StatisticsTable::Fit
 * tries Columns against the room first and turns to Inset when that fails.
 */
#include "display/StatisticsPlacement.h"

#include <algorithm>

namespace quorvel {

QRect StatisticsPlacement::Room(const std::vector<QRect>& obstacles, int rowsRight, int limitRight, int top,
                                int bottom)
{
    const int left = rowsRight + kGap;
    int right = limitRight;
    for (const QRect& o : obstacles) {
        // Obstacles outside the band are skipped; because bottom is exclusive, an obstacle whose
        // bottom edge is exactly at top does not count.
        if (o.isEmpty() || o.top() >= bottom || o.top() + o.height() <= top)
            continue;
        // Wholly left of the stretch: beside the rows, not in the way.
        if (o.left() + o.width() <= left)
            continue;
        // Each obstacle reaching past the left edge pulls the right end to kGap before it, so the
        // nearest one wins; e.g. rowsRight 100 and an obstacle at 180 give left 106 and right 174.
        right = std::min(right, o.left() - kGap);
    }
    // An obstacle that overlaps the left edge can push right to or below left; the result is then
    // an empty rect.
    if (right <= left)
        return {};
    return QRect(left, top, right - left, bottom - top);
}

int StatisticsPlacement::Width(const std::vector<int>& widths)
{
    // Padding on both sides, every width, and one kColumnGap between each pair of neighbours:
    // widths {40, 30} give 3+3 + 70 + 6 = 82.
    int width = 2 * kPadding;
    for (const int w : widths)
        width += w;
    if (!widths.empty())
        width += kColumnGap * static_cast<int>(widths.size() - 1);
    return width;
}

std::optional<std::vector<int>> StatisticsPlacement::Columns(const std::vector<int>& widths, int roomWidth)
{
    // Empty widths give nothing rather than a table that is only padding.
    if (widths.empty() || Width(widths) > roomWidth)
        return std::nullopt;
    std::vector<int> lefts;
    // Columns start after the left padding and step by width plus gap: widths {40, 30} give lefts
    // {3, 49}.
    int x = kPadding;
    for (const int w : widths) {
        lefts.push_back(x);
        x += w + kColumnGap;
    }
    return lefts;
}

std::optional<QRect> StatisticsPlacement::Inset(const QRect& plot, const QSize& table)
{
    // The table must fit the plot's width less both margins, and its height must not exceed half
    // the plot less one margin; e.g. a 200-pixel-high plot allows at most 92 pixels.
    if (table.width() > plot.width() - 2 * kInsetMargin ||
        table.height() > plot.height() * kInsetMaxHeightShare - kInsetMargin)
        return std::nullopt;
    // The left edge sits kInsetMargin in from the plot's left, and the bottom edge kInsetMargin
    // above the plot's bottom.
    return QRect(QPoint(plot.left() + kInsetMargin, plot.top() + plot.height() - kInsetMargin - table.height()),
                 table);
}

} // namespace quorvel
