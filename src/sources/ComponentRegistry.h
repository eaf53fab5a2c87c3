#pragma once

#include "sources/PhdComponent.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

namespace quorvel {

// Creates historian components by ProgID. What serves a ProgID is registered at run time: the simulator,
// a loaded plugin, or a script object. ProgIDs are matched without regard to case, as the platform does.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<PhdComponent>()>;

    // The error number of a ProgID that nothing serves, as the platform reports it.
    static constexpr int kCannotCreateObject = 429;

    // The one registry of the process, which the controls use; it serves "VisualPHDSim.Data" (PhdSimulator)
    // from the start.
    static ComponentRegistry& Instance();

    // Serves `progId` by `factory`, replacing what served it before; an empty factory unregisters.
    void Register(const QString& progId, Factory factory);
    void Unregister(const QString& progId);
    bool IsRegistered(const QString& progId) const;

    // A new component; throws AutomationError (429) naming the ProgID when nothing serves it or the
    // factory gives nothing. A factory's own AutomationError passes through unchanged.
    std::unique_ptr<PhdComponent> Create(const QString& progId) const;

private:
    QHash<QString, Factory> factories_;
};

} // namespace quorvel
