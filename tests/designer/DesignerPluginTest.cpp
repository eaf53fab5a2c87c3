#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDomDocument>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QTest>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>
#include <QAction>
#include <gtest/gtest.h>

#include <memory>

namespace {

// Designer's core as far as a widget plugin sees it: one that has an extension manager, which Designer's
// own core sets up for itself.
class DesignerCore : public QDesignerFormEditorInterface {
public:
    DesignerCore() { setExtensionManager(new QExtensionManager(this)); }
};

// The plugin is loaded as Designer loads it, from the built file, and reached only through Designer's
// interfaces and the control's meta-object surface: the plugin carries its own copy of the control's
// code, so nothing here links the control.
class DesignerPlugin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        loader = new QPluginLoader(QStringLiteral(QUORVEL_DESIGNER_PLUGIN));
        ASSERT_TRUE(loader->load()) << loader->errorString().toStdString();
        // One Designer core for the run, as Designer has: the plugin registers its extensions with it once.
        core = std::make_unique<DesignerCore>();
        if (auto* widgets = qobject_cast<QDesignerCustomWidgetInterface*>(loader->instance()))
            widgets->initialize(core.get());
    }
    // Designer never unloads a widget plugin while it runs; neither does the test.
    static void TearDownTestSuite()
    {
        core.reset();
        delete loader;
    }

    void SetUp() override
    {
        plugin = qobject_cast<QDesignerCustomWidgetInterface*>(loader->instance());
        ASSERT_NE(plugin, nullptr);
    }
    void TearDown() override
    {
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (qobject_cast<QDialog*>(top))
                delete top;
        }
    }

    static QDialog* OpenPage(QWidget* control)
    {
        // The task-menu extension is registered per Designer core, as Designer asks for it.
        auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), control);
        if (!menu)
            return nullptr;
        const QList<QAction*> actions = menu->taskActions();
        QAction* properties = nullptr;
        for (QAction* action : actions) {
            if (action->text() == QString::fromUtf8("Properties…"))
                properties = action;
        }
        if (!properties || menu->preferredEditAction() != properties)
            return nullptr;
        properties->trigger();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "PropertyPageDialog" && top->isVisible())
                return qobject_cast<QDialog*>(top);
        }
        return nullptr;
    }

    static QPluginLoader* loader;
    static std::unique_ptr<QDesignerFormEditorInterface> core;
    QDesignerCustomWidgetInterface* plugin = nullptr;
};

QPluginLoader* DesignerPlugin::loader = nullptr;
std::unique_ptr<QDesignerFormEditorInterface> DesignerPlugin::core;

TEST_F(DesignerPlugin, OffersTheControlInTheWidgetBox)
{
    EXPECT_EQ(plugin->name(), "quorvel::GraphOCX");
    EXPECT_EQ(plugin->includeFile(), "control/GraphOCX.h");
    EXPECT_FALSE(plugin->isContainer());
    EXPECT_TRUE(plugin->isInitialized());
    // The form snippet Designer drops names the same class.
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(plugin->domXml()));
    const QDomElement widget = dom.documentElement().firstChildElement("widget");
    EXPECT_EQ(widget.attribute("class"), plugin->name());
}

TEST_F(DesignerPlugin, CreatesAWorkingControl)
{
    std::unique_ptr<QWidget> control(plugin->createWidget(nullptr));
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), "quorvel::GraphOCX");
    // Its properties at their defaults, editable by name as Designer's property editor edits them.
    EXPECT_EQ(control->property("PhdHostName").toString(), "phdsrv01");
    EXPECT_EQ(control->property("GraphFrameColour").toInt(), 0x808080);
    // The plugin points the control at the history-window list of this build.
    EXPECT_EQ(control->property("HistoryWindow").toString(), "30m");
    EXPECT_TRUE(control->setProperty("NumTags", 3));
    EXPECT_EQ(control->property("NumTags").toInt(), 3);
    EXPECT_TRUE(control->setProperty("GridVisible", true));
    EXPECT_TRUE(control->property("GridVisible").toBool());
    // Designed, not running: no historian logon is attempted.
    auto* connectTimer = control->findChild<QObject*>("tmrPHDConnect");
    ASSERT_NE(connectTimer, nullptr);
    EXPECT_FALSE(connectTimer->property("active").toBool());
    control->resize(640, 360);
    control->show();
    QApplication::processEvents();
    EXPECT_FALSE(control->grab().isNull());
}

TEST_F(DesignerPlugin, TaskMenuOpensThePropertyPageOnTheControl)
{
    std::unique_ptr<QWidget> control(plugin->createWidget(nullptr));
    control->setProperty("PhdHostName", "phd-west");
    QDialog* dialog = OpenPage(control.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Properties");
    auto* host = dialog->findChild<QLineEdit*>("txtPhdHostName");
    ASSERT_NE(host, nullptr);
    EXPECT_EQ(host->text(), "phd-west");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtFrameColour")->text(), "8421504");

    host->selectAll();
    QTest::keyClicks(host, "phd-east");
    // Space ticks a check box as a click on its box does (a click in the middle of a wide one misses).
    QTest::keyClick(dialog->findChild<QCheckBox*>("chkGrid"), Qt::Key_Space);
    QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(control->property("PhdHostName").toString(), "phd-east");
    EXPECT_TRUE(control->property("GridVisible").toBool());
}

TEST_F(DesignerPlugin, OtherWidgetsGetNoTaskMenuFromIt)
{
    QLineEdit other;
    EXPECT_EQ(qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), &other), nullptr);
}

} // namespace
