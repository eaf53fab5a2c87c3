#include "DemoHost.h"
#include "PngFile.h"
#include "PropertyFile.h"
#include "ScriptRunner.h"
#include "TrendOptions.h"
#include "TrendWindow.h"
#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "display/ControlChildren.h"
#include "chart/FlpGrf.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTextStream>
#include <QTimer>
#include <QJSEngine>
#include <optional>
#include <memory>

using namespace quorvel;

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;
constexpr int kStatusFileError = 1; // a file named on the command line could not be read or written
constexpr int kStatusUsage = 2;

// Installed, the history-window list is beside the libraries rather than beside the program; the control
// is pointed there unless the user named a list or one sits beside the program.
void FindInstalledHistoryWindowList()
{
    const QDir programFolder(QCoreApplication::applicationDirPath());
    if (!qEnvironmentVariableIsEmpty("QUORVEL_CONFIG") || programFolder.exists(QStringLiteral("Quorvel.xml")))
        return;
    const QString installed = programFolder.filePath(QStringLiteral(QUORVEL_CONFIG_FROM_PROGRAM));
    if (QFileInfo::exists(installed))
        qputenv("QUORVEL_CONFIG", QDir::cleanPath(installed).toLocal8Bit());
}

bool HasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

void StopControlTimers(GraphOCX& control)
{
    // A script drives the timers itself (host.tick, host.connectTimer), so runs are deterministic.
    QObject::disconnect(control.Children().tmr1sec, &QTimer::timeout, &control, nullptr);
    QObject::disconnect(control.Children().tmrPHDConnect, &QTimer::timeout, &control, nullptr);
}

int SaveScreenshot(QWidget& shown, const QString& file)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QApplication::processEvents();
    QString error;
    if (!PngFile::Save(shown.grab().toImage(), file, error)) {
        err << "quorvel-trend: could not write " << file << ": " << error << Qt::endl;
        return kStatusFileError;
    }
    out << file << Qt::endl;
    return 0;
}

// Reads --props into the control. A missing file starts from the defaults and is created at exit;
// a file that cannot be read stops the program before anything could overwrite it. False when the
// file cannot be read. `keptBecause` says why the file is not to be written back, empty when it is.
bool ReadPropsFile(GraphOCX& control, const QString& file, QString& keptBecause)
{
    QTextStream err(stderr);
    QString error;
    if (!PropertyFile::Read(control, file, error, keptBecause)) {
        err << "quorvel-trend: " << error << Qt::endl;
        return false;
    }
    // A file read only in part would be saved with defaults for every key after the bad one: the
    // user's file is kept as it is instead, and the trend still runs.
    if (!keptBecause.isEmpty())
        err << "quorvel-trend: property file " << file << ": " << keptBecause
            << "; it will not be written back at exit" << Qt::endl;
    return true;
}

int WritePropsFile(GraphOCX& control, const QString& file)
{
    QString error;
    if (!PropertyFile::Write(control, file, error)) {
        QTextStream(stderr) << "quorvel-trend: " << error << Qt::endl;
        return kStatusFileError;
    }
    return 0;
}

// The host's data source from the command line; without one the control keeps what its properties say.
void ApplySourceOptions(GraphOCX& control, const TrendOptions& options)
{
    if (options.simulate)
        control.SetSimulate(true);
    if (options.web) {
        control.SetBaseURL(options.url);
        control.SetDataSource(GraphOCX::DataSrcWeb);
    } else if (options.historian) {
        control.SetDataSource(GraphOCX::DataSrcPHD);
    }
}

} // namespace

int main(int argc, char** argv)
{
    if (!HasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TrendOptions options = TrendOptions::Parse(app.arguments());
    if (options.help) {
        QTextStream(stdout) << TrendOptions::Usage();
        return 0;
    }
    if (!options.error.isEmpty()) {
        QTextStream(stderr) << "quorvel-trend: " << options.error << Qt::endl
                            << "(quorvel-trend --help lists the options)" << Qt::endl;
        return kStatusUsage;
    }

    // Made before the control so that it ends after it (see ScriptRunner).
    std::optional<QJSEngine> scriptEngine;
    if (!options.scriptFile.isEmpty())
        scriptEngine.emplace();
    FindInstalledHistoryWindowList();
    GraphOCX control;
    control.setWindowTitle(QStringLiteral("Quorvel Trend"));
    control.resize(kWindowWidth, kWindowHeight);
    if (!options.scriptFile.isEmpty())
        StopControlTimers(control);
    else
        control.Chart().SetRecording(false); // the call record is for scripts; a live display keeps none
    QString propsKeptBecause;
    if (options.propsFile.isEmpty())
        control.UserControl_InitProperties();
    else if (!ReadPropsFile(control, options.propsFile, propsKeptBecause))
        return kStatusFileError;
    // A script drives the control alone, at the size it gives it; otherwise the window has a menu bar.
    std::optional<TrendWindow> window;
    if (options.scriptFile.isEmpty()) {
        window.emplace(control);
        window->show();
    } else {
        control.show();
    }
    QApplication::processEvents();

    int status = 0;
    bool runLoop = true;
    if (!options.scriptFile.isEmpty()) {
        status = ScriptRunner::Run(*scriptEngine, control, options.scriptFile);
        runLoop = false;
    } else {
        ApplySourceOptions(control, options);
        auto* host = new DemoHost(control, options.window, options.tags);
        window->SetHost(host);
        if (propsKeptBecause.isEmpty())
            window->SetPropertiesFile(options.propsFile);
        host->Connect(options.demoSeconds);
        if (options.runSeconds > 0 || options.screenshotFile.isEmpty()) {
            Clock::Unpin();
            host->StartLive();
        }
    }

    if (runLoop && options.runSeconds > 0) {
        QTimer::singleShot(options.runSeconds * 1000, &app, &QApplication::quit);
        app.exec();
    } else if (runLoop && options.screenshotFile.isEmpty()) {
        app.exec();
    }

    if (!options.screenshotFile.isEmpty() && status == 0)
        status = options.screenshotWindow ? SaveScreenshot(*window, options.screenshotFile)
                                          : SaveScreenshot(control, options.screenshotFile);

    if (!options.propsFile.isEmpty() && propsKeptBecause.isEmpty()) {
        const int written = WritePropsFile(control, options.propsFile);
        if (status == 0)
            status = written;
    } else if (!options.propsFile.isEmpty()) {
        QTextStream(stderr) << "quorvel-trend: " << options.propsFile << " was not written back: " << propsKeptBecause
                            << Qt::endl;
    }
    return status;
}
