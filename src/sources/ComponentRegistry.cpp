#include "sources/ComponentRegistry.h"

#include "common/AutomationError.h"
#include "sources/ComponentFolder.h"
#include "sources/PhdComponentPlugin.h"
#include "sources/PhdSimulator.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <dlfcn.h>
#include <exception>

namespace quorvel {

namespace {

QString Key(const QString& progId)
{
    return progId.trimmed().toLower();
}

AutomationError CannotCreate(const QString& progId, const QString& detail = QString())
{
    QString text = QStringLiteral("Cannot create component: %1").arg(progId);
    if (!detail.isEmpty())
        text += QStringLiteral(" (%1)").arg(detail);
    return AutomationError(ComponentRegistry::kCannotCreateObject, text);
}

// The folder of the module this code was linked into: the program with the static libraries, the
// shared library when the control is built as one.
QString ModuleFolder()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&ModuleFolder), &info) != 0 && info.dli_fname != nullptr) {
        const QFileInfo module(QString::fromLocal8Bit(info.dli_fname));
        if (module.isAbsolute())
            return module.absolutePath();
    }
    // The program itself is named as it was started, perhaps relative to a folder it has since left;
    // the application knows where it really lies.
    if (QCoreApplication::instance() != nullptr)
        return QCoreApplication::applicationDirPath();
    return QFileInfo(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget()).absolutePath();
}

std::unique_ptr<PhdComponent> CreateBy(const QString& progId, const ComponentRegistry::Factory& factory)
{
    std::unique_ptr<PhdComponent> component;
    try {
        component = factory();
    } catch (const AutomationError&) {
        throw;
    } catch (const std::exception& e) {
        throw CannotCreate(progId, QString::fromUtf8(e.what()));
    }
    if (!component)
        throw CannotCreate(progId, QStringLiteral("the component gave no object"));
    return component;
}

} // namespace

ComponentRegistry::ComponentRegistry() = default;

ComponentRegistry::~ComponentRegistry() = default;

ComponentRegistry& ComponentRegistry::Instance()
{
    // The simulator is part of the library, so every control of the process can create it without a
    // plugin; other ProgIDs are registered by whoever serves them, or offered by plugins.
    static ComponentRegistry registry;
    static const bool simulatorServed = [] {
        PhdSimulator::RegisterIn(registry);
        return true;
    }();
    Q_UNUSED(simulatorServed)
    return registry;
}

void ComponentRegistry::Register(const QString& progId, Factory factory)
{
    if (factory)
        factories_.insert(Key(progId), std::move(factory));
    else
        factories_.remove(Key(progId));
}

void ComponentRegistry::Unregister(const QString& progId)
{
    factories_.remove(Key(progId));
}

bool ComponentRegistry::IsRegistered(const QString& progId) const
{
    return factories_.contains(Key(progId));
}

void ComponentRegistry::SetComponentsFolder(const QString& folder)
{
    componentsFolder_ = folder;
}

QString ComponentRegistry::ComponentsFolder() const
{
    QString folder = componentsFolder_;
    if (folder.isEmpty())
        folder = qEnvironmentVariable(kComponentsVariable);
    if (folder.isEmpty())
        folder = QDir(ModuleFolder()).filePath(QString::fromLatin1(kComponentsFolderName));
    return QDir::cleanPath(QDir(folder).absolutePath());
}

const ComponentFolder* ComponentRegistry::ScannedFolder() const
{
    return folders_.empty() ? nullptr : folders_.back().get();
}

const ComponentFolder& ComponentRegistry::Folder()
{
    const QString path = ComponentsFolder();
    if (folders_.empty() || folders_.back()->Path() != path)
        folders_.push_back(std::make_unique<ComponentFolder>(path));
    return *folders_.back();
}

std::unique_ptr<PhdComponent> ComponentRegistry::Create(const QString& progId)
{
    const auto found = factories_.constFind(Key(progId));
    if (found != factories_.constEnd()) {
        // Copied so that a factory which unregisters itself while creating does not pull the rug.
        const Factory factory = found.value();
        return CreateBy(progId, factory);
    }

    const ComponentFolder& folder = Folder();
    const ComponentFolder::Server server = folder.Find(progId);
    if (server.plugin == nullptr)
        throw CannotCreate(progId, QStringLiteral("no component is installed for it; %1").arg(folder.Account()));
    return CreateBy(progId, [server] { return server.plugin->Create(server.progId); });
}

} // namespace quorvel
