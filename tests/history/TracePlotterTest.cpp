/*
 * Drives TracePlotter through TrendRig, whose real chart records every call, and checks both the
 * calls sent and the points the chart then holds. Each test first defines tags and fills the
 * buffer with samples timed from the pinned clock. It then discards the setup calls with TakeCalls
 * and runs PlotTraces, PlotHistory or PlotZoomData. Afterwards it inspects the new calls, the
 * Navigator's shown and pre-zoom ranges, and the fake view. Points are numbered from 1, trace 0
 * holds the sample time as a date value, and tag slot n is drawn on trace n + 1.
 */
#include "TrendRig.h"
#include "chart/ChartSetup.h"

#include "common/Nan.h"

#include <gtest/gtest.h>

#include <map>
#include <utility>
#include <vector>

using namespace quorvel;
using namespace quorvel::historytest;

namespace {

class TracePlotterTest : public ::testing::Test {
protected:
    // Every test starts from a five-minute buffer sampled each second; tests needing another size
    // call SizeHistory again, which also empties it.
    TracePlotterTest() { rig.SizeHistory(5, 1); }

    // Appends samples one second apart, the newest at the present.
    void AppendSeconds(const std::vector<std::vector<float>>& samples)
    {
        // The oldest sample is placed size - 1 seconds back, so four samples land at now-3, now-2,
        // now-1 and now, and the last one sits exactly at the pinned present.
        const Date first = Clock::Now().AddSeconds(-static_cast<double>(samples.size() - 1));
        for (std::size_t i = 0; i < samples.size(); ++i)
            rig.history.AddVal(samples[i], first.AddSeconds(static_cast<double>(i)));
    }

    // Navigation puts each end of the shown range on the time axis, and nothing else.
    static bool AreRangePuts(const std::vector<ChartCall>& calls, Date start, Date end)
    {
        // Expects two select-then-put pairs in either order. Call i must select axis 0, and call i
        // + 1 must put the minimum or the maximum.
        if (calls.size() != 4)
            return false;
        bool minimum = false;
        bool maximum = false;
        for (std::size_t i = 0; i < calls.size(); i += 2) {
            if (calls[i].dispid != kSelectAxis || calls[i].args[0].toInt() != 0)
                return false;
            const double value = calls[i + 1].args[0].toDouble();
            // The comparison is exact on the date value, not within SameTime's millisecond
            // tolerance.
            minimum = minimum || (calls[i + 1].dispid == kAxisMinimum && value == start.Value());
            maximum = maximum || (calls[i + 1].dispid == kAxisMaximum && value == end.Value());
        }
        return minimum && maximum;
    }

    // Point writes keyed by (point, trace); a second write of the same point fails the test.
    static std::map<std::pair<int, int>, double> Written(const std::vector<ChartCall>& calls)
    {
        std::map<std::pair<int, int>, double> written;
        for (const TrendRig::PointWrite& w : TrendRig::PointWrites(calls)) {
            // The flag from emplace is false when the (point, trace) key already exists, so a
            // repeated write fails the test and keeps the first value.
            const bool fresh = written.emplace(std::pair{w.point, w.trace}, w.value.toDouble()).second;
            EXPECT_TRUE(fresh) << "point " << w.point << " trace " << w.trace << " written twice";
        }
        return written;
    }

    TrendRig rig;
};

// Slot 1 is selected, so trace 2 shows its raw value in units. The other traces show percent of
// their own range: 50 in 0..200 gives 25, and 25 in 50..150 gives (25 - 50) / 100 * 100 = -25.
TEST_F(TracePlotterTest, SelectedTagInUnitsOthersInPercentUnclippedNanAsMissingMark)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 200.0f);
    rig.Define(1, QStringLiteral("TI202"), 0.0f, 10.0f);
    rig.Define(2, QStringLiteral("PI303"), 50.0f, 150.0f);
    rig.UseTags(3);
    rig.tagTable.SetSelectedTag(1);

    struct Case {
        float tag0, tag1, tag2;
        double trace1, trace2, trace3;
    };
    const Case cases[] = {
        {50.0f, 75.0f, 100.0f, 25.0, 75.0, 50.0},             // 75 stays 75 although 0..10 is its range
        {-20.0f, -3.0f, 25.0f, -10.0, -3.0, -25.0},           // below range: negative, not clipped
        {300.0f, 12.5f, 180.0f, 150.0, 12.5, 130.0},          // above range: beyond 100, not clipped
        {Nan::Value(), Nan::Value(), Nan::Value(), kMissingMark, kMissingMark, kMissingMark},
    };
    std::vector<std::vector<float>> samples;
    for (const Case& c : cases)
        samples.push_back({c.tag0, c.tag1, c.tag2});
    AppendSeconds(samples);
    // Drops the calls made during setup, so only the writes from PlotTraces are inspected.
    rig.chart.TakeCalls();

    rig.plotter.PlotTraces(rig.history, false);

    const auto written = Written(rig.chart.TakeCalls());
    // Four samples times four traces (the time plus three tags), each written once.
    EXPECT_EQ(written.size(), std::size(cases) * 4);
    for (int p = 1; p <= static_cast<int>(std::size(cases)); ++p) {
        SCOPED_TRACE(p);
        const Case& c = cases[p - 1];
        EXPECT_DOUBLE_EQ(written.at({p, 1}), c.trace1);
        EXPECT_DOUBLE_EQ(written.at({p, 2}), c.trace2);
        EXPECT_DOUBLE_EQ(written.at({p, 3}), c.trace3);
        // The chart's point store holds what was written.
        EXPECT_DOUBLE_EQ(rig.Point(p, 1), c.trace1);
        EXPECT_DOUBLE_EQ(rig.Point(p, 2), c.trace2);
        EXPECT_DOUBLE_EQ(rig.Point(p, 3), c.trace3);
    }
    // Oldest first: point 1 is the oldest sample's time, the last point the newest.
    EXPECT_TRUE(SameTime(Date(rig.Point(1, 0)), Clock::Now().AddSeconds(-3)));
    EXPECT_TRUE(SameTime(Date(rig.Point(4, 0)), Clock::Now()));
}

// Slot 1 is never defined, so it is not a valid tag. Trace 2 gets no writes, while slots 0 and 2
// keep traces 1 and 3.
TEST_F(TracePlotterTest, InvalidTagGetsNoPointsWhileTheOthersKeepTheirPointNumbers)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.Define(2, QStringLiteral("PI303"), 0.0f, 100.0f);
    rig.UseTags(3);
    AppendSeconds({{1.0f, 91.0f, 10.0f}, {2.0f, 92.0f, 20.0f}, {3.0f, 93.0f, 30.0f}});
    rig.chart.TakeCalls();

    rig.plotter.PlotTraces(rig.history, false);

    const auto written = Written(rig.chart.TakeCalls());
    // Three points times three written traces: the time, slot 0 and slot 2.
    EXPECT_EQ(written.size(), 9u);
    for (int p = 1; p <= 3; ++p) {
        EXPECT_TRUE(written.count({p, 0}));
        EXPECT_EQ(written.count({p, 2}), 0u) << "invalid tag written at point " << p;
        // With a 0..100 range the percent equals the raw value, so slot 0 shows 1, 2, 3 and slot 2
        // shows 10, 20, 30.
        EXPECT_DOUBLE_EQ(written.at({p, 1}), p);
        EXPECT_DOUBLE_EQ(written.at({p, 3}), 10.0 * p);
    }
    // The chart's store has no entry for that point either, not just no call for it.
    EXPECT_FALSE(rig.HasPoint(1, 2));
}

TEST_F(TracePlotterTest, EmptyBufferShowsTheLastFiveMinutesAndWritesNothing)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.UseTags(1);
    // Set beforehand so the test can see that plotting nothing leaves it set.
    rig.nav.SetZoomFetchPending(true);
    rig.chart.TakeCalls();

    rig.plotter.PlotTraces(rig.history, true);

    // The end is compared exactly because it is the pinned now itself; the start is 300 seconds
    // back and is compared with SameTime.
    EXPECT_EQ(rig.nav.DisplayEnd(), Clock::Now());
    EXPECT_TRUE(SameTime(rig.nav.DisplayStart(), Clock::Now().AddSeconds(-300)));
    EXPECT_TRUE(AreRangePuts(rig.chart.TakeCalls(), rig.nav.DisplayStart(), rig.nav.DisplayEnd()))
        << "anything but the shown range was written";
    EXPECT_FALSE(rig.HasPoint(1, 0));
    // Nothing plotted, so the zoom-out range and the debug count stay as they were.
    EXPECT_TRUE(rig.nav.ZoomFetchPending());
    EXPECT_EQ(rig.nav.PreZoomEnd(), Date());
    EXPECT_FALSE(rig.view.debugText.has_value());
}

TEST_F(TracePlotterTest, RealTimeWindowEndsAtTheNewestSampleAndStartsAtItsLeftEdge)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.UseTags(1);
    // SizeHistory also selects a one-minute window for the navigation.
    rig.SizeHistory(1, 1);  // 61 slots: a one-minute window
    std::vector<std::vector<float>> samples;
    for (int i = 0; i < 90; ++i)
        samples.push_back({static_cast<float>(i)});
    AppendSeconds(samples);
    const Date newest = rig.history.LastTimestamp();
    ASSERT_TRUE(SameTime(newest, Clock::Now()));
    Clock::Advance(30.0);  // the newest sample, not the clock, ends the window

    rig.debugMode = true;
    // Debug mode makes the view show the plotted point count, which is 61 here.
    rig.plotter.PlotTraces(rig.history, rig.debugMode);

    EXPECT_EQ(rig.nav.DisplayEnd(), newest);
    // The u'n' unit adds minutes, so the window starts one minute before the newest sample.
    EXPECT_TRUE(SameTime(rig.nav.DisplayStart(), newest.Add(u'n', -1)));
    EXPECT_EQ(rig.view.debugText, QStringLiteral("61"));
    // A full plot saves the shown range as the pre-zoom range and clears the pending zoom fetch.
    EXPECT_EQ(rig.nav.PreZoomStart(), rig.nav.DisplayStart());
    EXPECT_EQ(rig.nav.PreZoomEnd(), rig.nav.DisplayEnd());
    EXPECT_FALSE(rig.nav.ZoomFetchPending());
    // The 90 samples overflow the 61 slots, so the last point holds the newest sample, 89.
    EXPECT_DOUBLE_EQ(rig.Point(61, 0), newest.Value());
    EXPECT_DOUBLE_EQ(rig.Point(61, 1), 89.0);
}

TEST_F(TracePlotterTest, NoConnectionShowsTheWindowEndingNowWithItsGrid)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.UseTags(1);
    // Sixty minutes in six divisions, which should give a grid step of 10.
    rig.UseWindow(60, 6);
    rig.nav.SetZoomFetchPending(true);
    rig.plotter.SetNoConnection(true);
    rig.chart.TakeCalls();

    rig.plotter.PlotTraces(rig.history, false);

    EXPECT_EQ(rig.nav.DisplayEnd(), Clock::Now());
    EXPECT_TRUE(SameTime(rig.nav.DisplayStart(), Clock::Now().Add(u'n', -60)));
    std::vector<ChartCall> calls = rig.chart.TakeCalls();
    ASSERT_GE(calls.size(), 6u);
    // The first four calls must be the range puts; the grid calls follow them.
    EXPECT_TRUE(AreRangePuts({calls.begin(), calls.begin() + 4}, rig.nav.DisplayStart(), rig.nav.DisplayEnd()));
    calls.erase(calls.begin(), calls.begin() + 4);
    EXPECT_EQ(calls[0].dispid, kSelectAxis);
    EXPECT_EQ(calls[0].args[0].toInt(), 0);
    EXPECT_EQ(calls[1].dispid, kGridStep);
    EXPECT_DOUBLE_EQ(calls[1].args[0].toDouble(), 10.0);
    // Then the labels for the hour shown, and the range is kept for zooming out.
    EXPECT_EQ(rig.chart.Model().Axis(0).format, ChartSetup::kTimeFormat);
    EXPECT_FALSE(rig.nav.ZoomFetchPending());
    EXPECT_EQ(rig.nav.PreZoomStart(), rig.nav.DisplayStart());
    // Without a connection nothing is plotted; only the range, the grid and the labels are set.
    EXPECT_TRUE(TrendRig::PointWrites(calls).empty());
}

TEST_F(TracePlotterTest, PlotHistoryWritesEveryFetchedSampleOldestFirstOverExactlyTheirSpan)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.UseTags(1);
    rig.SizeHistory(120, 60);  // 121 slots
    // The 120 samples are one minute apart and run from 125 to 6 minutes before now.
    const Date first = Clock::Now().Add(u'n', -125);
    for (int i = 0; i < 120; ++i)
        rig.history.AddVal({static_cast<float>(i)}, first.Add(u'n', i));
    const Date last = first.Add(u'n', 119);
    rig.nav.SetZoomFetchPending(true);
    rig.chart.TakeCalls();

    rig.plotter.PlotHistory(rig.history);

    const std::vector<ChartCall> calls = rig.chart.TakeCalls();
    const auto written = Written(calls);
    // 120 points times two traces: the time and the one tag.
    EXPECT_EQ(written.size(), 240u);
    for (int p = 1; p <= 120; ++p) {
        EXPECT_DOUBLE_EQ(written.at({p, 0}), first.Add(u'n', p - 1).Value()) << p;
        EXPECT_DOUBLE_EQ(written.at({p, 1}), p - 1.0) << p;
    }
    // The spare 121st slot is never written.
    EXPECT_FALSE(rig.HasPoint(121, 0));
    EXPECT_EQ(rig.nav.DisplayStart(), first);
    EXPECT_EQ(rig.nav.DisplayEnd(), last);
    // The end picker is set to the newest fetched sample, not to now.
    EXPECT_EQ(rig.view.endPicker, last);
    EXPECT_FALSE(rig.nav.ZoomFetchPending());
    EXPECT_EQ(rig.nav.PreZoomStart(), first);
    // 119 minutes: seconds as the step unit, a fifth of the span.
    EXPECT_EQ(rig.chart.Model().Axis(0).stepUnit, kStepUnitSeconds);
    // 119 minutes is 7140 seconds, so the step is 7140 / 5 = 1428.
    EXPECT_DOUBLE_EQ(rig.chart.Model().Axis(0).step, 119 * 60 / 5.0);
}

TEST_F(TracePlotterTest, PlotZoomDataKeepsTheZoomsLabelsAndPreZoomRange)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.UseTags(1);
    // A ten-minute buffer at 10-second intervals; the 30 samples span 290 seconds starting 20
    // minutes ago.
    rig.SizeHistory(10, 10);
    const Date first = Clock::Now().Add(u'n', -20);
    for (int i = 0; i < 30; ++i)
        rig.history.AddVal({static_cast<float>(i)}, first.AddSeconds(10.0 * i));
    rig.nav.SetZoomFetchPending(true);
    rig.chart.TakeCalls();

    rig.plotter.PlotZoomData(rig.history);

    const std::vector<ChartCall> calls = rig.chart.TakeCalls();
    // 30 samples times two traces.
    EXPECT_EQ(TrendRig::PointWrites(calls).size(), 60u);
    // Removing the point writes must leave only the two range puts, so no step, format or other
    // axis setting was sent.
    EXPECT_TRUE(AreRangePuts(TrendRig::Without(calls, kPointValue), first, first.AddSeconds(10.0 * 29)))
        << "the zoom's axis settings were rewritten";
    EXPECT_EQ(rig.nav.DisplayStart(), first);
    EXPECT_EQ(rig.nav.DisplayEnd(), first.AddSeconds(10.0 * 29));
    EXPECT_EQ(rig.view.endPicker, first.AddSeconds(10.0 * 29));
    // Unlike PlotHistory, a zoom plot leaves the pre-zoom range at its default and the pending
    // flag set.
    EXPECT_EQ(rig.nav.PreZoomEnd(), Date());
    EXPECT_TRUE(rig.nav.ZoomFetchPending());
}

TEST_F(TracePlotterTest, PlottingAnEmptyFetchDoesNothing)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.UseTags(1);
    rig.chart.TakeCalls();
    // Both functions are called on an empty buffer; neither may touch the chart, the navigation
    // times or the end picker.
    rig.plotter.PlotHistory(rig.history);
    rig.plotter.PlotZoomData(rig.history);
    EXPECT_TRUE(rig.chart.TakeCalls().empty());
    EXPECT_EQ(rig.navView.startTimeSets + rig.navView.endTimeSets, 0);
    EXPECT_FALSE(rig.view.endPicker.has_value());
}

TEST_F(TracePlotterTest, AFetchOfOneSampleKeepsAUsableTimeStep)
{
    rig.Define(0, QStringLiteral("FIC101"), 0.0f, 100.0f);
    rig.UseTags(1);
    // A single sample gives a span of zero.
    rig.history.AddVal({42.0f}, Clock::Now().AddSeconds(-60));
    // The step is read before plotting so the test can show it is kept.
    const double stepBefore = rig.chart.Model().Axis(0).step;
    rig.chart.TakeCalls();

    rig.plotter.PlotHistory(rig.history);

    for (const ChartCall& call : rig.chart.TakeCalls())
        EXPECT_NE(call.dispid, kGridStep) << "a one-sample span set a time step";
    EXPECT_DOUBLE_EQ(rig.chart.Model().Axis(0).step, stepBefore);
    // The kept step is still positive, so the axis stays usable.
    EXPECT_GT(stepBefore, 0.0);
    EXPECT_DOUBLE_EQ(rig.Point(1, 1), 42.0);
}

} // namespace
