// Draws the trend over the autumn change of summer time in Berlin (docs/ops-time-axis-dst.png):
//   TZ=Europe/Berlin quorvel-trend --script docs/ops-time-axis-dst.js
// A historian serves a sample every five minutes of absolute time, stamped as its Berlin clock read them:
// 01:30 CEST .. 02:55 CEST, then 02:00 CET .. 03:20 CET.
var changeUtc = Date.UTC(2026, 9, 25, 1, 0, 0);
function automationDate(ms) {
    return (ms - new Date(ms).getTimezoneOffset() * 60000) / 86400000 + 25569;
}
var values = [], stamps = [], confidences = [];
for (var ms = changeUtc - 90 * 60000; ms <= changeUtc + 80 * 60000; ms += 5 * 60000) {
    var minutes = (ms - changeUtc) / 60000;
    values.push(100 + 60 * Math.sin(minutes / 20));
    stamps.push(automationDate(ms));
    confidences.push(100);
}
host.pinClock("2026-10-25 03:20:00");
var tags = [];
host.registerComponent("VisualPHD.Data", {
    set HostName(h) {}, set SampleFrequency(s) {}, set MinimumConfidence(c) {}, set SampleMethod(m) {},
    set StartTime(t) {}, set EndTime(t) {},
    Login: function (user, password) {},
    Fetch: function () {},
    Tags: { removeAll: function () { tags = []; }, Add: function (t) { tags.push(t); },
            get Count() { return tags.length; },
            Item: function (t) {
                return { UnpackResults: function (v, ts, c) {
                    for (var i = 0; i < values.length; ++i) { v.push(values[i]); ts.push(stamps[i]); c.push(100); }
                } };
            } }
});
host.resize(1000, 600);
ctrl.NumTags = 1;
ctrl.SetTagParameter(1, "FIC101.PV");
ctrl.GridVisible = true;
host.connectTimer();
ctrl.DefineTags();
host.screenshot("ops-time-axis-dst.png");
ctrl.SummerTimeAxis = false;
host.screenshot("ops-time-axis-dst-off.png");
host.exit(0);
