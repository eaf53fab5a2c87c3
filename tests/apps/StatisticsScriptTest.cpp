/*
 * Runs the trend app on a script that records five minutes of one tag, stops real time and then
 * drives the chart with host.mouse. A plain click and a shift click place two cursors, and the
 * statistics text they produce is checked. Ctrl and middle-button drags then pan the time axis and
 * must keep the span. A second run checks that an unknown modifier name makes the app fail with a
 * message naming it.
 */
#include "TrendRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// The statistics and the pan reached from a script: host.mouse with keys held or the middle button, and
// ctrl.Statistics() for the table's text.
TEST(StatisticsScript, ShiftPlacesTheSecondCursorAndCtrlOrTheMiddleButtonPans)
{
    // The script is written here and is removed when the directory goes out of scope at the end of
    // the test.
    QTemporaryDir dir;
    // The pinned clock and 300 ticks of one value each give a fixed five-minute history. The chart
    // readings are multiplied by 1440/96 = 15 before use as mouse coordinates, and at(f) maps a
    // fraction of the plot width to x, so at(0.25) lies a quarter of the way from left to right.
    // Every point uses the vertical middle, and the statistics must be empty until both cursors
    // exist.
    const QString script = WriteFile(dir, "stats.js", R"JS(
        function check(ok, what) { if (!ok) throw new Error(what); }
        function seconds(a, b) { return Math.round((b.getTime() - a.getTime()) / 1000); }

        host.pinClock("2026-06-10 12:00:00");
        ctrl.SetTagParameter(1, "FIC101.PV");
        ctrl.DefineTags();
        ctrl.HistoryWindow = "5m";
        for (var s = 1; s <= 300; ++s) { ctrl.PutValues([s]); host.tick(); }
        host.click("cmdStop");

        var chart = host.child("flpGrf");
        var tw = 1440 / 96;
        var left = chart.Get(238) * tw, right = chart.Get(237) * tw;
        var middle = (chart.Get(236) + chart.Get(239)) / 2 * tw;
        var at = function (f) { return left + (right - left) * f; };

        check(ctrl.Statistics() === "", "statistics without cursors '" + ctrl.Statistics() + "'");
        host.mouse("down", at(0.25), middle); host.mouse("up", at(0.25), middle);
        host.mouse("down", at(0.75), middle, "shift"); host.mouse("up", at(0.75), middle, "shift");
        var lines = ctrl.Statistics().split("\n");
        check(lines[0].indexOf("Between cursors  00:0") === 0, "title '" + lines[0] + "'");
        check(lines[1] === "Tag\tMin\tMax\tMean\tFirst\tLast\tChange\tMissing", "headings '" + lines[1] + "'");
        var cells = lines[2].split("\t");
        check(cells[0] === "FIC101.PV", "tag " + cells[0]);
        check(Number(cells[1]) < Number(cells[3]) && Number(cells[3]) < Number(cells[2]), "min < mean < max: " + lines[2]);
        check(Number(cells[6]) === Number(cells[5]) - Number(cells[4]), "change = last - first: " + lines[2]);
        check(host.child("tblStatistics").visible, "the table is not shown");

        // Ctrl and a drag to the right: earlier times, the span kept.
        var start = ctrl.StartTime, span = seconds(ctrl.StartTime, ctrl.EndTime);
        host.mouse("down", at(0.5), middle, "ctrl");
        host.mouse("move", at(0.6), middle, "ctrl");
        host.mouse("up", at(0.6), middle, "ctrl");
        check(seconds(ctrl.StartTime, start) > 20, "ctrl drag moved " + seconds(ctrl.StartTime, start));
        check(seconds(ctrl.StartTime, ctrl.EndTime) === span, "span after the ctrl drag");
        // The middle button back to the left: later again.
        var panned = ctrl.StartTime;
        host.mouse("down", at(0.6), middle, "middle");
        host.mouse("move", at(0.55), middle, "middle");
        host.mouse("up", at(0.55), middle, "middle");
        check(seconds(panned, ctrl.StartTime) > 10, "middle drag moved " + seconds(panned, ctrl.StartTime));
        host.exit(0);
    )JS");
    // Status 0 needs the script to reach host.exit(0) without any check throwing; both streams are
    // printed when it fails.
    const TrendRun run = RunTrend({QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 0) << run.err.toStdString() << run.out.toStdString();

    // "meta" is not an accepted modifier, so host.mouse must refuse it and the run must end
    // non-zero with that word quoted in the error.
    const QString wrong = WriteFile(dir, "wrong.js", R"JS(host.mouse("down", 100, 100, "meta");)JS");
    const TrendRun refused = RunTrend({QStringLiteral("--script"), wrong});
    EXPECT_NE(refused.status, 0);
    EXPECT_TRUE(refused.err.contains(QStringLiteral("\"meta\" is not"))) << refused.err.toStdString();
}
