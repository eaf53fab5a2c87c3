/*
 * Drives the trend's cursor and zoom from scripts run in the container, through host.mouse with
 * positions in the chart's twip coordinates, and checks the heading, value box, mode box and time
 * range that result. A second test checks that host.mouse refuses an unknown kind, or a position
 * that is not a number, with a script error that ends the run with a nonzero status.
 */
#include "TrendRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The cursor and the zoom driven as an operator drives them, through host.mouse in the chart's event
// coordinates, in the running container: a cursor placed and dragged, a box dragged, Zoom Out.
TEST(CursorZoomScript, MousePlacesTheCursorAndZoomsIntoADraggedBox)
{
    QTemporaryDir dir;
    // Pushing 300 values, one per tick in a five-minute window, puts value s at second s. The
    // plot's middle therefore reads about 150, and a drag past the right edge lands on the newest
    // sample, 300, at 12:05:00. The box runs from 20% to 60% of the width, about 0.4 × 300 = 120
    // s, hence the 100..130 check, and Zoom Out brings back nearly the whole 300 s. 1440/96 is 15
    // twips per pixel.
    const QString script = WriteFile(dir, "zoom.js", R"JS(
        function check(ok, what) { if (!ok) throw new Error(what); }
        function seconds(a, b) { return Math.round((b.getTime() - a.getTime()) / 1000); }

        host.pinClock("2026-06-10 12:00:00");
        ctrl.SetTagParameter(1, "FIC101.PV");
        ctrl.DefineTags();
        ctrl.HistoryWindow = "5m";
        for (var s = 1; s <= 300; ++s) { ctrl.PutValues([s]); host.tick(); }
        host.click("cmdStop");

        // The plot's edges come from the chart in pixels; the chart's events are in twips.
        var chart = host.child("flpGrf");
        var tw = 1440 / 96;
        var left = chart.Get(238) * tw, right = chart.Get(237) * tw;
        var top = chart.Get(236) * tw, bottom = chart.Get(239) * tw;
        var middle = (top + bottom) / 2;

        // A click places the cursor: the heading shows its time and the box a value from the trend.
        var x = (left + right) / 2;
        host.mouse("down", x, middle);
        host.mouse("up", x, middle);
        check(host.child("txtCursor").text.indexOf("10 Jun 26  ") === 0, "cursor heading '" + host.child("txtCursor").text + "'");
        var atCursor = Number(host.child("txtValue_0").text);
        check(atCursor > 100 && atCursor < 200, "value at the cursor " + atCursor);

        // Dragged to the right edge it reads the newest sample.
        host.mouse("down", x, middle);
        host.mouse("move", right + 1000, middle);
        host.mouse("up", right + 1000, middle);
        check(host.child("txtValue_0").text === "300", "value at the right edge " + host.child("txtValue_0").text);
        check(host.child("txtCursor").text === "10 Jun 26  12:05:00", "time at the right edge " + host.child("txtCursor").text);

        // A press elsewhere takes the cursor away; the drag draws a box and the release zooms into it.
        var x1 = left + (right - left) * 0.2, x2 = left + (right - left) * 0.6;
        host.mouse("down", x1, top + 300);
        check(host.child("txtCursor").text === "Current Values (live)", "cursor heading after the press");
        host.mouse("move", x2, bottom - 300);
        host.mouse("up", x2, bottom - 300);
        check(ctrl.IsZoomed, "not zoomed");
        check(host.child("txtRealTime").text === "History (Zoom)", "mode box " + host.child("txtRealTime").text);
        var span = seconds(ctrl.StartTime, ctrl.EndTime);
        check(span > 100 && span < 130, "zoomed span " + span);
        check(host.child("txtZoomWindow").text.indexOf("Zoom:  00:0") === 0, "zoom text " + host.child("txtZoomWindow").text);

        host.click("cmdZoomOut");
        check(!ctrl.IsZoomed, "still zoomed");
        check(seconds(ctrl.StartTime, ctrl.EndTime) > 290, "zoom out span " + seconds(ctrl.StartTime, ctrl.EndTime));
        host.exit(0);
    )JS");
    // The script reaches host.exit(0) only if every check passed; a thrown check gives a nonzero
    // status, and err, printed on failure, carries its message naming the step.
    const TrendRun run = RunTrend({QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
}

// Both cases are single-call scripts with no exit of their own, so the uncaught error from
// host.mouse is what ends each run.
TEST(CursorZoomScript, AnUnknownKindOrPositionIsAScriptError)
{
    QTemporaryDir dir;
    // "press" is not among the kinds the first test uses (down, move, up), so the call throws.
    const QString kind = WriteFile(dir, "kind.js", R"JS(host.mouse("press", 100, 100);)JS");
    const TrendRun wrongKind = RunTrend({QStringLiteral("--script"), kind});
    EXPECT_NE(wrongKind.status, 0);
    // The message starts with the call's name, so a script author can tell which host call
    // refused.
    EXPECT_TRUE(wrongKind.err.contains(QStringLiteral("mouse: the kind is"))) << wrongKind.err.toStdString();

    // A NaN x coordinate is refused the same way, with the message naming the position instead of
    // the kind.
    const QString position = WriteFile(dir, "position.js", R"JS(host.mouse("down", NaN, 100);)JS");
    const TrendRun notANumber = RunTrend({QStringLiteral("--script"), position});
    EXPECT_NE(notANumber.status, 0);
    EXPECT_TRUE(notANumber.err.contains(QStringLiteral("mouse: the position"))) << notANumber.err.toStdString();
}
