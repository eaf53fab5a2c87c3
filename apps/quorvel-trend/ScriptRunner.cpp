/*
 * Runs one script file against a live control. The file is read as UTF-8, the control is exposed
 * as the global `ctrl`, and a ScriptHost is exposed as `__nativeHost`. A prelude then wraps that
 * host as the script's `host` before the script itself is evaluated. The status comes from
 * host.exit if the script called it, otherwise from whether evaluation ended in an error.
 */
#include "ScriptRunner.h"

#include "ScriptHost.h"
#include "control/GraphOCX.h"

#include <QFile>
#include <QJSEngine>
#include <QTextStream>

namespace quorvel {

namespace {
// `host.log` takes any number of arguments; the native side takes one text.
constexpr const char* kPrelude = R"JS(
var host = (function (native) {
    var facade = {};
    ["child", "pinClock", "advance", "unpinClock", "tick", "connectTimer", "click", "mouse", "key", "chartCalls",
     "screenshot", "exportCsv", "resize", "saveProperties", "loadProperties", "registerComponent", "exit"].forEach(function (name) {
        facade[name] = function () { return native[name].apply(native, arguments); };
    });
    facade.log = function () {
        native.log(Array.prototype.map.call(arguments, function (a) {
            return typeof a === "object" ? JSON.stringify(a) : String(a);
        }).join(" "));
    };
    return facade;
})(__nativeHost);
)JS";
} // namespace

int ScriptRunner::Run(QJSEngine& engine, GraphOCX& control, const QString& scriptFile)
{
    QTextStream err(stderr);
    QFile file(scriptFile);
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
        err << "cannot read script " << scriptFile << ": " << file.errorString() << Qt::endl;
        // Status 2 means the script never ran, as distinct from 1 for a script that threw.
        return 2;
    }
    const QString source = QString::fromUtf8(file.readAll());

    engine.installExtensions(QJSEngine::ConsoleExtension);
    ScriptHost host(control, engine);
    // C++ ownership keeps the engine's collector from deleting the control or the stack-held host
    // once their script wrappers become unreachable.
    QJSEngine::setObjectOwnership(&control, QJSEngine::CppOwnership);
    QJSEngine::setObjectOwnership(&host, QJSEngine::CppOwnership);
    engine.globalObject().setProperty(QStringLiteral("ctrl"), engine.newQObject(&control));
    engine.globalObject().setProperty(QStringLiteral("__nativeHost"), engine.newQObject(&host));
    // The prelude reads `__nativeHost`, so that global must be set before this evaluation.
    const QJSValue prelude = engine.evaluate(QString::fromLatin1(kPrelude));
    if (prelude.isError()) {
        err << "script host failed to start: " << prelude.toString() << Qt::endl;
        return 2;
    }

    const QJSValue result = engine.evaluate(source, scriptFile);
    // Checked before the error: once host.exit was called, its code is the status whatever the
    // evaluation returned.
    if (host.ExitRequested())
        return host.ExitCode();
    if (result.isError()) {
        err << scriptFile << ":" << result.property(QStringLiteral("lineNumber")).toInt() << ": "
            << result.toString() << Qt::endl;
        return 1;
    }
    return 0;
}

} // namespace quorvel
