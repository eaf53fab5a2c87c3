#pragma once

#include "sources/PhdComponent.h"

#include <QHash>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

namespace quorvel {

class ComponentFolder;

// Creates historian components by ProgID. What serves a ProgID is registered at run time (the simulator,
// a script object) or offered by a plugin library in the components folder. ProgIDs are matched without
// regard to case, as the platform does.
//
// The components folder is the one set by SetComponentsFolder, else the one the environment variable
// QUORVEL_COMPONENTS names, else the folder "components" beside the module that holds this code (the
// program, when the control is linked in; the shared library, when it is one). It is read when a ProgID
// is asked for that nothing registered serves, once, and again only when the folder has changed since;
// a registered ProgID is never looked up there, so the simulator and script objects keep precedence
// over a plugin offering the same ProgID, even one loaded earlier.
class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<PhdComponent>()>;

    // The error number of a ProgID that nothing serves, as the platform reports it.
    static constexpr int kCannotCreateObject = 429;
    static constexpr char kComponentsVariable[] = "QUORVEL_COMPONENTS";
    static constexpr char kComponentsFolderName[] = "components";

    ComponentRegistry();
    ~ComponentRegistry();
    ComponentRegistry(const ComponentRegistry&) = delete;
    ComponentRegistry& operator=(const ComponentRegistry&) = delete;

    // The one registry of the process, which the controls use; it serves "VisualPHDSim.Data" (PhdSimulator)
    // from the start.
    static ComponentRegistry& Instance();

    // Serves `progId` by `factory`, replacing what was registered for it before; an empty factory
    // unregisters.
    void Register(const QString& progId, Factory factory);
    void Unregister(const QString& progId);
    // Whether `progId` is registered; a plugin's ProgIDs are not.
    bool IsRegistered(const QString& progId) const;

    // Where plugins are looked for from now on; an empty folder goes back to the environment variable and
    // the folder beside the module.
    void SetComponentsFolder(const QString& folder);
    // The components folder as it would be read now, as an absolute path.
    QString ComponentsFolder() const;
    // The components folder scanned last, with its plugins and the files passed over; none before the
    // first scan.
    const ComponentFolder* ScannedFolder() const;

    // A new component; throws AutomationError (429) naming the ProgID when nothing serves it or the
    // factory gives nothing; for a ProgID no plugin serves either, the text names the components folder
    // and the files passed over there, with why. A factory's or plugin's own AutomationError passes
    // through unchanged.
    std::unique_ptr<PhdComponent> Create(const QString& progId);

private:
    const ComponentFolder& Folder();

    QHash<QString, Factory> factories_;
    QString componentsFolder_;
    // Every folder read, the current one last: the earlier ones keep the loaders of libraries whose
    // components may still be alive.
    std::vector<std::unique_ptr<ComponentFolder>> folders_;
};

} // namespace quorvel
