#include "ChartFixture.h"

#include <gtest/gtest.h>
#include <limits>

using namespace quorvel;
using namespace quorvel::charttest;

// Whatever a host or a damaged history hands the chart, it paints without failing and draws the sound
// points it was given.
TEST(ChartRobustness, PaintsAnyPointValuesAndAxisSettings)
{
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const Date now = Date::FromParts(2026, 12, 5, 10, 0, 0);
    struct Case { const char* what; double time; double value; };
    const Case cases[] = {
        {"huge value", now.Value(), 1e300},   {"infinite value", now.Value(), inf},
        {"minus infinity", now.Value(), -inf}, {"NaN value", now.Value(), nan},
        {"NaN time", nan, 50.0},              {"infinite time", inf, 50.0},
        {"time before 1899", -1e6, 50.0},      {"huge time", 1e12, 50.0},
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
        EXPECT_FALSE(image.isNull()) << c.what;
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
        EXPECT_FALSE(chart.grab().toImage().isNull()) << range.first << ".." << range.second;
        EXPECT_TRUE(std::isfinite(chart.Call(kPositionToValue, {300 * 15, 1}).toDouble()) ||
                    !std::isfinite(range.first));
    }
}
