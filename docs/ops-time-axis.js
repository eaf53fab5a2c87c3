// Draws the time-axis pictures (docs/ops-time-axis-*.png), live over midnight in Berlin:
//   TZ=Europe/Berlin quorvel-trend --script docs/ops-time-axis.js      (writes into the working folder)
// "after": round times, the new day marked, the newest time at the right edge, the zone named; "before": the
// same moment with both options off, the grid at the window's start plus whole steps.
host.pinClock("2026-06-10 23:52:37");
host.resize(1000, 600);
ctrl.Simulate = true;
ctrl.NumTags = 4;
ctrl.SetTagParameter(1, "FIC101.PV");
ctrl.SetTagParameter(2, "LIC205.PV");
ctrl.SetTagParameter(3, "PIC120.PV");
ctrl.SetTagParameter(4, "TIC310.PV");
ctrl.GridVisible = true;
host.connectTimer();
ctrl.DefineTags();
for (var s = 0; s < 900; ++s) {
    ctrl.PutValues([60 + 25 * Math.sin(s / 90), 50 + 20 * Math.cos(s / 130), 40 + s / 40, 60 - s / 50]);
    host.tick();
}
host.screenshot("ops-time-axis-after.png");
ctrl.RoundTimeGrid = false;
ctrl.SummerTimeAxis = false;
host.screenshot("ops-time-axis-before.png");
host.exit(0);
