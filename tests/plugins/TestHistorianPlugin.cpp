#include "TestHistorianPlugin.h"

#include "MemoryHistorian.h"
#include "common/AutomationError.h"

namespace quorvel::test {

QStringList TestHistorianPlugin::ProgIds() const
{
    return {QString::fromLatin1(kProgId), QString::fromLatin1(kSiteProgId), QString::fromLatin1(kUnlicensedProgId)};
}

std::unique_ptr<PhdComponent> TestHistorianPlugin::Create(const QString& progId)
{
    if (progId == QLatin1String(kUnlicensedProgId))
        throw AutomationError(kLicenceExpired, QStringLiteral("Licence expired"));
    return std::make_unique<MemoryHistorian>();
}

} // namespace quorvel::test
