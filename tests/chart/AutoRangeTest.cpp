/*
 * Checks how AutoRange picks the span of an axis whose range is not fixed. A free value axis spans
 * the values of only the traces drawn against it, skipping NaN and the missing mark, and a free
 * time axis spans the points' times; a lone value or time is padded out. FreeLeftAxis builds the
 * model the value cases share, and the last test drives the same behaviour through the chart's put
 * calls.
 */
#include "ChartFixture.h"

#include "chart/AutoRange.h"
#include "chart/ChartModel.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvel {
namespace {

using namespace charttest;

// One second as a fraction of a day, the unit point times use here, so 45000 + 3 * kSecond is
// three seconds into day 45000.
constexpr double kSecond = 1.0 / Date::kSecondsPerDay;

// A model whose left axis follows its data: trace 1 on the left axis, trace 2 on the right.
ChartModel FreeLeftAxis(const std::vector<double>& left, const std::vector<double>& right)
{
    ChartModel m;
    // Trace 0 holds the times, so three traces give one time column and two value traces.
    m.SetTraceCount(3);
    m.SetTraceAxis(1, ChartModel::kLeftAxis);
    m.SetTraceAxis(2, ChartModel::kRightAxis);
    // The left range is put as 0..100 before the axis is freed, so a case with no usable value
    // falls back to exactly that span.
    m.SetAxisRange(ChartModel::kLeftAxis, 0, 100);
    m.SetAxisFixed(ChartModel::kLeftAxis, false);
    // Points run to the longer list; the shorter trace simply has no value at the later point
    // numbers.
    for (std::size_t k = 0; k < std::max(left.size(), right.size()); ++k) {
        const int p = static_cast<int>(k) + 1;
        // Point p sits p seconds into day 45000, so times rise with the point number.
        m.SetPoint(p, 0, 45000.0 + p * kSecond);
        if (k < left.size())
            m.SetPoint(p, 1, left[k]);
        if (k < right.size())
            m.SetPoint(p, 2, right[k]);
    }
    return m;
}

TEST(AutoRange, AFreeValueAxisSpansTheValuesDrawnAgainstIt)
{
    const double nan = std::nan("");
    struct Case {
        const char* what;
        std::vector<double> left;
        AutoRange::Span span;
    };
    // Padding worked through: for {200, 200}, five percent of 200 is 10, giving 190..210; for {2},
    // five percent is 0.1, below the minimum pad of one, giving 1..3.
    const Case cases[] = {
        {"lowest to highest", {30, -5, 12}, {-5, 30}},
        {"NaN and the missing mark are no values", {nan, 4, kMissingMark, 9}, {4, 9}},
        {"one value: padded by five percent", {200, 200}, {190, 210}},
        {"one small value: padded by at least one", {2}, {1, 3}},
        {"no usable value: the range as put", {nan, kMissingMark}, {0, 100}},
        {"no points at all: the range as put", {}, {0, 100}},
    };
    for (const Case& c : cases) {
        // The right-axis trace's values (far outside) never count for the left axis.
        const ChartModel m = FreeLeftAxis(c.left, {-1000, 1000});
        EXPECT_EQ(AutoRange::Of(m, ChartModel::kLeftAxis), c.span) << c.what;
        EXPECT_EQ(AutoRange::Of(m, ChartModel::kRightAxis), (AutoRange::Span{0, 100})) << c.what << ": fixed";
    }
    // A trace without a missing mark draws that value, so it counts.
    ChartModel m = FreeLeftAxis({kMissingMark, 5}, {});
    m.SetMissingEnabled(1, false);
    // With the missing mark off for trace 1, kMissingMark is an ordinary value and becomes the
    // span's minimum.
    EXPECT_EQ(AutoRange::Of(m, ChartModel::kLeftAxis), (AutoRange::Span{kMissingMark, 5}));
}

TEST(AutoRange, AFreeTimeAxisSpansThePointsTimes)
{
    ChartModel m = FreeLeftAxis({1, 2, 3}, {});
    m.SetAxisFixed(ChartModel::kTimeAxis, false);
    EXPECT_EQ(AutoRange::Of(m, ChartModel::kTimeAxis), (AutoRange::Span{45000.0 + kSecond, 45000.0 + 3 * kSecond}));
    // A single time is padded by half a minute each way.
    ChartModel single = FreeLeftAxis({1}, {});
    single.SetAxisFixed(ChartModel::kTimeAxis, false);
    const AutoRange::Span span = AutoRange::Of(single, ChartModel::kTimeAxis);
    // Compared within a tolerance, since the half-minute pad is added and subtracted as fractions
    // of a day.
    EXPECT_NEAR(span.minimum, 45000.0 + kSecond - AutoRange::kTimePadSeconds * kSecond, 1e-9);
    EXPECT_NEAR(span.maximum, 45000.0 + kSecond + AutoRange::kTimePadSeconds * kSecond, 1e-9);
}

TEST(AutoRange, AnAxisNotFixedFollowsItsDataOnTheChart)
{
    FlpGrf chart;
    chart.resize(600, 300);
    const double t0 = Date::FromParts(2024, 3, 4, 12, 0, 0).Value();
    for (int p = 1; p <= 5; ++p) {
        chart.PutPoint(p, 0, t0 + p / 1440.0);
        // Point 3 carries the missing mark, so the value axis spans 10..50 from points 1, 2, 4 and
        // 5.
        chart.PutPoint(p, 1, p == 3 ? kMissingMark : 10.0 * p);
    }
    chart.Put(kSelectAxis, 1);
    chart.Put(kAxisRangeFixed, false);
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisRangeFixed, false);
    const ScaleMap y = chart.ValueMap(1);
    EXPECT_DOUBLE_EQ(y.V1(), 10.0);
    EXPECT_DOUBLE_EQ(y.V2(), 50.0) << "the missing mark is not data";
    EXPECT_DOUBLE_EQ(chart.TimeMap().V1(), t0 + 1 / 1440.0);
    EXPECT_DOUBLE_EQ(chart.TimeMap().V2(), t0 + 5 / 1440.0);
    // Raising point 4 to 90 moves the free axis's top at once, with no further call.
    chart.PutPoint(4, 1, 90.0);
    EXPECT_DOUBLE_EQ(chart.ValueMap(1).V2(), 90.0);
    // Fixed again: the range put is the range shown.
    chart.Put(kSelectAxis, 1);
    chart.Put(kAxisRangeFixed, true);
    // 100 is the top of the range the left axis had before it was freed.
    EXPECT_DOUBLE_EQ(chart.ValueMap(1).V2(), 100.0);
}

} // namespace
} // namespace quorvel
