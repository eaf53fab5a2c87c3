// Draws the operator pictures (docs/ops-*.png): long names, a stopped trend, small windows, values out of
// range and bad:   quorvel-trend --script docs/ops-shots.js      (writes into the working folder)
host.pinClock("2026-06-10 12:00:00");
host.resize(1000, 600);
ctrl.Simulate = true;
ctrl.NumTags = 4;
ctrl.SetTagParameter(1, "FIC101A_REACTOR_FEED.PV");
ctrl.SetTagParameter(2, "LIC205.PV");
ctrl.SetTagParameter(3, "PIC120.PV");
ctrl.SetTagParameter(4, "TIC310.PV");
host.connectTimer();
ctrl.DefineTags();
ctrl.HistoryWindow = "30m";
ctrl.SetPtDesc(1, "Reactor feed flow controller, train A, upstream of the preheater");
ctrl.SetEuDesc(1, "tonnes per hour");
ctrl.SetPVEUHI(1, 200);
for (var i = 0; i < 5; ++i) {
    ctrl.PutValues([285.2, NaN, -3, 50]);
    host.advance(1);
    host.tick();
}
host.screenshot("ops-names.png");
host.click("cmdStop");
host.screenshot("ops-paused.png");
host.resize(800, 500);
host.screenshot("ops-800x500.png");
host.resize(640, 400);
host.screenshot("ops-640x400.png");
host.exit(0);
