// Draws the colour pictures (docs/ops-colour-*.png): four tags on the default black plot and on a silver
// (ISA-101 grey) one.   quorvel-trend --script docs/ops-colour.js      (writes into the working folder)
// Each vision's copy:   make_chart_png --vision protan ops-colour-normal.png ops-colour-protan.png
host.pinClock("2026-06-10 12:00:00");
host.resize(1000, 600);
ctrl.Simulate = true;
ctrl.NumTags = 4;
ctrl.SetTagParameter(1, "FIC101.PV");
ctrl.SetTagParameter(2, "LIC205.PV");
ctrl.SetTagParameter(3, "PIC120.PV");
ctrl.SetTagParameter(4, "TIC310.PV");
host.connectTimer();
ctrl.DefineTags();
ctrl.SetPVEUHI(1, 200);
ctrl.SetPVEUHI(4, 400);
ctrl.HistoryWindow = "30m";
ctrl.GridVisible = true;
host.click("optAxisRight_2");
host.screenshot("ops-colour-normal.png");
ctrl.GraphBackColour = 0xC0C0C0;
ctrl.GraphGridColour = 0xA0A0A0; // a grey plot wants a light grid
host.screenshot("ops-colour-grey.png");
host.exit(0);
