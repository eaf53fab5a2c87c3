// Draws docs/ops-envelopes.png: normal-operating bands and alarm limits behind the traces, with the tag
// that is outside its band drawn wider and its value box framed.
//     quorvel-trend --script docs/ops-envelopes.js      (writes into the working folder)
host.pinClock("2026-06-10 12:00:00");
host.resize(1000, 600);
ctrl.Simulate = true;
ctrl.NumTags = 3;
ctrl.SetTagParameter(1, "FIC101.PV");
ctrl.SetTagParameter(2, "LIC205.PV");
ctrl.SetTagParameter(3, "PIC120.PV");
host.connectTimer();
ctrl.DefineTags();
ctrl.HistoryWindow = "30m";
ctrl.SetPVEUHI(1, 200);
ctrl.SetNormalLimits(1, 60, 100);
ctrl.SetAlarmLimits(1, 40, 150);
ctrl.SetNormalLimits(2, 50, 58);
ctrl.SetAlarmLimits(2, 35, null);
ctrl.SetNormalLimits(3, 5, 12);
ctrl.SetAlarmLimits(3, 3, 13);
host.log("states", ctrl.LimitState(1), ctrl.LimitState(2), ctrl.LimitState(3));
host.screenshot("ops-envelopes.png");
host.exit(0);
