#pragma once

#include <QString>

class QJSEngine;

namespace quorvel {

class GraphOCX;

// Runs a script against a live control with the globals `ctrl` and `host`. Returns the process status:
// the script's host.exit(code), 0 when it ends normally, 1 with the error printed when it throws.
// The engine must outlive the control: a component a script serves may be held by the control until it
// ends.
class ScriptRunner {
public:
    static int Run(QJSEngine& engine, GraphOCX& control, const QString& scriptFile);
};

} // namespace quorvel
