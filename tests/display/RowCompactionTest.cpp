#include "display/ControlChildren.h"
#include "display/ControlLayout.h"
#include "display/LayoutRules.h"
#include "display/RowCompaction.h"

#include <QWidget>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

// Sizes in twips at 96 dpi (15 twips a pixel), on the design sizes of the real children.
TEST(RowCompaction, LeavesTheRulesPlacementAloneWhereTheRowsFitAndCutsInOrderWhereTheyDoNot)
{
    QWidget owner;
    ControlChildren children(&owner);
    const LayoutSheet design = ControlLayout(children, owner).Sheet();
    struct Case {
        int widthPx, heightPx;
        bool ptDescVisible;
        RowCut cut;
        bool clear;
    };
    const Case cases[] = {
        {1280, 720, true, RowCut::None, true},
        {1000, 600, true, RowCut::None, true},
        {1000, 600, false, RowCut::None, true},
        {800, 500, true, RowCut::Ranges, true},
        {640, 400, true, RowCut::Units, true},
        // Narrower still: the last cut stands, though it is not enough.
        {440, 400, true, RowCut::Units, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.widthPx) + "x" + std::to_string(k.heightPx));
        const LayoutOptions options{4, k.ptDescVisible, true};
        LayoutSheet ruled = design;
        LayoutRules::Place(ruled, k.widthPx * 15, k.heightPx * 15, options);
        LayoutSheet compacted = design;
        EXPECT_EQ(RowCompaction::Place(compacted, k.widthPx * 15, k.heightPx * 15, options), k.cut);
        EXPECT_EQ(RowCompaction::Clear(compacted), k.clear);
        if (k.cut == RowCut::None) {
            EXPECT_EQ(compacted, ruled);
            continue;
        }
        // A cut lays the rows out as without descriptions; only the axis choosers close up behind it.
        LayoutSheet withoutDescriptions = design;
        LayoutRules::Place(withoutDescriptions, k.widthPx * 15, k.heightPx * 15, {4, false, true});
        withoutDescriptions.fraAxisRight.left = compacted.fraAxisRight.left;
        EXPECT_EQ(compacted, withoutDescriptions);
        const TwipRect& last = k.cut == RowCut::Units ? compacted.txtValue[0] : compacted.txtEu[0];
        EXPECT_GT(compacted.fraAxisRight.left, last.Right());
    }
}

} // namespace
} // namespace quorvel
