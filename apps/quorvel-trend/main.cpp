#include "DemoHost.h"
#include "ScriptRunner.h"
#include "TrendOptions.h"
#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "control/IniPropertyBag.h"
#include "display/ControlChildren.h"
#include "chart/FlpGrf.h"

#include <QApplication>
#include <QTextStream>
#include <QTimer>
#include <memory>

using namespace quorvel;

namespace {

constexpr int kWindowWidth = 1280;
constexpr int kWindowHeight = 720;

bool HasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

void StopControlTimers(GraphOCX& control)
{
    // A script drives the timers itself (host.tick, host.connectTimer), so runs are deterministic.
    QObject::disconnect(control.Children().tmr1sec, &QTimer::timeout, &control, nullptr);
    QObject::disconnect(control.Children().tmrPHDConnect, &QTimer::timeout, &control, nullptr);
}

int SaveScreenshot(GraphOCX& control, const QString& file)
{
    QTextStream out(stdout);
    QTextStream err(stderr);
    QApplication::processEvents();
    if (!control.grab().save(file, "PNG")) {
        err << "could not write " << file << Qt::endl;
        return 1;
    }
    out << file << Qt::endl;
    return 0;
}

} // namespace

int main(int argc, char** argv)
{
    if (!HasDisplay() && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    const TrendOptions options = TrendOptions::Parse(app.arguments());
    if (!options.error.isEmpty()) {
        QTextStream(stderr) << "quorvel-trend: " << options.error << Qt::endl
                            << "usage: quorvel-trend [--props FILE] [--script FILE.js] [--demo] "
                               "[--demo-seconds N] [--window TEXT] [--run-seconds N] [--screenshot FILE]"
                            << Qt::endl;
        return 2;
    }

    GraphOCX control;
    control.setWindowTitle(QStringLiteral("Quorvel Trend"));
    control.resize(kWindowWidth, kWindowHeight);
    if (!options.scriptFile.isEmpty())
        StopControlTimers(control);
    else
        control.Chart().SetRecording(false); // the call record is for scripts; a live display keeps none
    if (options.propsFile.isEmpty()) {
        control.UserControl_InitProperties();
    } else {
        IniPropertyBag bag(options.propsFile);
        control.UserControl_ReadProperties(bag);
    }
    control.show();
    QApplication::processEvents();

    int status = 0;
    bool runLoop = true;
    if (!options.scriptFile.isEmpty()) {
        status = ScriptRunner::Run(control, options.scriptFile);
        runLoop = false;
    } else if (options.demo) {
        auto* demo = new DemoHost(control);
        demo->DefineDemoTags(options.demoWindow);
        if (options.demoSeconds > 0)
            demo->Prefill(options.demoSeconds);
        if (options.runSeconds > 0 || options.screenshotFile.isEmpty()) {
            Clock::Unpin();
            demo->StartLive();
        }
    }

    if (runLoop && options.runSeconds > 0) {
        QTimer::singleShot(options.runSeconds * 1000, &app, &QApplication::quit);
        app.exec();
    } else if (runLoop && options.screenshotFile.isEmpty()) {
        app.exec();
    }

    if (!options.screenshotFile.isEmpty() && status == 0)
        status = SaveScreenshot(control, options.screenshotFile);

    if (!options.propsFile.isEmpty()) {
        IniPropertyBag bag(options.propsFile);
        control.UserControl_WriteProperties(bag);
        if (!bag.Flush())
            QTextStream(stderr) << "could not write " << options.propsFile << Qt::endl;
    }
    return status;
}
