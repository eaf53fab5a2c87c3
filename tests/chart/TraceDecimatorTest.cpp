#include "chart/TraceDecimator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMark = -999999.0;

// Values 0..100 on rows 100..0, so a value reads straight off as 100 - y.
const ScaleMap kY(0, 100, 100, 0);

std::vector<int> Runs(const std::vector<double>& xs, const std::vector<double>& values, TraceDecimator::Rules rules,
                      double left = 0, double right = 1000, TracePolylines* keep = nullptr)
{
    TracePolylines out;
    TraceDecimator::Decimate(xs.data(), values.data(), xs.size(), left, right, kY, rules, 1.0, out);
    if (keep)
        *keep = out;
    return out.runs;
}

TEST(TraceDecimator, MissingMarkBreaksTheLineOrIsJoinedAcross)
{
    const std::vector<double> xs = {10, 20, 30, 40, 50, 60};
    const std::vector<double> values = {10, 20, kMark, 40, 50, 60};
    TracePolylines lines;
    EXPECT_EQ(Runs(xs, values, {true, true, kMark}, 0, 1000, &lines), (std::vector<int>{2, 3}));
    EXPECT_EQ(lines.points[2], QPointF(40, 60));

    // Joined: the neighbours connect over the missing point.
    EXPECT_EQ(Runs(xs, values, {true, false, kMark}, 0, 1000, &lines), (std::vector<int>{5}));
    EXPECT_EQ(lines.points[1], QPointF(20, 80));
    EXPECT_EQ(lines.points[2], QPointF(40, 60));

    // Without a mark the value is plotted as it is, pulled in to just beyond the plot.
    EXPECT_EQ(Runs(xs, values, {false, true, kMark}, 0, 1000, &lines), (std::vector<int>{6}));
    EXPECT_DOUBLE_EQ(lines.points[2].y(), 100 + TraceDecimator::kFarBeyond);

    // NaN (a point never written, or no time) always breaks.
    EXPECT_EQ(Runs(xs, {10, kNaN, 30, 40, 50, 60}, {true, false, kMark}), (std::vector<int>{1, 4}));
    EXPECT_EQ(Runs({10, 20, kNaN, 40, 50, 60}, values, {true, false, kMark}), (std::vector<int>{2, 3}));
    // So does an infinite time: a line to it would have no end to draw to.
    const double inf = std::numeric_limits<double>::infinity();
    EXPECT_EQ(Runs({10, 20, inf, 40, 50, 60}, {10, 20, 30, 40, 50, 60}, {}), (std::vector<int>{2, 3}));
    EXPECT_EQ(Runs({10, 20, -inf, 40, 50, 60}, {10, 20, 30, 40, 50, 60}, {}), (std::vector<int>{2, 3}));
    // Every point missing: nothing to draw.
    EXPECT_TRUE(Runs(xs, std::vector<double>(6, kMark), {true, true, kMark}).empty());
}

TEST(TraceDecimator, OnlyTheNearestPointsOutsideTheRangeJoinIn)
{
    const std::vector<double> xs = {-30, -20, -10, 50, 60, 110, 120, 130};
    const std::vector<double> values = {1, 2, 3, 4, 5, 6, 7, 8};
    TracePolylines lines;
    EXPECT_EQ(Runs(xs, values, {}, 0, 100, &lines), (std::vector<int>{4}));
    EXPECT_EQ(lines.points.front(), QPointF(-10, 97));
    EXPECT_EQ(lines.points.back(), QPointF(110, 94));
    // Wholly outside: nothing.
    EXPECT_TRUE(Runs({-30, -20}, {1, 2}, {}, 0, 100).empty());
}

TEST(TraceDecimator, KeepsFirstLowHighAndLastOfEachPixelColumn)
{
    // 100 points per column over 10 columns, with a one-sample spike in column 4.
    std::vector<double> xs, values;
    for (int i = 0; i < 1000; ++i) {
        xs.push_back(10.0 + i / 100.0);
        values.push_back(50.0 + 10.0 * std::sin(i * 0.05));
    }
    values[437] = 99.0;
    TracePolylines lines;
    Runs(xs, values, {}, 0, 1000, &lines);
    ASSERT_EQ(lines.runs.size(), 1u);
    EXPECT_LE(lines.points.size(), 40u);
    EXPECT_GE(lines.points.size(), 20u);
    double top = 1e9;
    for (const QPointF& p : lines.points)
        top = std::min(top, p.y());
    EXPECT_DOUBLE_EQ(top, 1.0) << "the spike to 99 survives";
    // In time order: within a column the points keep the order they came in.
    for (std::size_t i = 1; i < lines.points.size(); ++i)
        EXPECT_GE(lines.points[i].x(), lines.points[i - 1].x());
    EXPECT_EQ(lines.points.front(), QPointF(xs.front(), 100 - values.front()));
    EXPECT_EQ(lines.points.back(), QPointF(xs.back(), 100 - values.back()));
}

// What a column keeps, worked out the plain way: cut at missing values, group by pixel column, keep the
// first point, the earliest lowest and highest and the last, in the order they came.
std::vector<QPointF> KeptPoints(const std::vector<double>& xs, const std::vector<double>& values)
{
    std::vector<QPointF> kept;
    std::size_t i = 0;
    while (i < xs.size()) {
        if (std::isnan(values[i]) || values[i] == kMark) {
            ++i;
            continue;
        }
        std::size_t end = i + 1;
        while (end < xs.size() && std::floor(xs[end]) == std::floor(xs[i]) && !std::isnan(values[end]) &&
               values[end] != kMark)
            ++end;
        std::size_t low = i, high = i;
        for (std::size_t k = i; k < end; ++k) {
            low = values[k] < values[low] ? k : low;
            high = values[k] > values[high] ? k : high;
        }
        std::vector<std::size_t> picks{i, std::min(low, high), std::max(low, high), end - 1};
        picks.erase(std::unique(picks.begin(), picks.end()), picks.end());
        for (std::size_t k : picks)
            kept.emplace_back(xs[k], 100 - values[k]);
        i = end;
    }
    return kept;
}

TEST(TraceDecimator, DenseColumnsKeepTheEarliestExtremesWhateverTheirPositionAndTies)
{
    // Columns of 1 to 9 points, so a column starts at either parity; values on five levels, so the
    // lowest and highest come again later in a column; missing values and marks at every position.
    for (int gapEvery : {0, 7, 10, 23}) {
        SCOPED_TRACE(gapEvery);
        std::vector<double> xs, values;
        for (int column = 0; column < 300; ++column) {
            const int count = 1 + column % 9;
            for (int k = 0; k < count; ++k) {
                const int i = static_cast<int>(xs.size());
                xs.push_back(10.0 + column + (k + 0.5) / count);
                double v = 20.0 * ((i * 7 + column) % 5);
                if (gapEvery > 0 && i % gapEvery == gapEvery - 1)
                    v = (i / gapEvery) % 2 ? kNaN : kMark;
                values.push_back(v);
            }
        }
        // Point by point, and with the xs known to ascend (columns found by searching, extremes read
        // off the values): the same points.
        for (const bool ascend : {false, true}) {
            TracePolylines lines;
            TraceDecimator::Decimate(xs.data(), values.data(), xs.size(), 0, 1000, kY, {}, 1.0, lines, ascend);
            EXPECT_EQ(lines.points, KeptPoints(xs, values)) << "ascending " << ascend;
        }
    }
}

TEST(TraceDecimator, FewPointsPassUnchanged)
{
    const std::vector<double> xs = {0.5, 3.5, 7.5, 12.5};
    const std::vector<double> values = {0, 100, 0, 100};
    TracePolylines lines;
    EXPECT_EQ(Runs(xs, values, {}, 0, 100, &lines), (std::vector<int>{4}));
    EXPECT_EQ(lines.points[1], QPointF(3.5, 0));
}

TEST(TraceDecimator, DecimatesInDevicePixels)
{
    // Two points half a widget pixel apart share a column at ratio 1 but not at ratio 2.
    std::vector<double> xs, values;
    for (int i = 0; i < 400; ++i) {
        xs.push_back(i * 0.5);
        values.push_back(i % 2 ? 10 : 90);
    }
    TracePolylines one, two;
    TraceDecimator::Decimate(xs.data(), values.data(), xs.size(), 0, 1000, kY, {}, 1.0, one);
    TraceDecimator::Decimate(xs.data(), values.data(), xs.size(), 0, 1000, kY, {}, 2.0, two);
    EXPECT_EQ(one.points.size(), 400u);  // first and last of each column are its two points
    EXPECT_EQ(two.points.size(), 400u);
    std::vector<double> dense_xs, dense_values;
    for (int i = 0; i < 4000; ++i) {
        dense_xs.push_back(i * 0.05);
        dense_values.push_back(i % 2 ? 10 : 90);
    }
    TraceDecimator::Decimate(dense_xs.data(), dense_values.data(), dense_xs.size(), 0, 1000, kY, {}, 1.0, one);
    TraceDecimator::Decimate(dense_xs.data(), dense_values.data(), dense_xs.size(), 0, 1000, kY, {}, 2.0, two);
    EXPECT_LE(one.points.size(), 4u * 200u);
    EXPECT_LE(two.points.size(), 4u * 400u);
    EXPECT_GT(two.points.size(), one.points.size());
}

} // namespace
} // namespace quorvel
