/*
 * Presents a script object as a historian component: each setting is assigned to the object's
 * same-named property, and Login and Fetch are method calls, all through a shared ScriptCall so
 * any throw surfaces as an AutomationError. The tag list shares the same ScriptCall and object.
 */
#include "ScriptComponent.h"

#include <QJSEngine>

namespace quorvel {

// The tag list gets the same call helper and object, and reaches the object's `Tags` through them.
ScriptComponent::ScriptComponent(std::shared_ptr<const ScriptCall> call, QJSValue object)
    : call_(call), object_(object), tags_(call, object)
{
}

// The member name is plain ASCII text, read as Latin-1.
void ScriptComponent::Put(const char* member, const QJSValue& value)
{
    call_->Put(object_, QString::fromLatin1(member), value);
}

void ScriptComponent::SetHostName(const QString& hostName) { Put("HostName", QJSValue(hostName)); }

void ScriptComponent::SetSampleFrequency(int seconds) { Put("SampleFrequency", QJSValue(seconds)); }

void ScriptComponent::SetMinimumConfidence(int confidence) { Put("MinimumConfidence", QJSValue(confidence)); }

void ScriptComponent::SetSampleMethod(const QString& method) { Put("SampleMethod", QJSValue(method)); }

void ScriptComponent::Login(const QString& userName, const QString& password)
{
    // User name and password are passed in that order as the two arguments.
    call_->Call(object_, QStringLiteral("Login"), {QJSValue(userName), QJSValue(password)});
}

// A relative time arrives as its text, a date as the automation date's number of days.
void ScriptComponent::SetStartTime(const QVariant& start) { Put("StartTime", call_->Engine().toScriptValue(start)); }

// Converted by the engine as for the start time.
void ScriptComponent::SetEndTime(const QVariant& end) { Put("EndTime", call_->Engine().toScriptValue(end)); }

// Called with no arguments; its return value is not used.
void ScriptComponent::Fetch() { call_->Call(object_, QStringLiteral("Fetch")); }

} // namespace quorvel
