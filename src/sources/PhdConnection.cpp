#include "sources/PhdConnection.h"

#include "common/AutomationError.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdComponent.h"
#include "sources/PhdTags.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QStringList>

namespace quorvel {

namespace {

void Require(const QString& setting, int number, const char* description)
{
    if (setting.isEmpty())
        throw AutomationError(number, QString::fromLatin1(description));
}

} // namespace

PhdConnection::PhdConnection(ComponentRegistry& registry) : registry_(registry) {}

PhdConnection::~PhdConnection() = default;

QString PhdConnection::ProgId(bool simulate)
{
    return QString::fromLatin1(simulate ? kSimulatorProgId : kProgId);
}

void PhdConnection::Connect(const Logon& logon)
{
    std::unique_ptr<PhdComponent> component = registry_.Create(ProgId(logon.simulate));
    // The settings are checked once the component exists, so that a missing component is reported before
    // a missing setting: it is the harder one for a user to mend.
    // A host of blanks names no machine any more than an empty one does.
    Require(logon.hostName.trimmed(), kInvalidHostName, "Invalid PHD Host Name");
    Require(logon.userName, kInvalidUserName, "Invalid PHD User Name");
    Require(logon.password, kInvalidPassword, "Invalid PHD Password");
    component->SetHostName(logon.hostName);
    component->SetSampleFrequency(kConnectSampleFrequency);
    component->SetMinimumConfidence(kConnectMinimumConfidence);
    component->SetSampleMethod(logon.sampleMethod);
    component->Login(logon.userName, logon.password);
    component_ = std::move(component);
}

void PhdConnection::RegisterTags(const TagTable& tags)
{
    if (!component_)
        return;
    PhdTags& list = component_->Tags();
    list.removeAll();
    // A point named in two slots is fetched once; both read the same tag item.
    QStringList added;
    for (int slot = 0; slot < tags.SlotsInUse(); ++slot) {
        const TagDef* tag = tags.Tag(slot);
        if (!tag || tag->Name().isEmpty() || added.contains(tag->TagParameter()))
            continue;
        added.append(tag->TagParameter());
        list.Add(tag->TagParameter());
    }
}

void PhdConnection::Release() { component_.reset(); }

} // namespace quorvel
