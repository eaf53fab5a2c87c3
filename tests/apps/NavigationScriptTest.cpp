/*
 * Runs one script in the container that drives navigation as an operator would: choosing the
 * history window, the step buttons, Stop, ">>|" and the end-time picker. Along the way it checks
 * tooltips, mode text, the StartTime/EndTime span and the chart calls. host.chartCalls() returns
 * the calls made since its last call, so the script calls it once to empty the log before each
 * step it measures. pointWrites keeps only the "put" calls with dispid 261, which the script
 * treats as sample appends.
 */
#include "TrendRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Navigation as an operator drives it in the running container: the window list, the step buttons, Stop,
// ">>|" and the end date picker, with the clock pinned and the one-second timer run by the script.
TEST(NavigationScript, WindowStepsStopJumpAndPickedEnd)
{
    QTemporaryDir dir;
    // Ten values of 1..10 average to 55/10 = 5.5, written as the second of two point puts, in
    // args[2]. Until the tenth tick nothing is written. After 3600 more ticks the axis covers
    // exactly the one-hour window. One large step back ends one hour before the stored `now`; one
    // step forward ends at `now` and stays in History; a second step forward returns to Real Time.
    // The scripts elsewhere show that host.tick advances the clock one second, so about 3620 ticks
    // put it near 13:00:20 before the picker opens, and pinning 12:00:10 moves the clock back. The
    // picked end then lies ahead of the clock and is shown as the new present.
    const QString script = WriteFile(dir, "navigate.js", R"JS(
        function check(ok, what) { if (!ok) throw new Error(what); }
        function seconds(a, b) { return Math.round((b.getTime() - a.getTime()) / 1000); }
        function pointWrites(calls) {
            return calls.filter(function (c) { return c.kind === "put" && c.dispid === 261; });
        }

        host.pinClock("2026-06-10 12:00:00");
        ctrl.SetTagParameter(1, "FIC101.PV");
        ctrl.DefineTags();
        ctrl.HistoryWindow = "1h";
        check(ctrl.HistoryWindow === "1h", "window " + ctrl.HistoryWindow);
        check(host.child("cmbHistWindow").currentText === "1 Hour", "list shows " + host.child("cmbHistWindow").currentText);
        // One hour in six divisions: ten-minute small steps, the hour as the large step.
        check(host.child("cmdLeft").toolTip === " -10 min", "small back tip '" + host.child("cmdLeft").toolTip + "'");
        check(host.child("cmdLargeRight").toolTip === " +60 min", "large forward tip '" + host.child("cmdLargeRight").toolTip + "'");

        // Pushed values are averaged over ten seconds: 1..10 make one sample of 5.5.
        host.chartCalls();
        for (var v = 1; v <= 9; ++v) { ctrl.PutValues([v]); host.tick(); }
        check(pointWrites(host.chartCalls()).length === 0, "a sample before ten seconds");
        ctrl.PutValues([10]);
        host.tick();
        var written = pointWrites(host.chartCalls());
        check(written.length === 2 && Math.abs(written[1].args[2] - 5.5) < 1e-4, "averaged sample " + JSON.stringify(written));

        // After an hour of pushed values the time axis spans the hour.
        for (var s = 0; s < 3600; ++s) { ctrl.PutValues([50]); host.tick(); }
        check(seconds(ctrl.StartTime, ctrl.EndTime) === 3600, "axis spans " + seconds(ctrl.StartTime, ctrl.EndTime) + " s");
        var now = ctrl.EndTime;

        // Forward in Real Time changes nothing.
        host.chartCalls();
        host.click("cmdLargeRight");
        check(ctrl.IsRealTime, "forward left Real Time");
        check(host.chartCalls().length === 0, "forward in Real Time touched the chart");

        // Back: History, one window earlier.
        host.click("cmdLargeLeft");
        check(!ctrl.IsRealTime, "back stayed in Real Time");
        check(host.child("txtRealTime").text === "History", "mode box " + host.child("txtRealTime").text);
        check(seconds(ctrl.EndTime, now) === 3600, "back ends " + seconds(ctrl.EndTime, now) + " s before now");
        check(seconds(ctrl.StartTime, ctrl.EndTime) === 3600, "back shows " + seconds(ctrl.StartTime, ctrl.EndTime) + " s");

        // Forward to the present stays in History; past it, Real Time.
        host.click("cmdLargeRight");
        check(!ctrl.IsRealTime, "forward to the present left History");
        check(seconds(ctrl.EndTime, now) === 0, "forward ends " + seconds(ctrl.EndTime, now) + " s before now");
        host.click("cmdLargeRight");
        check(ctrl.IsRealTime, "forward past the present stayed in History");
        check(host.child("txtRealTime").text === "Real Time", "mode box " + host.child("txtRealTime").text);

        // Stop, then >>| back to the present; the tick appends again.
        host.click("cmdStop");
        check(!ctrl.IsRealTime, "stop");
        check(host.child("cmdRightNow").text === ">>|", "jump caption");
        host.click("cmdRightNow");
        check(ctrl.IsRealTime, ">>| did not return to Real Time");
        host.chartCalls();
        for (var t = 0; t < 10; ++t) { ctrl.PutValues([70]); host.tick(); }
        check(pointWrites(host.chartCalls()).length > 0, "no appends after >>|");

        // The end picker opened at noon; the clock is then set back a minute: the picked end lies in the
        // future and is shown as the present.
        host.click("txtEndTime");
        check(host.child("fraEndTime").visible, "end picker closed");
        host.pinClock("2026-06-10 12:00:10");
        host.click("cmdEndTimeOK");
        check(!host.child("fraEndTime").visible, "end picker still open");
        check(!ctrl.IsRealTime, "picked end left Real Time");
        check(seconds(ctrl.EndTime, new Date(2026, 5, 10, 12, 0, 10)) === 0, "picked end shows " + ctrl.EndTime);
        host.exit(0);
    )JS");
    // The script is passed with --script, and a failing check surfaces as a nonzero status with
    // its message in err.
    const TrendRun run = RunTrend({QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();
}
