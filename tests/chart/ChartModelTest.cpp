/*
 * Tests ChartModel, the typed settings core behind the chart. Each setter returns a bit mask of
 * what it changed: time labels, layout, traces or points, or kNothing when the axis, trace or
 * point does not exist. Out-of-range values are either clamped or ignored. A chart set up through
 * typed Edit calls must draw the same plot rect and snapshot as one set up through ChartScene's
 * control calls, and must leave the call record empty.
 */
#include "ChartFixture.h"

#include "chart/ChartModel.h"
#include "chart/TimeTicks.h"

#include <gtest/gtest.h>

#include <functional>

namespace quorvel {
namespace {

using namespace charttest;

// Each setter says what it changed, so the widget redoes only that: time-axis settings only the time
// labels (drawn afresh each frame), value-axis settings the cached layout, ranges the traces too.
TEST(ChartModel, SettersReportWhatTheyChanged)
{
    using C = ChartModel;
    // One setter call per case. change is the exact mask it must return; EXPECT_EQ compares the
    // whole value, so an extra bit fails as surely as a missing one.
    struct Case {
        const char* what;
        std::function<unsigned(ChartModel&)> set;
        unsigned change;
    };
    // The first "label format" case keeps one line and changes only the time labels, while the
    // two-line format also changes layout. The last four cases name an axis, trace or point that
    // does not exist: axis 3, axis -1, trace kMaxTraces and point 0 (points start at 1).
    const Case cases[] = {
        {"time step", [](C& m) { return m.SetGridStep(C::kTimeAxis, 60); }, C::kTimeLabels},
        {"left step", [](C& m) { return m.SetGridStep(C::kLeftAxis, 40); }, C::kLayout},
        {"time range", [](C& m) { return m.SetAxisRange(C::kTimeAxis, 1, 2); }, C::kTimeLabels | C::kTraces},
        {"right range", [](C& m) { return m.SetAxisRange(C::kRightAxis, 0, 50); }, C::kLayout | C::kTraces},
        {"left follows data", [](C& m) { return m.SetAxisFixed(C::kLeftAxis, false); }, C::kLayout | C::kTraces},
        {"time grid colour", [](C& m) { return m.SetGridColour(C::kTimeAxis, ChartPalette::kGrey); }, C::kTimeLabels},
        {"same line count", [](C& m) { return m.SetLabelFormat(C::kTimeAxis, QStringLiteral("%H:%N")); }, C::kTimeLabels},
        {"two-line labels", [](C& m) { return m.SetLabelFormat(C::kTimeAxis, QStringLiteral("%D\n%H")); },
         C::kLayout | C::kTimeLabels},
        {"labels hidden", [](C& m) { return m.SetLabelsHidden(C::kTimeAxis, true); }, C::kLayout},
        {"trace colour", [](C& m) { return m.SetTraceColour(1, ChartPalette::kCursor); }, C::kTraces},
        {"font size", [](C& m) { return m.SetFontSize(12); }, C::kLayout | C::kTimeLabels},
        {"frame colour", [](C& m) { return m.SetFrameColour(ChartPalette::kDarkGrey); }, C::kLayout},
        {"a point", [](C& m) { return m.SetPoint(1, 1, 5.0); }, C::kPoints},
        {"no axis 3", [](C& m) { return m.SetGridStep(3, 10); }, C::kNothing},
        {"no axis -1", [](C& m) { return m.SetAxisRange(-1, 0, 1); }, C::kNothing},
        {"no trace past the last", [](C& m) { return m.SetTraceColour(C::kMaxTraces, 1); }, C::kNothing},
        {"no point 0", [](C& m) { return m.SetPoint(0, 1, 5.0); }, C::kNothing},
    };
    // A fresh model per case, so each setter acts on the default state and nothing an earlier case
    // set carries over.
    for (const Case& c : cases) {
        ChartModel model;
        EXPECT_EQ(c.set(model), c.change) << c.what;
    }
}

TEST(ChartModel, TypedSettingsAreTheStateTheChartShows)
{
    ChartModel m;
    // Before anything is set: the control's default colours by palette name.
    EXPECT_EQ(m.Axis(ChartModel::kTimeAxis).colour, ChartPalette::kGrey);
    EXPECT_EQ(m.Axis(ChartModel::kLeftAxis).gridColour, ChartPalette::kDarkGrey);
    // Trace numbers start at 1 while TraceDefault is zero-based: trace 1 takes default colour 0,
    // and trace 4 takes 3.
    EXPECT_EQ(m.Trace(1).colour, ChartPalette::TraceDefault(0));
    EXPECT_EQ(m.FrameColour(), ChartPalette::kGrey);

    m.SetTraceCount(5);
    EXPECT_EQ(m.TraceCount(), 5);
    // Traces nobody coloured take the control's default order.
    EXPECT_EQ(m.Trace(4).colour, ChartPalette::TraceDefault(3));
    m.SetAxisRange(ChartModel::kLeftAxis, -50, 150);
    m.SetGridStep(ChartModel::kTimeAxis, 2, TimeTicks::kUnitMinutes);
    m.SetTraceAxis(2, ChartModel::kRightAxis);
    m.SetTraceAxis(3, 7);  // no such axis: the nearest there is
    m.SetMissingMark(2, -1.0);
    m.SetTraceWidth(2, 3.0);
    m.SetTraceWidth(2, -1.0);  // nonsense is ignored
    // Values that are too large are clamped to kMaxLineWidth and kMaxFontPoints rather than
    // ignored like the negative width.
    m.SetTraceWidth(1, 1e9);
    m.SetFontSize(1e6);
    EXPECT_EQ(m.Axis(ChartModel::kLeftAxis).minimum, -50.0);
    EXPECT_EQ(m.Axis(ChartModel::kLeftAxis).maximum, 150.0);
    EXPECT_EQ(m.Axis(ChartModel::kTimeAxis).step, 2.0);
    EXPECT_EQ(m.Axis(ChartModel::kTimeAxis).stepUnit, TimeTicks::kUnitMinutes);
    EXPECT_EQ(m.Trace(2).axis, ChartModel::kRightAxis);
    // Trace 3 asked for axis 7 and ends up on the right axis.
    EXPECT_EQ(m.Trace(3).axis, ChartModel::kRightAxis);
    EXPECT_EQ(m.Trace(2).missingMark, -1.0);
    EXPECT_EQ(m.Trace(2).lineWidth, 3.0);
    EXPECT_EQ(m.Trace(1).lineWidth, ChartModel::kMaxLineWidth);
    EXPECT_EQ(m.FontPointSize(), ChartModel::kMaxFontPoints);
    // With every axis at its default range, writing points cannot move an axis; letting the right
    // axis follow data makes it true.
    EXPECT_FALSE(m.PointsMoveAxes());
    m.SetAxisFixed(ChartModel::kRightAxis, false);
    EXPECT_TRUE(m.PointsMoveAxes());
}

// The DISPID surface is an adapter over the typed core: the control's calls and the same settings made
// with typed calls draw the same picture, and typed calls leave the call record alone.
TEST(ChartModel, TypedCallsDrawWhatTheControlsCallsDraw)
{
    const Date start = Date::FromParts(2024, 3, 4, 10, 0, 0);
    const Date end = start.AddSeconds(300);
    std::vector<Date> times;
    std::vector<double> flow, level;
    // 31 samples ten seconds apart fill start..end (300 s) exactly; flow sample 12 is the missing
    // mark, so both charts must draw the same gap.
    for (int i = 0; i <= 30; ++i) {
        times.push_back(start.AddSeconds(i * 10));
        flow.push_back(i == 12 ? kMissingMark : 100 + 60 * std::sin(i * 0.3));
        level.push_back(20 + 2 * i);
    }

    // This chart is configured through ChartScene, the control's own sequence of calls.
    FlpGrf byDispid;
    byDispid.resize(800, 400);
    ChartScene scene(byDispid);
    scene.Startup(end, true);
    scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)}, {"LI400", 0, 100, 1, ChartPalette::TraceDefault(1)}},
                0, 1);
    scene.TimeRange(start, end);
    scene.Plot(times, {flow, level});

    FlpGrf typed;
    typed.resize(800, 400);
    // Empties the call record before Edit, so the final TakeCalls sees only what Edit itself
    // recorded.
    typed.TakeCalls();
    // The lambda hands Edit the OR of every setter's change mask.
    typed.Edit([&](ChartModel& m) {
        unsigned c = m.SetFontText(QStringLiteral("Verdana,20"));
        // Three traces: trace 0 carries the times (column 0 of each SetPoint), and traces 1 and 2
        // carry the two tags.
        c |= m.SetTraceCount(3);
        c |= m.SetAxisRange(ChartModel::kTimeAxis, start.Value(), end.Value());
        c |= m.SetGridStep(ChartModel::kTimeAxis, 60, TimeTicks::kUnitSeconds);
        c |= m.SetGridShown(ChartModel::kTimeAxis, true);
        c |= m.SetAxisRange(ChartModel::kLeftAxis, 0, 200);
        c |= m.SetGridStep(ChartModel::kLeftAxis, 40);
        c |= m.SetDecimals(ChartModel::kLeftAxis, 1);
        c |= m.SetGridShown(ChartModel::kLeftAxis, true);
        c |= m.SetAxisColour(ChartModel::kLeftAxis, ChartPalette::TraceDefault(0));
        c |= m.SetAxisRange(ChartModel::kRightAxis, 0, 100);
        c |= m.SetAxisColour(ChartModel::kRightAxis, ChartPalette::TraceDefault(1));
        c |= m.SetTraceAxis(1, ChartModel::kLeftAxis);
        c |= m.SetTraceName(1, QStringLiteral("FIC101"));
        c |= m.SetTraceAxis(2, ChartModel::kRightAxis);
        c |= m.SetTraceColour(2, ChartPalette::TraceDefault(1));
        c |= m.SetTraceName(2, QStringLiteral("LI400"));
        for (std::size_t k = 0; k < times.size(); ++k) {
            // Points are 1-based, so sample k is point k + 1.
            const int p = static_cast<int>(k) + 1;
            c |= m.SetPoint(p, 0, times[k].Value());
            c |= m.SetPoint(p, 1, static_cast<float>(flow[k]));
            c |= m.SetPoint(p, 2, static_cast<float>(level[k]));
        }
        return c;
    });
    EXPECT_TRUE(typed.TakeCalls().empty());
    // The plot rect is compared before the pixels, so a layout difference is reported separately
    // from a drawing difference.
    EXPECT_EQ(typed.PlotRect(), byDispid.PlotRect());
    EXPECT_EQ(typed.Snapshot(), byDispid.Snapshot());
}

} // namespace
} // namespace quorvel
