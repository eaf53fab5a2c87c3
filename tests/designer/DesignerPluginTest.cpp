#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QDomDocument>
#include <QFileInfo>
#include <QLineEdit>
#include <QPluginLoader>
#include <QPushButton>
#include <QTest>
#include <QtDesigner/QDesignerComponents>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerFormWindowInterface>
#include <QtDesigner/QDesignerFormWindowManagerInterface>
#include <QtDesigner/QDesignerIntegration>
#include <QtDesigner/QDesignerPropertyEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QDesignerWidgetDataBaseInterface>
#include <QtDesigner/QExtensionManager>
#include <QtUiPlugin/QDesignerCustomWidgetInterface>
#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr const char* kClassName = "quorvel::GraphOCX";

// A form holding one trend control, as Designer saves it.
const char* const kForm = R"(<ui version="4.0">
 <class>Form</class>
 <widget class="QWidget" name="Form">
  <property name="geometry"><rect><x>0</x><y>0</y><width>800</width><height>500</height></rect></property>
  <widget class="quorvel::GraphOCX" name="graphOCX">
   <property name="geometry"><rect><x>0</x><y>0</y><width>640</width><height>360</height></rect></property>
  </widget>
 </widget>
</ui>
)";

// Qt Designer's own editing core, made by its components library as Designer makes it, finds the plugin
// in the build's designer/ folder. The test also loads the built file with QPluginLoader, as any host
// does; it is reached only through Designer's interfaces and the control's meta-object surface, since
// the plugin carries its own copy of the control's code.
class DesignerPlugin : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        const QString pluginFile = QStringLiteral(QUORVEL_DESIGNER_PLUGIN);
        QCoreApplication::addLibraryPath(QFileInfo(pluginFile).dir().absoluteFilePath(QStringLiteral("..")));
        QDesignerComponents::initializeResources();
        core = QDesignerComponents::createFormEditor(nullptr);
        QDesignerComponents::createTaskMenu(core, core);
        core->setPropertyEditor(QDesignerComponents::createPropertyEditor(core, nullptr));
        new QDesignerIntegration(core, core);
        QDesignerComponents::initializePlugins(core);

        loader = new QPluginLoader(pluginFile);
        ASSERT_TRUE(loader->load()) << loader->errorString().toStdString();
    }
    // Designer never unloads a widget plugin while it runs; neither does the test.
    static void TearDownTestSuite()
    {
        delete core->propertyEditor();
        delete core;
        core = nullptr;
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
            if (top->objectName() == "PropertyPageDialog")
                delete top;
        }
    }

    // What a right click on the control offers, "Properties…" first for a double click, triggered.
    static QDialog* OpenPage(QWidget* control)
    {
        auto* menu = qt_extension<QDesignerTaskMenuExtension*>(core->extensionManager(), control);
        if (!menu)
            return nullptr;
        QAction* properties = menu->preferredEditAction();
        if (!properties || properties->text() != QString::fromUtf8("Properties…") ||
            !menu->taskActions().contains(properties))
            return nullptr;
        properties->trigger();
        for (QWidget* top : QApplication::topLevelWidgets()) {
            if (top->objectName() == "PropertyPageDialog" && top->isVisible())
                return qobject_cast<QDialog*>(top);
        }
        return nullptr;
    }
    static void Type(QDialog* dialog, const char* field, const QString& text)
    {
        auto* edit = dialog->findChild<QLineEdit*>(QString::fromLatin1(field));
        ASSERT_NE(edit, nullptr) << field;
        edit->selectAll();
        QTest::keyClicks(edit, text);
    }
    static void ClickOk(QDialog* dialog)
    {
        QTest::mouseClick(dialog->findChild<QDialogButtonBox*>()->button(QDialogButtonBox::Ok), Qt::LeftButton);
    }

    static QPluginLoader* loader;
    static QDesignerFormEditorInterface* core;
    QDesignerCustomWidgetInterface* plugin = nullptr;
};

QPluginLoader* DesignerPlugin::loader = nullptr;
QDesignerFormEditorInterface* DesignerPlugin::core = nullptr;

TEST_F(DesignerPlugin, OffersTheControlInTheWidgetBox)
{
    EXPECT_EQ(plugin->name(), kClassName);
    EXPECT_EQ(plugin->includeFile(), "control/GraphOCX.h");
    EXPECT_FALSE(plugin->isContainer());
    // Designer found the plugin itself, initialised it and knows the class.
    EXPECT_TRUE(plugin->isInitialized());
    EXPECT_GE(core->widgetDataBase()->indexOfClassName(QString::fromLatin1(kClassName)), 0);
    // The form snippet Designer drops names the same class.
    QDomDocument dom;
    ASSERT_TRUE(dom.setContent(plugin->domXml()));
    EXPECT_EQ(dom.documentElement().firstChildElement("widget").attribute("class"), plugin->name());
}

TEST_F(DesignerPlugin, CreatesAWorkingControl)
{
    std::unique_ptr<QWidget> control(plugin->createWidget(nullptr));
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), kClassName);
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

TEST_F(DesignerPlugin, TaskMenuOpensThePageOnTheControl)
{
    std::unique_ptr<QWidget> control(plugin->createWidget(nullptr));
    control->setProperty("PhdHostName", "phd-west");
    QDialog* dialog = OpenPage(control.get());
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Properties");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtPhdHostName")->text(), "phd-west");
    EXPECT_EQ(dialog->findChild<QLineEdit*>("txtFrameColour")->text(), "8421504");

    Type(dialog, "txtPhdHostName", "phd-east");
    // Space ticks a check box as a click on its box does (a click in the middle of a wide one misses).
    QTest::keyClick(dialog->findChild<QCheckBox*>("chkGrid"), Qt::Key_Space);
    ClickOk(dialog);
    EXPECT_FALSE(dialog->isVisible());
    EXPECT_EQ(control->property("PhdHostName").toString(), "phd-east");
    EXPECT_TRUE(control->property("GridVisible").toBool());
}

// On a form, what the page applied is what the form saves: the properties that changed, at the values
// the control kept, and none of those that stayed.
TEST_F(DesignerPlugin, TheFormSavesWhatThePageChanged)
{
    QDesignerFormWindowInterface* form = core->formWindowManager()->createFormWindow(nullptr);
    std::unique_ptr<QWidget> formOwner(form);
    ASSERT_TRUE(form->setContents(QString::fromLatin1(kForm)));
    core->formWindowManager()->setActiveFormWindow(form);
    form->setDirty(false);
    auto* control = form->mainContainer()->findChild<QWidget*>("graphOCX");
    ASSERT_NE(control, nullptr);
    EXPECT_STREQ(control->metaObject()->className(), kClassName);
    core->propertyEditor()->setObject(control);

    QDialog* dialog = OpenPage(control);
    ASSERT_NE(dialog, nullptr);
    Type(dialog, "txtPhdHostName", "phd-east");
    Type(dialog, "txtNumTags", "3");
    Type(dialog, "txtPhdMinConfidence", "150"); // refused by the control: stays 100
    ClickOk(dialog);
    EXPECT_TRUE(form->isDirty());

    QDomDocument saved;
    ASSERT_TRUE(saved.setContent(form->contents()));
    QMap<QString, QString> properties;
    const QDomNodeList nodes = saved.elementsByTagName("widget");
    for (int i = 0; i < nodes.size(); ++i) {
        const QDomElement widget = nodes.at(i).toElement();
        if (widget.attribute("name") != "graphOCX")
            continue;
        for (QDomElement p = widget.firstChildElement("property"); !p.isNull(); p = p.nextSiblingElement("property"))
            properties.insert(p.attribute("name"), p.firstChildElement().text());
    }
    EXPECT_EQ(properties.value("PhdHostName"), "phd-east");
    EXPECT_EQ(properties.value("NumTags"), "3");
    for (const char* unchanged : {"PhdMinConfidence", "PhdUserName", "PhdPassword", "HistoryWindow", "GridVisible"})
        EXPECT_FALSE(properties.contains(QString::fromLatin1(unchanged))) << unchanged;
}

} // namespace
