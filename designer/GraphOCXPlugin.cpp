#include "GraphOCXPlugin.h"

#include "GraphOCXTaskMenuFactory.h"
#include "control/GraphOCX.h"

#include <QDir>
#include <QFileInfo>
#include <QIcon>
#include <QtDesigner/QDesignerFormEditorInterface>
#include <QtDesigner/QDesignerTaskMenuExtension>
#include <QtDesigner/QExtensionManager>

#include <dlfcn.h>

namespace quorvel {

namespace {

constexpr char kConfigFileName[] = "Quorvel.xml";
constexpr char kConfigEnvironment[] = "QUORVEL_CONFIG";

// Where the plugin itself was loaded from: Designer's program folder says nothing about where the
// control's files are.
QString PluginFolder()
{
    static const char anchor = 0; // any address inside the plugin names its file
    Dl_info info{};
    if (dladdr(&anchor, &info) == 0 || !info.dli_fname)
        return QString();
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath();
}

// The control reads its history-window list beside the running program, which in Designer is Qt's
// own folder. Unless the user named a list, point it at the one that belongs to this plugin: in a build
// tree the list sits one folder up, in an installation beside the library.
void UseOwnHistoryWindowList()
{
    if (!qEnvironmentVariableIsEmpty(kConfigEnvironment))
        return;
    const QDir folder(PluginFolder());
    const QString candidates[] = {
        folder.filePath(QLatin1String(kConfigFileName)),
        folder.filePath(QStringLiteral("../") + QLatin1String(kConfigFileName)),
        folder.filePath(QStringLiteral(QUORVEL_CONFIG_FROM_PLUGIN)),
    };
    for (const QString& candidate : candidates) {
        if (QFileInfo::exists(candidate)) {
            qputenv(kConfigEnvironment, QDir::cleanPath(candidate).toLocal8Bit());
            return;
        }
    }
}

} // namespace

GraphOCXPlugin::GraphOCXPlugin(QObject* parent)
    : QObject(parent)
{
}

QString GraphOCXPlugin::name() const { return QStringLiteral("quorvel::GraphOCX"); }

QString GraphOCXPlugin::group() const { return QStringLiteral("Quorvel"); }

QString GraphOCXPlugin::toolTip() const { return QStringLiteral("Process trend of up to four tags"); }

QString GraphOCXPlugin::whatsThis() const
{
    return QStringLiteral("A process-trend display: up to four tags as time traces on one time axis, in Real "
                          "Time or from a process historian or web server. Right-click it for its property page.");
}

QString GraphOCXPlugin::includeFile() const { return QStringLiteral("control/GraphOCX.h"); }

QIcon GraphOCXPlugin::icon() const { return QIcon(); }

bool GraphOCXPlugin::isContainer() const { return false; }

QWidget* GraphOCXPlugin::createWidget(QWidget* parent)
{
    UseOwnHistoryWindowList();
    auto* control = new GraphOCX(parent);
    // A form being designed is not running: no historian logon, no connect timer.
    control->SetAmbientUserMode(false);
    control->UserControl_InitProperties();
    return control;
}

void GraphOCXPlugin::initialize(QDesignerFormEditorInterface* core)
{
    if (initialized_)
        return;
    UseOwnHistoryWindowList();
    if (QExtensionManager* manager = core ? core->extensionManager() : nullptr)
        manager->registerExtensions(new GraphOCXTaskMenuFactory(core, manager), Q_TYPEID(QDesignerTaskMenuExtension));
    initialized_ = true;
}

QString GraphOCXPlugin::domXml() const
{
    return QStringLiteral(R"(<ui language="c++">
 <widget class="quorvel::GraphOCX" name="graphOCX">
  <property name="geometry">
   <rect><x>0</x><y>0</y><width>640</width><height>360</height></rect>
  </property>
 </widget>
</ui>
)");
}

} // namespace quorvel
