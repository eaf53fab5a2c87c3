#pragma once

#include <QJSValue>
#include <QString>

class QJSEngine;

namespace quorvel {

// Calls into script objects on behalf of C++ code that expects AutomationError on failure: whatever a
// script throws (an Error, a text, or an object with `number` and `description`) comes back as an
// AutomationError, so a script can stand in for an outside component and fail at any member.
class ScriptCall {
public:
    // The number of a script's failure that names none of its own.
    static constexpr int kScriptError = 440;

    explicit ScriptCall(QJSEngine& engine);

    QJSEngine& Engine() const { return engine_; }
    // object[member](args...)
    QJSValue Call(const QJSValue& object, const QString& member, const QJSValueList& args = {}) const;
    // function(args...), called with no `this`.
    QJSValue Invoke(const QJSValue& function, const QJSValueList& args = {}) const;
    // object[member] = value, through a setter if the object has one.
    void Put(const QJSValue& object, const QString& member, const QJSValue& value) const;
    // object[member], through a getter if the object has one.
    QJSValue Get(const QJSValue& object, const QString& member) const;

private:
    QJSValue Checked(const QJSValue& outcome, const QString& what) const;

    QJSEngine& engine_;
    // Script functions that run one step inside try/catch and say how it went: `{ok, value}` or
    // `{ok: false, error}`. The engine's own call hands a thrown plain object back as if it had been
    // returned, so the catching is done in script.
    QJSValue call_;
    QJSValue invoke_;
    QJSValue put_;
    QJSValue get_;
};

} // namespace quorvel
