/*
 * Checks where the tag and value edit panels land over the control's rows. PanelPlacement is
 * tested first on bare twip rectangles. The fixture then builds the real children at 1280 by 720
 * pixels and opens TagPanel and ValuePanel on them, comparing positions in owner coordinates with
 * the title, text and visibility each panel leaves.
 */
#include "display/ControlChildren.h"
#include "display/ControlLayout.h"
#include "display/PanelPlacement.h"
#include "display/TagPanel.h"
#include "display/TwipGeometry.h"
#include "display/ValuePanel.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

constexpr LayoutOptions kAllRows{4, true, true};

TEST(PanelPlacement, TheEditBoxLiesOverTheTargetAndTheFrameStaysInsideTheWidth)
{
    const TwipRect frame{0, 0, 2000, 700};
    const TwipRect edit{100, 250, 1200, 330};
    const TwipRect target{5000, 3000, 900, 300};
    const TwipRect over = PanelPlacement::Over(frame, edit, target);
    // The frame keeps its size and shifts by the edit box's offset, 5000 - 100 = 4900 and 3000 -
    // 250 = 2750, so the edit box lands on the target's corner.
    EXPECT_EQ(over, (TwipRect{4900, 2750, 2000, 700}));

    struct Case {
        int left, controlWidth, placed;
    };
    // Moved left only when the frame would reach past the control's width.
    const Case cases[] = {{4900, 7000, 4900}, {4900, 6900, 4900}, {4900, 6899, 4899}, {4900, 5000, 3000}};
    for (const Case& c : cases) {
        TwipRect f = over;
        f.left = c.left;
        EXPECT_EQ(PanelPlacement::InsideWidth(f, c.controlWidth).left, c.placed) << c.controlWidth;
        EXPECT_EQ(PanelPlacement::InsideWidth(f, c.controlWidth).top, f.top);
    }
}

// The real children, laid out as the control lays them out.
class EditPanels : public ::testing::Test {
protected:
    // Members initialise in declaration order, so owner exists before children, layout and twips
    // take it, and the panels come after children.
    EditPanels() : children(&owner), layout(children, owner), twips(owner)
    {
        owner.resize(1280, 720);
        layout.Layout(kAllRows);
    }

    QWidget owner;
    ControlChildren children;
    ControlLayout layout;
    TwipGeometry twips;
    TagPanel tagPanel{children};
    ValuePanel valuePanel{children};
};

TEST_F(EditPanels, TheTagPanelOpensWithItsEditBoxExactlyOverTheRowsDescription)
{
    children.cmbParameter->addItems({QStringLiteral("PV"), QStringLiteral("SP")});
    // Choosing the second entry first shows that opening resets the choice.
    children.cmbParameter->setCurrentIndex(1);
    for (int slot = 0; slot < 4; ++slot) {
        tagPanel.OpenTagPanel(slot, QStringLiteral("Tag %1").arg(slot + 1), QStringLiteral("FIC101"));
        ASSERT_TRUE(children.fraTagEdit->isVisibleTo(&owner));
        EXPECT_EQ(children.fraTagEdit->title(), QStringLiteral("Tag %1").arg(slot + 1));
        const QPoint edit = children.txtTagEdit->mapTo(&owner, QPoint(0, 0));
        // The edit box, mapped into owner coordinates, must cover the row's description box in
        // every slot.
        EXPECT_EQ(edit, children.txtPtDesc[slot]->pos()) << slot;
        EXPECT_EQ(tagPanel.TagPanelText(), "FIC101");
        EXPECT_EQ(children.txtTagEdit->cursorPosition(), 0);
        // The parameter list starts at its first entry.
        EXPECT_EQ(tagPanel.TagPanelParameter(), "PV");
    }
    tagPanel.CloseTagPanel();
    EXPECT_FALSE(children.fraTagEdit->isVisibleTo(&owner));
    // Closing empties the edit box, so the next open starts blank.
    EXPECT_TRUE(children.txtTagEdit->text().isEmpty());
}

TEST_F(EditPanels, TheTagPanelCopesWithAnEmptyParameterList)
{
    children.cmbParameter->clear();
    tagPanel.OpenTagPanel(0, QStringLiteral("Tag 1"), QString());
    // With no entries the combo reports -1 and the parameter reads back empty.
    EXPECT_EQ(children.cmbParameter->currentIndex(), -1);
    EXPECT_TRUE(tagPanel.TagPanelParameter().isEmpty());
}

TEST_F(EditPanels, TheValuePanelOpensOverTheClickedLimitKeptInsideTheControl)
{
    valuePanel.OpenValuePanel(2, RangeLimit::Low, QStringLiteral("PVEULO 3"), QStringLiteral("12.5"));
    ASSERT_TRUE(children.fraValueEdit->isVisibleTo(&owner));
    EXPECT_EQ(children.fraValueEdit->title(), "PVEULO 3");
    EXPECT_EQ(valuePanel.ValuePanelText(), "12.5");
    EXPECT_EQ(children.txtValueEdit->mapTo(&owner, QPoint(0, 0)), children.txtEULO[2]->pos());

    // In a narrow control the high box lies near the right edge: the panel ends at the edge instead.
    owner.resize(760, 720);
    layout.Layout(kAllRows);
    const TwipRect box = twips.Read(*children.txtEUHI[0]);
    const TwipRect frame = twips.Read(*children.fraValueEdit);
    // Guards the case: if the frame still fitted beside the high box, the checks below would pass
    // without any clamping.
    ASSERT_LT(twips.ToTwipsX(owner.width()) - (box.left - 100), frame.width) << "the layout left room at the right";
    valuePanel.OpenValuePanel(0, RangeLimit::High, QStringLiteral("PVEUHI 1"), QStringLiteral("100"));
    // QRect::right is left + width - 1, so adding 1 puts the frame's end exactly on the control's
    // edge.
    EXPECT_EQ(children.fraValueEdit->geometry().right() + 1, owner.width());
    // Clamping moves the frame only sideways; the edit box keeps the high box's top.
    EXPECT_EQ(children.fraValueEdit->y() + children.txtValueEdit->y(), children.txtEUHI[0]->y());

    valuePanel.ShowValuePanelText(QStringLiteral("100.0"));
    EXPECT_EQ(children.txtValueEdit->text(), "100.0");
    valuePanel.CloseValuePanel();
    EXPECT_FALSE(children.fraValueEdit->isVisibleTo(&owner));
}

} // namespace
} // namespace quorvel
