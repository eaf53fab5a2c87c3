// Draws the pictures of the cursor and of a zoom box being dragged (docs/cursor.png, docs/zoom-box.png):
//   quorvel-trend --script docs/cursor-zoom.js            (writes into the working folder)
// Two simulated tags over the last two hours; the mouse is driven in the chart's twips.
host.pinClock("2026-06-10 12:00:00");
ctrl.Simulate = true;
ctrl.NumTags = 2;
ctrl.SetTagParameter(1, "FIC101.PV");
ctrl.SetTagParameter(2, "LIC205.PV");
host.connectTimer();
ctrl.DefineTags();
ctrl.HistoryWindow = "2h";
ctrl.SetPVEUHI(1, 200);
ctrl.SetEuDesc(1, "t/h");
// The level's range is 20..80 %: the right axis, drawn in percent of that range, is labelled 20 .. 80.
ctrl.SetPVEULO(2, 20);
ctrl.SetPVEUHI(2, 80);
ctrl.SetEuDesc(2, "%");

var chart = host.child("flpGrf");
var tw = 1440 / 96;
var left = chart.Get(238) * tw, right = chart.Get(237) * tw;
var top = chart.Get(236) * tw, bottom = chart.Get(239) * tw;

// A cursor placed at two thirds of the plot.
var x = left + (right - left) * 0.66;
host.mouse("down", x, (top + bottom) / 2);
host.mouse("up", x, (top + bottom) / 2);
host.screenshot("cursor.png");

// A press elsewhere removes the cursor; the box follows the mouse until the button is let go.
var x1 = left + (right - left) * 0.25, y1 = top + (bottom - top) * 0.2;
var x2 = left + (right - left) * 0.45, y2 = top + (bottom - top) * 0.7;
host.mouse("down", x1, y1);
host.mouse("move", (x1 + x2) / 2, (y1 + y2) / 2);
host.mouse("move", x2, y2);
host.screenshot("zoom-box.png");
host.mouse("up", x2, y2);
host.screenshot("zoomed.png");
host.log("zoomed " + ctrl.IsZoomed + " " + host.child("txtZoomWindow").text);
host.exit(0);
