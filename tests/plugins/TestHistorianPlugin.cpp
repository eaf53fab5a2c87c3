#include "TestHistorianPlugin.h"

#include "MemoryHistorian.h"
#include "common/AutomationError.h"

#ifdef QUORVEL_TEST_UNRESOLVED_CLIENT
// Stands for the site's historian client library, missing where the plugin was installed: the reference
// cannot be resolved, so loading the library fails.
extern "C" int quorvelTestMissingHistorianClient;
#endif

namespace quorvel::test {

QStringList TestHistorianPlugin::ProgIds() const
{
#ifdef QUORVEL_TEST_UNRESOLVED_CLIENT
    if (quorvelTestMissingHistorianClient == 0)
        return {};
#endif
    return {QString::fromLatin1(kProgId), QString::fromLatin1(kSiteProgId), QString::fromLatin1(kUnlicensedProgId)};
}

std::unique_ptr<PhdComponent> TestHistorianPlugin::Create(const QString& progId)
{
    if (progId == QLatin1String(kUnlicensedProgId))
        throw AutomationError(kLicenceExpired, QStringLiteral("Licence expired"));
    return std::make_unique<MemoryHistorian>();
}

} // namespace quorvel::test
