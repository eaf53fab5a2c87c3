#pragma once

#include "sources/PhdComponentPlugin.h"

#include <QObject>

namespace quorvel::test {

// The plugin the tests place in a components folder: MemoryHistorian as kProgId and as the site's
// historian, "VisualPHD.Data", and a ProgID whose creation always fails, as an unlicensed client would.
// Built a second time as a library that needs a client library it cannot find, which fails to load.
class TestHistorianPlugin : public QObject, public PhdComponentPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QuorvelPhdComponentPlugin_iid)
    Q_INTERFACES(quorvel::PhdComponentPlugin)

public:
    static constexpr char kProgId[] = "QuorvelTest.Historian";
    static constexpr char kSiteProgId[] = "VisualPHD.Data";
    static constexpr char kUnlicensedProgId[] = "QuorvelTest.Unlicensed";
    static constexpr int kLicenceExpired = 7001;

    QStringList ProgIds() const override;
    std::unique_ptr<PhdComponent> Create(const QString& progId) override;
};

} // namespace quorvel::test
