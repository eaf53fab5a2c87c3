#pragma once

#include <QString>
#include <QStringList>

namespace quorvel {

// The container's command line.
struct TrendOptions {
    QString propsFile;      // --props FILE: read at start, written at exit
    QString screenshotFile; // --screenshot FILE: render, save a PNG, exit
    bool screenshotWindow = false; // --screenshot-window FILE: the picture is of the whole window, menu bar included
    QString scriptFile;     // --script FILE.js
    bool simulate = false;  // --simulate (or --demo): the simulated historian
    bool historian = false; // --source historian: history from the historian, whatever the property file says
    bool web = false;       // --source web: history from the web server at `url`
    QString url;            // --url URL (--web URL is --source web --url URL)
    QStringList tags;       // --tags "FIC101.PV,LIC205.PV": the host's tags (the four demo loops otherwise)
    int demoSeconds = 0;    // --demo-seconds N: seconds of live trend after the fetched history before it is shown
    QString window;         // --window TEXT: the history window shown (the control's own otherwise)
    int runSeconds = 0;     // --run-seconds N: run live this long, then exit (0: until the window closes)
    bool help = false;      // --help: the usage text, nothing else
    QString error;

    static TrendOptions Parse(const QStringList& arguments);
    // Every option, one a line, as --help prints it.
    static QString Usage();
};

} // namespace quorvel
