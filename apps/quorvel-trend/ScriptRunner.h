#pragma once

#include <QString>

namespace quorvel {

class GraphOCX;

// Runs a script against a live control with the globals `ctrl` and `host`. Returns the process status:
// the script's host.exit(code), 0 when it ends normally, 1 with the error printed when it throws.
class ScriptRunner {
public:
    static int Run(GraphOCX& control, const QString& scriptFile);
};

} // namespace quorvel
