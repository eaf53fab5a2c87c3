#pragma once

#include <QObject>

namespace quorvel::test {

// A plugin built for an earlier version of the historian interface, which the registry must pass over
// without loading it.
class OldInterfacePlugin : public QObject {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID "org.quorvel.PhdComponentPlugin/0.9")
};

} // namespace quorvel::test
