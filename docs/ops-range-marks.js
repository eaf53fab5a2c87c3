// Draws docs/ops-range-marks.png: a flow whose 0-120 range it overruns and a level that dips under the
// bottom of its 45-100 range, held at the plot's edges with marks; then the same with the option off
// (ops-range-marks-off.png).   quorvel-trend --script docs/ops-range-marks.js   (writes into the working folder)
host.pinClock("2026-06-10 12:00:00");
host.resize(1000, 600);
ctrl.Simulate = true;
ctrl.NumTags = 2;
ctrl.SetTagParameter(1, "FIC101.PV");
ctrl.SetTagParameter(2, "LIC205.PV");
host.connectTimer();
ctrl.DefineTags();
ctrl.SetPVEUHI(1, 120);
ctrl.SetPVEULO(2, 45);
ctrl.HistoryWindow = "30m";
host.screenshot("ops-range-marks.png");
ctrl.RangeMarks = false;
host.screenshot("ops-range-marks-off.png");
host.exit(0);
