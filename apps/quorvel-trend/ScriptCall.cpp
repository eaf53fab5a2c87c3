/*
 * Runs calls, property writes and reads on script objects through small script wrappers that catch
 * whatever is thrown. ScriptCall evaluates the wrappers once at construction, passes each
 * request's object, member and argument array to one of them, and Checked reads the `{ok, value}`
 * or `{ok: false, error}` it returns. A failure becomes an AutomationError whose number and
 * description are drawn from the thrown value.
 */
#include "ScriptCall.h"

#include "common/AutomationError.h"

#include <QJSEngine>
#include <cmath>

namespace quorvel {

namespace {

// The function check sits inside the try, so a missing member fails as a TypeError on the same
// path as one the member throws; `apply` keeps `o` as `this`.
constexpr const char* kCall = R"JS((function (o, m, a) {
    try { if (typeof o[m] !== "function") throw new TypeError(m + " is not a function");
          return { ok: true, value: o[m].apply(o, a) }; }
    catch (e) { return { ok: false, error: e }; } }))JS";
// Called with an undefined `this`, as a plain function.
constexpr const char* kInvoke = R"JS((function (f, a) {
    try { return { ok: true, value: f.apply(undefined, a) }; }
    catch (e) { return { ok: false, error: e }; } }))JS";
// A plain assignment, so a setter on the object runs and anything it throws is caught.
constexpr const char* kPut = R"JS((function (o, m, v) {
    try { o[m] = v; return { ok: true }; }
    catch (e) { return { ok: false, error: e }; } }))JS";
constexpr const char* kGet = R"JS((function (o, m) {
    try { return { ok: true, value: o[m] }; }
    catch (e) { return { ok: false, error: e }; } }))JS";

// Packs the arguments into a script array for `apply`; an empty list gives an empty array.
QJSValue ArgumentArray(QJSEngine& engine, const QJSValueList& args)
{
    QJSValue array = engine.newArray(static_cast<uint>(args.size()));
    for (int i = 0; i < args.size(); ++i)
        array.setProperty(static_cast<quint32>(i), args[i]);
    return array;
}

// The number is kept only when the thrown object has a finite `number` within the 32-bit range;
// otherwise kScriptError stays. The description comes from `description`, then `message`, then the
// value's text.
AutomationError ErrorOf(const QJSValue& thrown, const QString& what)
{
    int number = ScriptCall::kScriptError;
    QString description;
    if (thrown.isObject()) {
        const QJSValue n = thrown.property(QStringLiteral("number"));
        // For example 1e10 or NaN keeps 440, while -2147483648 is taken as it is.
        if (n.isNumber() && std::isfinite(n.toNumber()) && std::fabs(n.toNumber()) < 2147483648.0)
            number = n.toInt();
        const QJSValue d = thrown.property(QStringLiteral("description"));
        const QJSValue m = thrown.property(QStringLiteral("message"));
        description = d.isString() ? d.toString() : m.isString() ? m.toString() : thrown.toString();
    } else {
        description = thrown.toString();
    }
    // A throw with no text, such as an empty string, still gets a description naming the step.
    if (description.isEmpty())
        description = what + QStringLiteral(" failed");
    return AutomationError(number, description);
}

} // namespace

// Each source is a parenthesised function expression, so evaluating it yields the function itself.
ScriptCall::ScriptCall(QJSEngine& engine)
    : engine_(engine), call_(engine.evaluate(QString::fromLatin1(kCall))),
      invoke_(engine.evaluate(QString::fromLatin1(kInvoke))), put_(engine.evaluate(QString::fromLatin1(kPut))),
      get_(engine.evaluate(QString::fromLatin1(kGet)))
{
}

QJSValue ScriptCall::Checked(const QJSValue& outcome, const QString& what) const
{
    // An error value here means the wrapper itself could not run, as nothing thrown inside it
    // escapes its catch.
    if (outcome.isError())
        throw ErrorOf(outcome, what);
    if (!outcome.property(QStringLiteral("ok")).toBool())
        throw ErrorOf(outcome.property(QStringLiteral("error")), what);
    // Put ignores this; its wrapper returns no value.
    return outcome.property(QStringLiteral("value"));
}

QJSValue ScriptCall::Call(const QJSValue& object, const QString& member, const QJSValueList& args) const
{
    // Checked first, so the description names the member rather than a script type error.
    if (!object.isObject())
        throw AutomationError(kScriptError, member + QStringLiteral(": the component is not an object"));
    return Checked(call_.call({object, QJSValue(member), ArgumentArray(engine_, args)}), member);
}

QJSValue ScriptCall::Invoke(const QJSValue& function, const QJSValueList& args) const
{
    // "the factory" names the step in a description when the thrown value has no text.
    return Checked(invoke_.call({function, ArgumentArray(engine_, args)}), QStringLiteral("the factory"));
}

void ScriptCall::Put(const QJSValue& object, const QString& member, const QJSValue& value) const
{
    if (!object.isObject())
        throw AutomationError(kScriptError, member + QStringLiteral(": the component is not an object"));
    Checked(put_.call({object, QJSValue(member), value}), member);
}

QJSValue ScriptCall::Get(const QJSValue& object, const QString& member) const
{
    if (!object.isObject())
        throw AutomationError(kScriptError, member + QStringLiteral(": the component is not an object"));
    return Checked(get_.call({object, QJSValue(member)}), member);
}

} // namespace quorvel
