#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The container's command line.
struct TrendOptions {
    QString propsFile;      // --props FILE: read at start, written at exit
    QString screenshotFile; // --screenshot FILE: render, save a PNG, exit
    QString scriptFile;     // --script FILE.js
    bool demo = false;      // --demo: four demo tags fed with live process values
    int demoSeconds = 0;    // --demo-seconds N: seconds of live trend after the fetched history before it is shown
    QString demoWindow;     // --window TEXT: with --demo, the history window shown (the control's own otherwise)
    QString webUrl;         // --web URL: with --demo, history from the web server at URL instead of the historian
    int runSeconds = 0;     // --run-seconds N: run live this long, then exit (0: until the window closes)
    QString error;

    static TrendOptions Parse(const QStringList& arguments);
};

} // namespace quorvel
