#pragma once

#include "ScriptCall.h"
#include "ScriptComponentTags.h"

#include "sources/PhdComponent.h"

#include <QJSValue>
#include <memory>

namespace quorvel {

// A historian component served by a script object with the component's members: the settings
// (`HostName`, `SampleFrequency`, `MinimumConfidence`, `SampleMethod`, `StartTime`, `EndTime`) are
// assigned, so a setter sees each; `Login(user, password)` and `Fetch()` are called; `Tags` is the tag
// list (ScriptComponentTags). Whatever the script throws is the component's AutomationError.
class ScriptComponent : public PhdComponent {
public:
    ScriptComponent(std::shared_ptr<const ScriptCall> call, QJSValue object);

    void SetHostName(const QString& hostName) override;
    void SetSampleFrequency(int seconds) override;
    void SetMinimumConfidence(int confidence) override;
    void SetSampleMethod(const QString& method) override;
    void Login(const QString& userName, const QString& password) override;
    PhdTags& Tags() override { return tags_; }
    void SetStartTime(const QVariant& start) override;
    void SetEndTime(const QVariant& end) override;
    void Fetch() override;

private:
    void Put(const char* member, const QJSValue& value);

    std::shared_ptr<const ScriptCall> call_;
    QJSValue object_;
    ScriptComponentTags tags_;
};

} // namespace quorvel
