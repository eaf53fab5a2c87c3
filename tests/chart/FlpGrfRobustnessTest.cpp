#include "ChartFixture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace quorvel;
using namespace quorvel::charttest;

namespace {

// Pixels of the trace colour outside the plot area: a trace is clipped to the plot, whatever its values.
int InkOutsidePlot(const QImage& image, const QRect& plot, QColor colour)
{
    const QRect inside = plot.adjusted(-1, -1, 1, 1);
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += !inside.contains(x, y) && InkNear(image, x, y, colour, 0, 0.25);
    return ink;
}

// Pixels of the trace colour anywhere.
int InkAnywhere(const QImage& image, QColor colour)
{
    int ink = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            ink += InkNear(image, x, y, colour, 0, 0.25);
    return ink;
}

} // namespace

// Whatever a host or a damaged history hands the chart, it paints without failing, draws the sound
// points it was given, and draws nothing where no point may be: off-scale, NaN, the missing mark,
// outside the plot.
TEST(ChartRobustness, PaintsAnyPointValuesAndAxisSettings)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Date now = Date::FromParts(2026, 12, 5, 10, 0, 0);
    struct Case {
        const char* what;
        double time;
        double value;
        bool breaksTheLine;  // no time or no value: the neighbours are not joined
    };
    const Case cases[] = {
        {"huge value", now.Value(), 1e300, false},   {"infinite value", now.Value(), inf, false},
        {"minus infinity", now.Value(), -inf, false}, {"NaN value", now.Value(), nan, true},
        {"NaN time", nan, 50.0, true},                {"infinite time", inf, 50.0, true},
        {"time before 1899", -1e6, 50.0, false},      {"huge time", 1e12, 50.0, false},
    };
    // Each value once between sound neighbours (a line) and once between gaps (a lone dot).
    for (const double neighbour : {20.0, kMissingMark})
    for (const Case& c : cases) {
        FlpGrf chart;
        chart.resize(640, 360);
        ChartScene scene(chart);
        scene.Startup(now, true);
        chart.PutPoint(1, 0, now.AddSeconds(-30).Value());
        chart.PutPoint(1, 1, neighbour);
        chart.PutPoint(2, 0, c.time);
        chart.PutPoint(2, 1, c.value);
        chart.PutPoint(3, 0, now.AddSeconds(-10).Value());
        chart.PutPoint(3, 1, neighbour);
        const QImage image = chart.grab().toImage();
        ASSERT_FALSE(image.isNull()) << c.what;

        const QColor trace = chart.Palette().ToQColor(chart.Model().Trace(1).colour);
        const QRect plot = chart.PlotRect();
        EXPECT_EQ(InkOutsidePlot(image, plot, trace), 0) << c.what;
        if (neighbour == kMissingMark) {
            // Only the bad point is left between two missing ones, and it cannot be drawn.
            EXPECT_EQ(InkAnywhere(image, trace), 0) << c.what << " between missing points";
            continue;
        }
        const ScaleMap x = chart.TimeMap();
        const int y = static_cast<int>(chart.ValueMap(1).ToPixel(neighbour));
        EXPECT_TRUE(InkNear(image, static_cast<int>(x.ToPixel(now.AddSeconds(-30).Value())), y, trace)) << c.what;
        EXPECT_TRUE(InkNear(image, static_cast<int>(x.ToPixel(now.AddSeconds(-10).Value())), y, trace)) << c.what;
        if (c.breaksTheLine) {
            // (A faint coverage is the value grid under the line, not the trace.)
            const int between = static_cast<int>(x.ToPixel(now.AddSeconds(-20).Value()));
            EXPECT_FALSE(InkNear(image, between, y, trace, 2, 0.25)) << c.what << ": the line breaks there";
        }
    }
    // Degenerate axes: empty, reversed and non-finite ranges and steps.
    for (const std::pair<double, double>& range : {std::pair{5.0, 5.0}, std::pair{10.0, 0.0}, std::pair{nan, inf}}) {
        FlpGrf chart;
        chart.resize(640, 360);
        ChartScene scene(chart);
        scene.Startup(now, true);
        for (int axis : {0, 1, 2}) {
            chart.Put(kSelectAxis, axis);
            chart.Put(kAxisMinimum, range.first);
            chart.Put(kAxisMaximum, range.second);
            chart.Put(kGridStep, range.first - range.second);
        }
        chart.PutPoint(1, 0, 5.0);
        chart.PutPoint(1, 1, 5.0);
        const QImage image = chart.grab().toImage();
        ASSERT_FALSE(image.isNull()) << range.first << ".." << range.second;
        const QColor trace = chart.Palette().ToQColor(chart.Model().Trace(1).colour);
        EXPECT_EQ(InkOutsidePlot(image, chart.PlotRect(), trace), 0) << range.first << ".." << range.second;
        if (std::isfinite(range.first) && std::isfinite(range.second)) {
            // The point lies on the range (mid-way, or where an empty range puts everything): drawn mid-plot.
            const QPoint centre = chart.PlotRect().center();
            EXPECT_TRUE(InkNear(image, centre.x(), centre.y(), trace, 2)) << range.first << ".." << range.second;
        } else {
            EXPECT_EQ(InkAnywhere(image, trace), 0) << "no range to place the point on";
        }
        EXPECT_TRUE(std::isfinite(chart.Call(kPositionToValue, {300 * 15, 1}).toDouble()) ||
                    !std::isfinite(range.first));
    }
}

// A point put far past a trace's end would allocate the whole gap in one call (160 MB for point
// 20,000,000): the chart refuses it as a failed call, an AutomationError with the invalid-argument
// number, and stores nothing. The cases are the puts a host may make; the last ones are accepted.
TEST(ChartRobustness, PointPutsBeyondReachFailVisiblyAndAllocateNothing)
{
    FlpGrf chart;
    constexpr int kReach = static_cast<int>(ChartPoints::kMaxReach);
    struct Case { QVariantList indexes; bool accepted; };
    const Case cases[] = {
        {{20'000'000, 1}, false},
        {{kReach + 1, 1}, false},               // one past the reach of an empty trace
        {{ChartPoints::kMaxPoints + 1, 1}, false},
        {{4294967297.0, 1}, false},             // 2^32 + 1 is not point 1
        {{std::numeric_limits<double>::quiet_NaN(), 1}, false},
        {{QStringLiteral("abc"), 1}, false},
        {{1.5, 1}, false},
        {{1, ChartPoints::kMaxTraces}, false},
        {{1}, false},
        {{1, 1}, true},
        {{kReach, 2}, true},                    // the furthest one call may reach on an empty trace
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QVariant(c.indexes).toStringList().join(u',').toStdString());
        const int before = chart.Model().Points().Count(1) + chart.Model().Points().Count(2);
        bool failed = false;
        try {
            chart.PutIndexed(kPointValue, c.indexes, 5.0);
        } catch (const AutomationError& error) {
            failed = true;
            EXPECT_EQ(error.Number(), FlpGrf::kErrorInvalidArgument);
            EXPECT_TRUE(error.Description().startsWith(QStringLiteral("PutIndexed: "))) << error.what();
        }
        EXPECT_EQ(failed, !c.accepted);
        const int after = chart.Model().Points().Count(1) + chart.Model().Points().Count(2);
        EXPECT_EQ(after > before, c.accepted);
    }
    // The trace filled by the last case is reached point by point beyond the reach of one call.
    EXPECT_NO_THROW(chart.PutIndexed(kPointValue, {kReach + 1, 2}, 6.0));
    EXPECT_EQ(chart.Model().Points().Count(2), kReach + 1);
}

TEST(ChartRobustness, AFailureHandlerTakesTheFailureInsteadOfAThrow)
{
    FlpGrf chart;
    QString reported;
    chart.SetFailureHandler([&](const AutomationError& error) { reported = error.Description(); });
    EXPECT_NO_THROW(chart.PutIndexed(kPointValue, {20'000'000, 1}, 5.0));
    EXPECT_TRUE(reported.startsWith(QStringLiteral("PutIndexed: point 20000000 of trace 1"))) << reported.toStdString();
    EXPECT_EQ(chart.Model().Points().Count(1), 0);
}
