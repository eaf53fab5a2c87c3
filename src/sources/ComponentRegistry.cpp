#include "sources/ComponentRegistry.h"

#include "common/AutomationError.h"
#include "sources/PhdSimulator.h"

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

} // namespace

ComponentRegistry& ComponentRegistry::Instance()
{
    // The simulator is part of the library, so every control of the process can create it without a
    // plugin; other ProgIDs are registered by whoever serves them.
    static ComponentRegistry registry = [] {
        ComponentRegistry built;
        PhdSimulator::RegisterIn(built);
        return built;
    }();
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

std::unique_ptr<PhdComponent> ComponentRegistry::Create(const QString& progId) const
{
    const auto found = factories_.constFind(Key(progId));
    if (found == factories_.constEnd())
        throw CannotCreate(progId, QStringLiteral("no component is installed for it"));

    // Copied so that a factory which unregisters itself while creating does not pull the rug.
    const Factory factory = found.value();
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

} // namespace quorvel
