#pragma once

#include "sources/PhdComponent.h"

#include <QStringList>
#include <QtPlugin>
#include <memory>

namespace quorvel {

// What a plugin library hands the component registry: the ProgIDs it serves and a new component for one
// of them. This is how a site brings its own historian client: a library that needs only this header,
// PhdComponent.h, PhdTags.h, PhdTagItem.h, common/AutomationError.h and QtCore, placed in the components
// folder (ComponentRegistry says where that is). Its root object is a QObject that also derives from
// this class and declares
//     Q_PLUGIN_METADATA(IID QuorvelPhdComponentPlugin_iid)
//     Q_INTERFACES(quorvel::PhdComponentPlugin)
// Failures are reported by throwing AutomationError, as every member of a component does. A library that
// has been loaded stays loaded: the components it created run its code for as long as they live.
class PhdComponentPlugin {
public:
    virtual ~PhdComponentPlugin() = default;

    // The ProgIDs served, as "VisualPHD.Data"; the registry matches them without regard to case.
    virtual QStringList ProgIds() const = 0;
    // A new component for `progId`, spelled as ProgIds gives it. An empty pointer is a failure too.
    virtual std::unique_ptr<PhdComponent> Create(const QString& progId) = 0;
};

} // namespace quorvel

// The interface's name and version, checked before a library is loaded: a change that would break the
// plugins built against this header gives a new version, and plugins built for another are passed over.
// A macro because moc reads it in Q_PLUGIN_METADATA; C++ code uses kPhdComponentPluginIid.
#define QuorvelPhdComponentPlugin_iid "org.quorvel.PhdComponentPlugin/1.0"
Q_DECLARE_INTERFACE(quorvel::PhdComponentPlugin, QuorvelPhdComponentPlugin_iid)

namespace quorvel {
inline constexpr char kPhdComponentPluginIid[] = QuorvelPhdComponentPlugin_iid;
} // namespace quorvel
