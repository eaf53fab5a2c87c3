/*
 * Exercises the trend application as a separate process through RunTrend, usually by handing it a
 * script that drives ctrl and host. Scripts cover properties with saving and reloading, the pinned
 * clock and ticks, clicks on child buttons and uncaught errors. Headless demo runs write
 * screenshots, and a web run fetches its data from a reference server started as a second process.
 * Command-line options are checked for their help text and for refusals with a reason. Each test
 * works in a QTemporaryDir, and several read back the INI file the run wrote to check the values
 * saved under the GraphOCX group.
 */
#include "TrendRun.h"

#include <QFile>
#include <QImage>
#include <QSettings>
#include <QTemporaryDir>
#include <gtest/gtest.h>

TEST(TrendScript, ReadsSetsSavesAndReloadsProperties)
{
    QTemporaryDir dir;
    const QString props = dir.filePath("saved.ini");
    // A fresh control must report one tag. Values saved with NumTags 3 must come back after
    // NumTags is changed to 2 and the file is reloaded. The last throw only fires if host.exit(0)
    // fails to stop the script.
    const QString script = WriteFile(dir, "props.js", R"JS(
        if (ctrl.NumTags !== 1) throw new Error("fresh control has " + ctrl.NumTags + " tags");
        ctrl.NumTags = 3;
        ctrl.PtDescVisible = false;
        host.saveProperties(PROPS);
        ctrl.NumTags = 2;
        host.loadProperties(PROPS);
        if (ctrl.NumTags !== 3) throw new Error("reloaded " + ctrl.NumTags);
        if (ctrl.PtDescVisible !== false) throw new Error("PtDescVisible not restored");
        if (host.child("txtValue_0") === null || host.child("nosuchchild") !== null) throw new Error("child");
        host.log("tags", ctrl.NumTags);
        host.exit(0);
        throw new Error("exit did not stop the script");
    )JS");
    QFile::copy(script, script + ".tmp");
    QFile in(script);
    in.open(QIODevice::ReadOnly);
    // Every PROPS in the script becomes the INI path inside double quotes, so the script sees a
    // JavaScript string literal.
    QByteArray text = in.readAll().replace("PROPS", QByteArray("\"") + props.toUtf8() + "\"");
    in.close();
    QFile out(script);
    // Truncate makes the rewritten text replace the whole file, leaving none of the old bytes
    // after it.
    out.open(QIODevice::WriteOnly | QIODevice::Truncate);
    out.write(text);
    out.close();

    const TrendRun run = RunTrend({QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The "tags 3" line shows that host.log writes its arguments, separated by a space, to
    // standard output.
    EXPECT_TRUE(run.out.contains(QStringLiteral("tags 3"))) << run.out.toStdString();
    QSettings saved(props, QSettings::IniFormat);
    // Saved values are read back as text, and the false PtDescVisible is stored as "0".
    EXPECT_EQ(saved.value(QStringLiteral("GraphOCX/NumTags")).toString(), QStringLiteral("3"));
    EXPECT_EQ(saved.value(QStringLiteral("GraphOCX/PtDescVisible")).toString(), QStringLiteral("0"));
}

TEST(TrendScript, UncaughtErrorExitsNonZeroWithItsText)
{
    QTemporaryDir dir;
    // The script changes a property before it throws; the run must still fail and the message
    // "boom" must reach standard error.
    const TrendRun run = RunTrend({QStringLiteral("--script"), WriteFile(dir, "bad.js", "ctrl.NumTags = 2;\nthrow new Error('boom');\n")});
    EXPECT_NE(run.status, 0);
    EXPECT_TRUE(run.err.contains(QStringLiteral("boom"))) << run.err.toStdString();
    // A script path that does not exist must also give a non-zero status.
    EXPECT_NE(RunTrend({QStringLiteral("--script"), dir.filePath("missing.js")}).status, 0);
}

TEST(TrendScript, PropsFileIsReadAtStartAndWrittenAtExit)
{
    QTemporaryDir dir;
    // The props file gives NumTags 4 and a frame colour that the script never touches.
    const QString props = WriteFile(dir, "in.ini", "[GraphOCX]\nNumTags=4\nGraphFrameColour=C0C0C0\n");
    const QString script = WriteFile(dir, "check.js",
                                 "if (ctrl.NumTags !== 4) throw new Error('NumTags ' + ctrl.NumTags);\n"
                                 "ctrl.NumTags = 2;\n");
    // The script has no host.exit, so the run ends when the script does and must still write the
    // props file back.
    const TrendRun run = RunTrend({QStringLiteral("--props"), props, QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QSettings saved(props, QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("GraphOCX/NumTags")).toString(), QStringLiteral("2"));
    // The untouched colour must survive the write-back unchanged, next to the new NumTags of 2.
    EXPECT_EQ(saved.value(QStringLiteral("GraphOCX/GraphFrameColour")).toString(), QStringLiteral("C0C0C0"));
}

TEST(TrendScript, PinnedClockAndTicksDriveTheControl)
{
    QTemporaryDir dir;
    // The clock is pinned at 06:15:08, so one tick must show 06:15:09, and 12.4 must be shown as
    // "12". After four more ticks exactly three recorded chart puts with that dispid must exist,
    // and points[1] must carry 1, 1 and 12.4 within 1e-4 as its first three arguments. The SHOT
    // placeholder is replaced below.
    const QString script = WriteFile(dir, "tick.js", R"JS(
        host.pinClock("2026-12-05 06:15:08");
        ctrl.NumTags = 2;
        ctrl.SetTagParameter(1, "FIC101.PV");
        ctrl.SetTagParameter(2, "LIC205.PV");
        host.chartCalls();
        ctrl.PutValues([12.4, 40]);
        if (!host.child("tmr1sec").active) throw new Error("PutValues did not start the timer");
        host.tick();
        var now = host.child("txtNow").text;
        if (now !== "05 Dec 26  06:15:09") throw new Error("clock shows " + now);
        if (host.child("txtValue_0").text !== "12") throw new Error("value box " + host.child("txtValue_0").text);
        // The stored "30m" window averages pushed values over five seconds.
        for (var t = 0; t < 4; ++t) host.tick();
        var calls = host.chartCalls();
        var points = calls.filter(function (c) { return c.kind === "put" && c.dispid === 261; });
        if (points.length !== 3) throw new Error("points written: " + JSON.stringify(points));
        if (points[1].args[0] !== 1 || points[1].args[1] !== 1 || Math.abs(points[1].args[2] - 12.4) > 1e-4)
            throw new Error("first tag point " + JSON.stringify(points[1]));
        host.screenshot(SHOT);
    )JS");
    QFile f(script);
    f.open(QIODevice::ReadOnly);
    QByteArray text = f.readAll().replace("SHOT", QByteArray("\"") + dir.filePath("shot.png").toUtf8() + "\"");
    f.close();
    // The same QFile is reopened for writing with Truncate once the placeholder has been replaced
    // in memory.
    f.open(QIODevice::WriteOnly | QIODevice::Truncate);
    f.write(text);
    f.close();
    const TrendRun run = RunTrend({QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // A non-null QImage shows the screenshot file is a readable picture.
    EXPECT_FALSE(QImage(dir.filePath("shot.png")).isNull());
}

TEST(TrendScript, ClickIsAMouseClickThatAButtonTurnsIntoClicked)
{
    QTemporaryDir dir;
    // One host.click must emit pressed and clicked once each, must leave the button up and must
    // stop real time. A click on the disabled zoom-out button must emit nothing. A missing child
    // throws, and the caught error is logged for the check below.
    const QString script = WriteFile(dir, "click.js", R"JS(
        if (!ctrl.IsRealTime) throw new Error("a fresh control is not in real time");
        var stop = host.child("cmdStop");
        var presses = 0, clicks = 0;
        stop.pressed.connect(function () { ++presses; });
        stop.clicked.connect(function () { ++clicks; });
        host.click("cmdStop");
        if (presses !== 1 || clicks !== 1) throw new Error("pressed " + presses + ", clicked " + clicks);
        if (stop.down) throw new Error("the button stayed down");
        if (ctrl.IsRealTime) throw new Error("the click did not stop real time");
        var zoomOut = host.child("cmdZoomOut");
        var zoomClicks = 0;
        zoomOut.clicked.connect(function () { ++zoomClicks; });
        if (zoomOut.enabled) throw new Error("zoom out is enabled before any zoom");
        host.click("cmdZoomOut");
        if (zoomClicks !== 0) throw new Error("a disabled button was clicked");
        var missing = "";
        try { host.click("nosuchchild"); } catch (e) { missing = e.name + ": " + e.message; }
        host.log(missing);
    )JS");
    const TrendRun run = RunTrend({QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    // The logged text holds the error's name and its message, so both must match.
    EXPECT_TRUE(run.out.contains(QStringLiteral("ReferenceError: click: no child named nosuchchild")))
        << run.out.toStdString();
}

TEST(TrendDemo, HeadlessRunWritesAPictureOfTheControl)
{
    QTemporaryDir dir;
    const QString png = dir.filePath("demo.png");
    // A 120-second demo must print the screenshot path to standard output and write an image at
    // least 800 pixels wide.
    const TrendRun run = RunTrend({QStringLiteral("--demo"), QStringLiteral("--demo-seconds"), QStringLiteral("120"),
                              QStringLiteral("--screenshot"), png});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_TRUE(run.out.contains(png));
    const QImage image(png);
    ASSERT_FALSE(image.isNull());
    EXPECT_GE(image.width(), 800);
}

TEST(TrendDemo, WindowOptionChoosesTheDemoWindow)
{
    QTemporaryDir dir;
    const QString props = WriteFile(dir, "demo.ini", "[GraphOCX]\nNumTags=1\n");
    // The --window value must be saved in the props file as HistoryWindow.
    const TrendRun run = RunTrend({QStringLiteral("--props"), props, QStringLiteral("--demo"), QStringLiteral("--window"),
                                   QStringLiteral("1h"), QStringLiteral("--demo-seconds"), QStringLiteral("30"),
                                   QStringLiteral("--screenshot"), dir.filePath("demo.png")});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    QSettings saved(props, QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("GraphOCX/HistoryWindow")).toString(), QStringLiteral("1h"));
}

// The README's web-source run: the reference server on a free port, the container's demo on the web source.
TEST(TrendDemo, WebOptionFetchesTheWindowFromTheReferenceServer)
{
    QProcess server;
    // Port 0 lets the server pick a free port, which it reports in its first output line.
    server.start(QStringLiteral(QUORVEL_WEBHIST_EXE), {QStringLiteral("--port"), QStringLiteral("0")});
    ASSERT_TRUE(server.waitForReadyRead(30000)) << server.readAllStandardError().toStdString();
    const QString banner = QString::fromUtf8(server.readLine()).trimmed();
    const qsizetype at = banner.indexOf(QStringLiteral("http://"));
    ASSERT_GE(at, 0) << banner.toStdString();
    const QString url = banner.mid(at) + QStringLiteral("history");

    // The option and its older spelling, one run each.
    QTemporaryDir dir;
    const QString png = dir.filePath("web.png");
    const TrendRun run = RunTrend({QStringLiteral("--source"), QStringLiteral("web"), QStringLiteral("--url"), url,
                                   QStringLiteral("--screenshot"), png});
    const TrendRun alias = RunTrend({QStringLiteral("--demo"), QStringLiteral("--web"), url, QStringLiteral("--screenshot"),
                                     dir.filePath("alias.png")});
    // The server runs until both app runs have finished, so its standard output holds the request
    // lines of both.
    server.kill();
    server.waitForFinished();
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_EQ(alias.status, 0) << alias.err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    // In each run defining the tags fetches the window, and applying the window fetches it again.
    const QString log = QString::fromUtf8(server.readAllStandardOutput());
    // Each of the two runs sends two identical requests with four tags, a window of 30 and a
    // sample interval of 15, so exactly four matching lines are expected.
    EXPECT_EQ(log.count(QStringLiteral("GET /history?NumTags=4&Tag1=FIC101.PV&Tag2=LIC205.PV&Tag3=TIC310.PV"
                                       "&Tag4=PIC120.PV&HistoryWindow=30&SampleIntervalSec=15 -> 200")),
              4)
        << log.toStdString();
}

TEST(TrendOptions, HelpListsEveryOptionAndExitsZero)
{
    const TrendRun run = RunTrend({QStringLiteral("--help")});
    EXPECT_EQ(run.status, 0);
    // Each listed text, including the argument placeholders, must appear somewhere in the help
    // output.
    for (const char* option : {"--simulate", "--source historian|web", "--url URL", "--web URL", "--tags LIST",
                               "--window TEXT", "--props FILE", "--script FILE.js", "--screenshot FILE", "--screenshot-window FILE",
                               "--run-seconds N", "--demo-seconds N", "--demo", "--help"})
        EXPECT_TRUE(run.out.contains(QString::fromLatin1(option))) << option;
}

TEST(TrendOptions, AWrongCommandLineIsRefusedWithItsReason)
{
    // Each row pairs a bad command line with a fragment of the reason the app must print.
    const struct {
        QStringList arguments;
        const char* reason;
    } cases[] = {
        {{"--source", "web"}, "--source web needs --url URL"},
        {{"--source", "ftp"}, "--source is historian or web, not ftp"},
        {{"--url", "http://127.0.0.1:9/"}, "--url is an option of --source web"},
        {{"--tags", "FIC101.PV,LIC205"}, "\"LIC205\" is not a tag and parameter"},
        {{"--tags", "A.PV,B.PV,C.PV,D.PV,E.PV"}, "--tags needs one to four tags"},
        {{"--tags", ".PV"}, "\".PV\" is not a tag"},
        {{"--script", "x.js", "--simulate"}, "--script runs without the host"},
        {{"--window"}, "--window needs a value"},
        {{"--run-seconds", "soon"}, "--run-seconds needs a whole number of seconds"},
        {{"--colour"}, "unknown option --colour"},
    };
    for (const auto& c : cases) {
        const TrendRun run = RunTrend(c.arguments);
        // Refusal must give status 2 exactly, not just any non-zero status.
        EXPECT_EQ(run.status, 2) << c.reason;
        EXPECT_TRUE(run.err.contains(QString::fromLatin1(c.reason))) << run.err.toStdString();
    }
}

// The tags named on the command line are the ones defined, and the simulated historian serves them.
TEST(TrendDemo, TagsOptionDefinesTheNamedTagsOnTheSimulatedHistorian)
{
    QTemporaryDir dir;
    // The props file starts with four tags, so the saved NumTags of 2 can only come from the two
    // names given with --tags.
    const QString props = WriteFile(dir, "tags.ini", "[GraphOCX]\nNumTags=4\n");
    const QString png = dir.filePath("tags.png");
    const TrendRun run = RunTrend({QStringLiteral("--props"), props, QStringLiteral("--simulate"), QStringLiteral("--tags"),
                                   QStringLiteral("fic101.pv, lic205.pv"), QStringLiteral("--screenshot"), png});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
    EXPECT_FALSE(QImage(png).isNull());
    QSettings saved(props, QSettings::IniFormat);
    EXPECT_EQ(saved.value(QStringLiteral("GraphOCX/NumTags")).toString(), QStringLiteral("2"));
    // The saved Simulate value shows that --simulate reaches the stored properties.
    EXPECT_EQ(saved.value(QStringLiteral("GraphOCX/Simulate")).toString(), QStringLiteral("True"));
}
