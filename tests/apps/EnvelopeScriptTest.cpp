#include "TrendRun.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

// Envelopes set and read by a script in the running container: the limits with null for an open side, the
// state following pushed values, and a limit that is not a number refused with a script error.
TEST(EnvelopeScript, LimitsSetByScriptFollowThePushedValues)
{
    QTemporaryDir dir;
    const QString script = WriteFile(dir, "envelope.js", R"JS(
        function check(ok, what) { if (!ok) throw new Error(what); }
        host.pinClock("2026-06-10 12:00:00");
        ctrl.SetTagParameter(1, "FIC101.PV");
        ctrl.DefineTags();
        ctrl.SetPVEUHI(1, 200);
        ctrl.SetNormalLimits(1, 80, 120);
        ctrl.SetAlarmLimits(1, null, 160);
        check(ctrl.NormalLo(1) === 80 && ctrl.NormalHi(1) === 120, "normal " + ctrl.NormalLo(1) + ".." + ctrl.NormalHi(1));
        check(isNaN(ctrl.AlarmLo(1)) && ctrl.AlarmHi(1) === 160, "alarm " + ctrl.AlarmLo(1) + ".." + ctrl.AlarmHi(1));
        var crossings = [];
        ctrl.LimitStateChanged.connect(function (index, state) { crossings.push(index + ":" + state); });
        var expected = [[100, 0], [130, 1], [170, 2], [0, 1], [110, 0]];
        for (var i = 0; i < expected.length; ++i) {
            ctrl.PutValues([expected[i][0]]);
            host.tick();
            check(ctrl.LimitState(1) === expected[i][1], "state at " + expected[i][0] + ": " + ctrl.LimitState(1));
        }
        check(crossings.join(" ") === "1:1 1:2 1:1 1:0", "crossings " + crossings.join(" "));
        host.exit(0);
    )JS");
    const TrendRun run = RunTrend({QStringLiteral("--script"), script});
    EXPECT_EQ(run.status, 0) << run.err.toStdString();

    const QString refused = WriteFile(dir, "refused.js", R"JS(
        ctrl.SetTagParameter(1, "FIC101.PV");
        ctrl.DefineTags();
        ctrl.SetNormalLimits(1, "low", 120);
        host.exit(0);
    )JS");
    const TrendRun bad = RunTrend({QStringLiteral("--script"), refused});
    EXPECT_NE(bad.status, 0);
    EXPECT_TRUE(bad.err.contains(QStringLiteral("SetNormalLimits"))) << bad.err.toStdString();
}
