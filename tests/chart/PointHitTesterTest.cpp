#include "ChartFixture.h"

#include "chart/ChartModel.h"
#include "chart/PointHitTester.h"

#include <gtest/gtest.h>

#include <cmath>

namespace quorvel {
namespace {

using namespace charttest;

// Three traces over five points, times 0..4 mapped to x = 10..50; trace 1 on the left axis (0..100 onto
// y = 110..10), trace 2 on the right (0..10 onto the same rows), trace 3 on the time axis (never drawn).
class PointHits : public ::testing::Test {
protected:
    void SetUp() override
    {
        model.SetTraceCount(4);
        model.SetTraceAxis(1, ChartModel::kLeftAxis);
        model.SetTraceAxis(2, ChartModel::kRightAxis);
        model.SetTraceAxis(3, ChartModel::kTimeAxis);
        // Trace 1 marks a missing value with 0, which maps onto the plot (x = 40, y = 110).
        model.SetMissingMark(1, 0.0);
        const double left[] = {50, 60, std::nan(""), 0, 50};
        const double right[] = {1, 5.6, 3, 4, 5};
        for (int p = 1; p <= 5; ++p) {
            model.SetPoint(p, 0, p - 1);
            model.SetPoint(p, 1, left[p - 1]);
            model.SetPoint(p, 2, right[p - 1]);
            model.SetPoint(p, 3, 50);
        }
    }

    std::optional<PointHitTester::Hit> At(double x, double y) const
    {
        return PointHitTester::Find(model, view, QPointF(x, y));
    }

    ChartModel model;
    // The plot ends at x = 40: the last point (x = 50) lies beyond it.
    PointHitTester::View view{QRect(QPoint(10, 10), QPoint(40, 110)), ScaleMap(0, 4, 10, 50), ScaleMap(0, 100, 110, 10),
                              ScaleMap(0, 10, 110, 10)};
};

TEST_F(PointHits, FindsTheNearestDrawnPointWithinTheRadius)
{
    using Hit = PointHitTester::Hit;
    struct Case {
        const char* what;
        double x, y;
        std::optional<Hit> hit;
    };
    const Case cases[] = {
        {"on trace 1, point 1", 10, 60, Hit{1, 1}},
        {"a little off it", 13, 63, Hit{1, 1}},
        {"just beyond the radius", 10 + PointHitTester::kRadius + 0.5, 60, std::nullopt},
        // Point 2 of trace 1 is at (20, 50), of trace 2 (by the right axis) at (20, 54).
        {"trace 1, the nearer of two", 20, 51, Hit{1, 2}},
        {"trace 2, the nearer of two", 20, 55, Hit{2, 2}},
        // Trace 3 has points at y = 60 everywhere by the left axis, but it is on the time axis.
        {"a NaN point, and a trace on the time axis, are not drawn", 30, 60, std::nullopt},
        {"a missing mark is not drawn", 40, 110, std::nullopt},
        {"a point beyond the plot is not drawn", 50, 60, std::nullopt},
        {"empty plot", 25, 15, std::nullopt},
    };
    for (const Case& c : cases)
        EXPECT_EQ(At(c.x, c.y), c.hit) << c.what;
}

TEST_F(PointHits, AMarkThatIsNotMissingIsAPointLikeAnyOther)
{
    model.SetMissingEnabled(1, false);
    EXPECT_EQ(At(40, 110), (PointHitTester::Hit{1, 4}));
}

} // namespace
} // namespace quorvel
