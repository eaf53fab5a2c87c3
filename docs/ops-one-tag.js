// Draws docs/ops-one-tag-before.png and docs/ops-one-tag.png: one tag, the layout as described, then with
// ChartFillsEmptyRows the chart reaching down into the empty rows' room.
//     quorvel-trend --script docs/ops-one-tag.js      (writes into the working folder)
host.pinClock("2026-06-10 12:00:00");
host.resize(1000, 600);
ctrl.Simulate = true;
ctrl.NumTags = 1;
ctrl.SetTagParameter(1, "FIC101.PV");
host.connectTimer();
ctrl.DefineTags();
ctrl.HistoryWindow = "30m";
ctrl.SetPVEUHI(1, 200);
host.screenshot("ops-one-tag-before.png");
ctrl.ChartFillsEmptyRows = true;
host.screenshot("ops-one-tag.png");
host.exit(0);
