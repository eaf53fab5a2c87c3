/*
 * Tests the in-place editing panels of a control that is shown and has read its properties from an
 * empty bag. A click on a tag row opens fraTagEdit over that row, and OK raises TagSelected with
 * the typed name in upper case and the chosen parameter. An empty name clears the slot and raises
 * TagDeleted instead. A click on a limit box opens fraValueEdit, which stores a number only if it
 * keeps low below high. Helpers drive real clicks and keystrokes through QTest, and widgets are
 * found by object name, whose suffix is the 0-based row.
 */
#include "ChartMouse.h"
#include "ControlFixture.h"

#include "control/MemoryPropertyBag.h"
#include "tags/TagDef.h"

#include <QComboBox>
#include <QGroupBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QTest>

using namespace quorvel;

namespace {

// Three tags on a control read from an empty property bag (so the parameter list holds PV, SP and OP),
// with FIC101.PV 0..200 shown with one decimal.
class Editing : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        control->show();
        control->SetAmbientUserMode(false);
        MemoryPropertyBag bag;
        // Every property starts at its default, and the parameter combo is filled with PV, SP and
        // OP.
        control->UserControl_ReadProperties(bag);
        Connect();
        control->SetNumTags(3);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("TI205.PV"));
        control->SetTagParameter(3, QStringLiteral("LIC7.PV"));
        control->DefineTags();
        // One decimal on slot 1 makes its limits read "0.0" and "200.0".
        control->SetNumDecimals(1, 1);
        control->SetPVEUHI(1, 200.0f);
    }
    QLineEdit* Box(const char* name) { return Child<QLineEdit>(name); }
    void ClickChild(const char* name) { QTest::mouseClick(Child<QWidget>(name), Qt::LeftButton); }
    // Opens a row's tag panel with a real click, types a name and presses OK.
    void TypeTag(const char* row, const char* typed)
    {
        // A row name such as "txtTag_1" is row 1, which is slot 2.
        ClickChild(row);
        // The panel opens holding the row's current tag name, so it is cleared before typing.
        Box("txtTagEdit")->clear();
        QTest::keyClicks(Box("txtTagEdit"), QString::fromLatin1(typed));
        ClickChild("cmdTagEditOK");
    }
    void TypeLimit(const char* box, const char* typed)
    {
        ClickChild(box);
        Box("txtValueEdit")->clear();
        QTest::keyClicks(Box("txtValueEdit"), QString::fromLatin1(typed));
        ClickChild("cmdValueEditOK");
    }
    // isVisible needs every ancestor shown, which the show() in SetUp provides.
    bool Shown(const char* name) { return Child<QWidget>(name)->isVisible(); }
};

TEST_F(Editing, TheTagPanelOpensOverTheRowAndRaisesTheTypedTagUpperCased)
{
    QSignalSpy selected(control.get(), &GraphOCX::TagSelected);
    QSignalSpy deleted(control.get(), &GraphOCX::TagDeleted);
    ClickChild("txtTag_1");
    ASSERT_TRUE(Shown("fraTagEdit"));
    // The title counts slots from 1.
    EXPECT_EQ(Child<QGroupBox>("fraTagEdit")->title(), "Tag 2");
    // The box holds the tag without its ".PV" parameter suffix.
    EXPECT_EQ(Box("txtTagEdit")->text(), "TI205");
    // The edit box's origin, mapped into the control, lands on the row's description box.
    EXPECT_EQ(Box("txtTagEdit")->mapTo(control.get(), QPoint()), Box("txtPtDesc_1")->pos());
    EXPECT_EQ(Child<QComboBox>("cmbParameter")->currentText(), "PV");

    Box("txtTagEdit")->clear();
    QTest::keyClicks(Box("txtTagEdit"), QStringLiteral("lic7"));
    // Index 1 of PV, SP and OP is SP.
    Child<QComboBox>("cmbParameter")->setCurrentIndex(1);
    ClickChild("cmdTagEditOK");
    ASSERT_EQ(selected.count(), 1);
    // TagSelected carries the 1-based slot, the upper-cased name and the parameter text.
    EXPECT_EQ(selected[0][0].toInt(), 2);
    EXPECT_EQ(selected[0][1].toString(), "LIC7");
    EXPECT_EQ(selected[0][2].toString(), "SP");
    EXPECT_EQ(deleted.count(), 0);
    EXPECT_FALSE(Shown("fraTagEdit"));
    // Closing the panel empties its box, so the next opening starts fresh.
    EXPECT_TRUE(Box("txtTagEdit")->text().isEmpty());
    // The control does not rename the tag: the host defines what it was asked for.
    EXPECT_EQ(control->TagParameter(2), "TI205.PV");

    // Cancel closes without a word.
    ClickChild("txtTag_0");
    ClickChild("cmdTagEditCancel");
    EXPECT_FALSE(Shown("fraTagEdit"));
    EXPECT_TRUE(Box("txtTagEdit")->text().isEmpty());
    EXPECT_EQ(selected.count(), 1);
    EXPECT_EQ(deleted.count(), 0);
}

TEST_F(Editing, AnEmptyNameClearsTheSlotAndRaisesTagDeleted)
{
    QSignalSpy deleted(control.get(), &GraphOCX::TagDeleted);
    QSignalSpy selected(control.get(), &GraphOCX::TagSelected);
    TypeTag("txtTag_2", "");
    ASSERT_EQ(deleted.count(), 1);
    // The cleared row is slot 3.
    EXPECT_EQ(deleted[0][0].toInt(), 3);
    EXPECT_EQ(selected.count(), 0);
    EXPECT_FALSE(control->Point(3)->property("IsValidTag").toBool());
    EXPECT_TRUE(Box("txtTag_2")->text().isEmpty());
    // The slot's limit boxes are emptied along with its name.
    EXPECT_TRUE(Box("txtEUHI_2")->text().isEmpty());
    EXPECT_EQ(control->ValidTagCount(), 2);
    EXPECT_FALSE(Child<QRadioButton>("optPoint_2")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("optAxisRight_2")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("optPoint_1")->isEnabled());
}

TEST_F(Editing, ClearingTheTagOnBothAxesMovesTheLeftToTheFirstValidSlotAndTheRightToTheLast)
{
    // Row 1 (TI205) is put on both axes before its name is cleared.
    Child<QRadioButton>("optPoint_1")->click();
    Child<QRadioButton>("optAxisRight_1")->click();
    ASSERT_EQ(control->SelectedTag(), 1);
    ASSERT_EQ(control->RightAxisTag(), 1);
    TypeTag("txtTag_1", "");
    EXPECT_EQ(control->SelectedTag(), 0);
    EXPECT_EQ(control->RightAxisTag(), 2);
    EXPECT_TRUE(Child<QRadioButton>("optPoint_0")->isChecked());
    EXPECT_TRUE(Child<QRadioButton>("optAxisRight_2")->isChecked());
    // The left axis now shows the first tag's range.
    EXPECT_DOUBLE_EQ(control->Chart().Model().Axis(1).maximum, 200);

    // Clearing the left axis's tag again moves it to the one tag left; clearing that one as well finds
    // no other slot for either axis, and no tag is valid.
    TypeTag("txtTag_0", "");
    // Row 2 is the only valid tag left, so the left axis takes it.
    EXPECT_EQ(control->SelectedTag(), 2);
    TypeTag("txtTag_2", "");
    EXPECT_EQ(control->ValidTagCount(), 0);
    // With no valid tag at all, both axes stay where they were.
    EXPECT_EQ(control->SelectedTag(), 2);
    EXPECT_EQ(control->RightAxisTag(), 2);
}

TEST_F(Editing, ALimitIsStoredOnlyWhenItIsANumberThatKeepsTheRangeTheRightWayRound)
{
    ClickChild("txtEULO_0");
    ASSERT_TRUE(Shown("fraValueEdit"));
    // The title gives the limit's name and its 1-based slot.
    EXPECT_EQ(Child<QGroupBox>("fraValueEdit")->title(), "PVEULO 1");
    EXPECT_EQ(Box("txtValueEdit")->text(), "0.0");
    ClickChild("cmdValueEditCancel");
    EXPECT_FALSE(Shown("fraValueEdit"));

    // 200 equals the high limit, so low must be strictly below high. 250 is above it, and the rest
    // are not finite numbers.
    for (const char* refused : {"200", "250", "abc", "inf", ""}) {
        TypeLimit("txtEULO_0", refused);
        EXPECT_TRUE(Shown("fraValueEdit")) << refused;
        // A refused entry puts the stored limit back in the box and leaves the panel open, so
        // Cancel is needed before the next try.
        EXPECT_EQ(Box("txtValueEdit")->text(), "0.0") << refused;
        EXPECT_FLOAT_EQ(control->PVEULO(1), 0.0f) << refused;
        ClickChild("cmdValueEditCancel");
    }
    // A high limit of 0 equals the low limit and is refused the same way.
    TypeLimit("txtEUHI_0", "0");
    EXPECT_TRUE(Shown("fraValueEdit"));
    EXPECT_EQ(Box("txtValueEdit")->text(), "200.0");
    ClickChild("cmdValueEditCancel");

    TypeLimit("txtEULO_0", "20");
    EXPECT_FALSE(Shown("fraValueEdit"));
    EXPECT_FLOAT_EQ(control->PVEULO(1), 20.0f);
    EXPECT_EQ(Box("txtEULO_0")->text(), "20.0");
    // Slot 1 is on the left axis, so the axis minimum follows the new low limit.
    EXPECT_DOUBLE_EQ(control->Chart().Model().Axis(1).minimum, 20);
}

TEST_F(Editing, OkOnTheLimitAsShownKeepsTheUnroundedLimit)
{
    // With zero decimals, 99.6 is shown rounded to "100".
    control->SetNumDecimals(2, 0);
    control->SetPVEUHI(2, 99.6f);
    ASSERT_EQ(Box("txtEUHI_1")->text(), "100");
    ClickChild("txtEUHI_1");
    // OK with the text untouched keeps 99.6 and does not store the shown "100".
    ClickChild("cmdValueEditOK");
    EXPECT_FALSE(Shown("fraValueEdit"));
    EXPECT_FLOAT_EQ(control->PVEUHI(2), 99.6f);
}

TEST_F(Editing, AnInvalidTagsOrALockedLimitOpensNoPanel)
{
    // Slot 2 is row 1. Its limit box opens nothing once the tag is deleted.
    control->DeleteTag(2);
    ClickChild("txtEUHI_1");
    EXPECT_FALSE(Shown("fraValueEdit"));

    // Zoomed: the range boxes are locked.
    for (int s = 1; s <= 120; ++s) {
        // 120 one-second samples give the chart a span of time to zoom into.
        control->PutValues(std::vector<float>{1.0f * s, 0.0f, 2.0f});
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    ChartMouse mouse(control->Chart());
    // A box dragged inside the plot in twips, 600 in from the top and the bottom, which zooms the
    // chart.
    mouse.Drag(mouse.Left() + 900, mouse.Top() + 600, mouse.Left() + 3000, mouse.Bottom() - 600);
    ASSERT_TRUE(control->IsZoomed());
    ClickChild("txtEULO_0");
    EXPECT_FALSE(Shown("fraValueEdit"));
    // Calling the handler directly opens nothing either, so the lock does not depend on the widget
    // ignoring the click.
    control->txtEULO_Click(0);
    EXPECT_FALSE(Shown("fraValueEdit"));
}

TEST_F(Editing, TheTagPanelCopesWithAnEmptyParameterList)
{
    // With no items left, the combo's current text is empty.
    Child<QComboBox>("cmbParameter")->clear();
    QSignalSpy selected(control.get(), &GraphOCX::TagSelected);
    TypeTag("txtTag_0", "fic102");
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][1].toString(), "FIC102");
    // The parameter is raised as an empty string.
    EXPECT_EQ(selected[0][2].toString(), "");
}

} // namespace
