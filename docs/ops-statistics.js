// Draws the statistics table between two cursors (docs/ops-statistics.png, docs/ops-statistics-800x500.png):
//   quorvel-trend --script docs/ops-statistics.js        (writes into the working folder)
// Four simulated tags over the last two hours, stopped; a click places the first cursor, Shift and a click
// the second; the table beside the rows gives each tag's figures between them.
host.pinClock("2026-06-10 12:00:00");
ctrl.Simulate = true;
ctrl.NumTags = 4;
ctrl.SetTagParameter(1, "FIC101.PV");
ctrl.SetTagParameter(2, "LIC205.PV");
ctrl.SetTagParameter(3, "PIC120.PV");
ctrl.SetTagParameter(4, "TIC310.PV");
host.connectTimer();
ctrl.DefineTags();
ctrl.HistoryWindow = "2h";
ctrl.SetPVEUHI(1, 200); ctrl.SetEuDesc(1, "t/h"); ctrl.SetNumDecimals(1, 1);
ctrl.SetEuDesc(2, "%");
ctrl.SetPVEUHI(3, 20); ctrl.SetEuDesc(3, "bar"); ctrl.SetNumDecimals(3, 2);
ctrl.SetPVEUHI(4, 400); ctrl.SetEuDesc(4, "degC");
host.click("cmdStop");

var chart = host.child("flpGrf");
var tw = 1440 / 96;
function placeCursors() {
    var left = chart.Get(238) * tw, right = chart.Get(237) * tw;
    var middle = (chart.Get(236) + chart.Get(239)) / 2 * tw;
    var at = function (f) { return left + (right - left) * f; };
    host.mouse("down", at(0.30), middle); host.mouse("up", at(0.30), middle);
    host.mouse("down", at(0.62), middle, "shift"); host.mouse("up", at(0.62), middle, "shift");
}
placeCursors();
host.log(ctrl.Statistics());
host.screenshot("ops-statistics.png");
// Too narrow for the table beside the rows: it sits in the plot's lower left corner, naming the tags.
// The cursor lines keep their place in twips when the control is resized, so they are placed afresh.
host.key("Esc");
host.resize(800, 500);
placeCursors();
host.screenshot("ops-statistics-800x500.png");
host.exit(0);
