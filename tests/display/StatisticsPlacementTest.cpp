#include "display/StatisticsPlacement.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// The rows end at x 780; the band runs from y 600 to 715 in a control 1280 wide.
constexpr int kRowsRight = 780;
constexpr int kTop = 600;
constexpr int kBottom = 715;
constexpr int kWidth = 1280;
constexpr int kGap = StatisticsPlacement::kGap;

TEST(StatisticsPlacement, TheRoomRunsFromBesideTheRowsToTheFirstChildInTheBand)
{
    const QRect nav(1084, 632, 190, 85);
    const QRect endDate(1172, 596, 100, 20);
    const QRect windowList(7, 636, 110, 20);  // left of the rows: never in the way
    const QRect chart(0, 24, 1280, 566);      // above the band
    const QRect room = StatisticsPlacement::Room({nav, endDate, windowList, chart}, kRowsRight, kWidth, kTop, kBottom);
    EXPECT_EQ(room, QRect(kRowsRight + kGap, kTop, nav.left() - kGap - (kRowsRight + kGap), kBottom - kTop));

    // Nothing in the band: up to the control's edge. A picker opened over the room leaves none.
    EXPECT_EQ(StatisticsPlacement::Room({chart}, kRowsRight, kWidth, kTop, kBottom).right(), kWidth - 1);
    EXPECT_TRUE(StatisticsPlacement::Room({nav, QRect(700, 650, 200, 40)}, kRowsRight, kWidth, kTop, kBottom).isEmpty());
    // A small control: the navigation frame starts right beside the rows.
    EXPECT_TRUE(StatisticsPlacement::Room({QRect(kRowsRight + kGap, 640, 190, 80)}, kRowsRight, kWidth, kTop, kBottom)
                    .isEmpty());
    // A child touching the band's lower edge from below is not in it.
    EXPECT_EQ(StatisticsPlacement::Room({QRect(900, kBottom, 50, 20)}, kRowsRight, kWidth, kTop, kBottom).right(),
              kWidth - 1);
}

TEST(StatisticsPlacement, ColumnsSitSideBySideOrNotAtAll)
{
    const std::vector<int> widths{30, 40, 50};
    const int needed = 2 * StatisticsPlacement::kPadding + 120 + 2 * StatisticsPlacement::kColumnGap;
    EXPECT_EQ(StatisticsPlacement::Width(widths), needed);
    const std::optional<std::vector<int>> lefts = StatisticsPlacement::Columns(widths, needed);
    ASSERT_TRUE(lefts);
    const int p = StatisticsPlacement::kPadding;
    const int g = StatisticsPlacement::kColumnGap;
    EXPECT_EQ(*lefts, (std::vector<int>{p, p + 30 + g, p + 70 + 2 * g}));
    EXPECT_FALSE(StatisticsPlacement::Columns(widths, needed - 1));
    EXPECT_FALSE(StatisticsPlacement::Columns({}, 500));
}

TEST(StatisticsPlacement, WithoutRoomBesideTheRowsAnInsetInThePlotsLowerLeftCornerIfItLeavesThePlotReadable)
{
    const QRect plot(40, 30, 700, 300);
    const int m = StatisticsPlacement::kInsetMargin;
    const std::optional<QRect> inset = StatisticsPlacement::Inset(plot, QSize(300, 100));
    ASSERT_TRUE(inset);
    EXPECT_EQ(*inset, QRect(plot.left() + m, plot.top() + plot.height() - m - 100, 300, 100));
    EXPECT_TRUE(plot.contains(*inset));
    // Wider than the plot, or more than half its height: not shown.
    EXPECT_FALSE(StatisticsPlacement::Inset(plot, QSize(700 - 2 * m + 1, 100)));
    EXPECT_TRUE(StatisticsPlacement::Inset(plot, QSize(700 - 2 * m, 100)));
    EXPECT_FALSE(StatisticsPlacement::Inset(plot, QSize(300, 150 - m + 1)));
    EXPECT_TRUE(StatisticsPlacement::Inset(plot, QSize(300, 150 - m)));
}

} // namespace
