// The container's window: its menu opens the property page on the container's own control.
#include "TrendWindow.h"

#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "control/PropertyPageDialog.h"

#include <QApplication>
#include <QDialogButtonBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>

using namespace quorvel;

namespace {

// Each test gets a freshly shown window around a control sized 1280 by 720, with the clock pinned
// so any time the control shows is fixed.
class TrendWindowTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Pin(Date::FromParts(2026, 6, 10, 12, 0, 0));
        control = std::make_unique<GraphOCX>();
        control->UserControl_InitProperties();
        control->resize(1280, 720);
        window = std::make_unique<TrendWindow>(*control);
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // Any property page dialog still open is deleted before the window and the control, so
        // none outlives the control it was opened on.
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<PropertyPageDialog*>(top))
                delete top;
        }
        window.reset();
        control.reset();
        Clock::Unpin();
    }

    std::unique_ptr<GraphOCX> control;
    std::unique_ptr<TrendWindow> window;
};

TEST_F(TrendWindowTest, KeepsTheControlsSizeBelowTheMenuBar)
{
    // The menu bar's height is not taken from the control: as the central widget it keeps the
    // exact size set in SetUp.
    EXPECT_EQ(control->size(), QSize(1280, 720));
    EXPECT_EQ(window->centralWidget(), control.get());
}

TEST_F(TrendWindowTest, PropertiesInTheMenuOpensThePageOnTheControl)
{
    const QList<QAction*> menus = window->menuBar()->actions();
    ASSERT_FALSE(menus.isEmpty());
    QAction* properties = nullptr;
    for (QAction* menu : menus) {
        for (QAction* item : menu->menu()->actions()) {
            // Matched on the exact text, ellipsis character included, so an entry whose text gains
            // an accelerator ampersand would not be found here.
            if (item->text() == QString::fromUtf8("Properties…"))
                properties = item;
        }
    }
    ASSERT_NE(properties, nullptr);
    properties->trigger();
    auto* dialog = window->findChild<PropertyPageDialog*>();
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(dialog->isVisible());
    auto* numTags = dialog->findChild<QLineEdit*>("txtNumTags");
    // A freshly initialised control has one tag; selecting all before typing replaces that text,
    // so the field reads 4, which OK applies to the control's NumTags property.
    EXPECT_EQ(numTags->text(), "1");
    numTags->selectAll();
    QTest::keyClicks(numTags, "4");
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(control->property("NumTags").toInt(), 4);
}

// The window does not own the control: either may go first.
TEST_F(TrendWindowTest, LeavesTheControlAliveWhenItCloses)
{
    QPointer<GraphOCX> alive(control.get());
    window.reset();
    EXPECT_FALSE(alive.isNull());
    // The control was never reparented to the window, so resetting the window cannot delete it.
    EXPECT_EQ(control->parent(), nullptr);
}

} // namespace
