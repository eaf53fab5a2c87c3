/*
 * Checks EmptyRowsFill::Apply, which lengthens the chart into the tag rows left unused when fewer
 * than four tags show, and returns that gain in twips. Each sheet starts from the design sizes of
 * the real children and goes through LayoutRules::Place and SizeRows. A copy is then filled by
 * Apply, sized again and compared with the ruled one.
 */
#include "display/ControlChildren.h"
#include "display/ControlLayout.h"
#include "display/EmptyRowsFill.h"
#include "display/LayoutRules.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

bool Overlap(const TwipRect& a, const TwipRect& b)
{
    // Each comparison is strict, so rectangles that only share an edge do not overlap.
    return a.left < b.Right() && b.left < a.Right() && a.top < b.Bottom() && b.top < a.Bottom();
}

// Sizes in twips at 96 dpi (15 twips a pixel), on the design sizes of the real children.
class EmptyRows : public ::testing::Test {
protected:
    LayoutSheet Ruled(int widthPx, int heightPx, const LayoutOptions& options)
    {
        LayoutSheet sheet = design;
        // SizeRows runs after Place here, just as it runs after Apply in the tests.
        LayoutRules::Place(sheet, widthPx * 15, heightPx * 15, options);
        LayoutRules::SizeRows(sheet, options);
        return sheet;
    }
    QWidget owner;
    ControlChildren children{&owner};
    // Declared after children, so the temporary ControlLayout reads children already made; every
    // sheet copies design and never changes it.
    LayoutSheet design = ControlLayout(children, owner).Sheet();
};

TEST_F(EmptyRows, TheChartReachesIntoTheEmptyRowsWithoutRunningIntoTheBottomBlock)
{
    struct Case {
        int numTags;
        bool ptDescVisible;
        bool timebaseVisible;
    };
    // Only one to three tags: with four, every row is used and Apply gains nothing, as the next
    // test checks.
    const Case cases[] = {{1, true, true}, {2, true, true}, {3, true, true}, {1, false, false}, {3, false, true}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.numTags);
        const LayoutOptions options{k.numTags, k.ptDescVisible, k.timebaseVisible};
        constexpr int kWidth = 1000;
        constexpr int kHeight = 600;
        const LayoutSheet ruled = Ruled(kWidth, kHeight, options);
        LayoutSheet filled = ruled;
        const int drop = EmptyRowsFill::Apply(filled, kHeight * 15, options);
        // Rows are sized again after the fill, matching how Ruled finished the ruled sheet.
        LayoutRules::SizeRows(filled, options);

        // It gains room, never more than the empty rows held.
        const int pitch = ruled.txtTag[1].top - ruled.txtTag[0].top;
        EXPECT_GT(drop, 0);
        EXPECT_LE(drop, (4 - k.numTags) * pitch);
        EXPECT_EQ(filled.flpGrf.height, ruled.flpGrf.height + drop);
        EXPECT_EQ(filled.flpGrf.top, ruled.flpGrf.top);

        // The block under the chart keeps its shape: each part moves down by the same amount.
        for (const auto& [after, before] : {std::pair{&filled.txtStartTime, &ruled.txtStartTime},
                                            {&filled.txtCursor, &ruled.txtCursor},
                                            {&filled.cmbHistWindow, &ruled.cmbHistWindow},
                                            {&filled.txtTag[0], &ruled.txtTag[0]},
                                            {&filled.txtValue[k.numTags - 1], &ruled.txtValue[k.numTags - 1]},
                                            {&filled.shapeLegend, &ruled.shapeLegend},
                                            {&filled.fraAxisRight, &ruled.fraAxisRight}})
            EXPECT_EQ(after->top, before->top + drop);
        EXPECT_EQ(filled.shapeLegend.height, ruled.shapeLegend.height);

        // Nothing runs into the navigation frame, which stays, nor leaves the control.
        EXPECT_EQ(filled.fraNav, ruled.fraNav);
        EXPECT_LE(filled.flpGrf.Bottom(), filled.fraNav.top);
        EXPECT_FALSE(Overlap(filled.txtEndTime, filled.fraNav));
        EXPECT_FALSE(Overlap(filled.txtEndTime, filled.txtStartTime));
        EXPECT_FALSE(Overlap(filled.txtTag[k.numTags - 1], filled.fraNav));
        EXPECT_LE(filled.txtTag[k.numTags - 1].Bottom(), kHeight * 15);
        if (k.timebaseVisible) {
            EXPECT_LE(filled.txtZoomWindow.Bottom(), kHeight * 15);
        }
    }
}

TEST_F(EmptyRows, WithEveryRowInUseOrNoRoomTheSheetStaysAsTheRulesPlacedIt)
{
    const LayoutOptions four{4, true, true};
    LayoutSheet sheet = Ruled(1000, 600, four);
    const LayoutSheet ruled = sheet;
    // All four rows are in use, so Apply returns 0 and changes nothing.
    EXPECT_EQ(EmptyRowsFill::Apply(sheet, 600 * 15, four), 0);
    EXPECT_EQ(sheet, ruled);

    // A control so short that the chart already ends under the navigation frame's top gains nothing.
    const LayoutOptions one{1, true, true};
    LayoutSheet squeezed = Ruled(1000, 600, one);
    // Putting the navigation frame's top on the chart's bottom leaves no room between them to
    // fill.
    squeezed.fraNav.top = squeezed.flpGrf.Bottom();
    const LayoutSheet before = squeezed;
    EXPECT_EQ(EmptyRowsFill::Apply(squeezed, 600 * 15, one), 0);
    EXPECT_EQ(squeezed, before);
}

} // namespace
} // namespace quorvel
