#include "common/Date.h"
#include "chart/TickPlacer.h"
#include "chart/TimeTicks.h"
#include "chart/ValueTicks.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace quorvel {
namespace {

struct PlaceCase {
    const char* name;
    double minimum, maximum, step;
    std::vector<double> ticks;
};

TEST(TickPlacer, WholeStepsFromTheMinimumUpToTheMaximum)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const PlaceCase cases[] = {
        {"step divides the span: lines on both edges", 0, 100, 20, {0, 20, 40, 60, 80, 100}},
        {"step not dividing the span stops inside", 10, 17, 3, {10, 13, 16}},
        {"a tenth that does not add up exactly still ends on the maximum", 0, 0.3, 0.1, {0, 0.1, 0.2, 0.3}},
        {"no step: five divisions", 0, 10, 0, {0, 2, 4, 6, 8, 10}},
        {"negative step: five divisions", 0, 10, -3, {0, 2, 4, 6, 8, 10}},
        {"NaN step: five divisions", -5, 5, nan, {-5, -3, -1, 1, 3, 5}},
    };
    for (const PlaceCase& c : cases) {
        const std::vector<double> ticks = TickPlacer::Place(c.minimum, c.maximum, c.step);
        ASSERT_EQ(ticks.size(), c.ticks.size()) << c.name;
        for (std::size_t k = 0; k < ticks.size(); ++k)
            EXPECT_NEAR(ticks[k], c.ticks[k], 1e-12) << c.name << " tick " << k;
        EXPECT_EQ(ticks.back(), std::min(ticks.back(), c.maximum)) << c.name << ": never past the maximum";
    }
    // The last tick of a dividing step is the maximum itself, not a rounding error beside it.
    EXPECT_EQ(TickPlacer::Place(0, 0.3, 0.1).back(), 0.3);
}

TEST(TickPlacer, TooFineAStepIsWidenedByAWholeMultiple)
{
    const std::vector<double> ticks = TickPlacer::Place(0, 10000, 1);
    EXPECT_LE(ticks.size(), static_cast<std::size_t>(TickPlacer::kMaxTicks) + 1);
    EXPECT_GT(ticks.size(), static_cast<std::size_t>(TickPlacer::kMaxTicks) / 2);
    const double step = ticks[1] - ticks[0];
    EXPECT_EQ(step, std::round(step)) << "still a whole number of the step asked for";
}

// Both axes place their ticks alike: the time axis in days, after turning its step unit into days.
TEST(TickPlacer, TimeAndValueAxesShareIt)
{
    const double start = Date::FromParts(2024, 3, 4, 10, 0, 0).Value();
    const double end = start + 300.0 / Date::kSecondsPerDay;
    EXPECT_EQ(TimeTicks::Place(start, end, TimeTicks::kUnitMinutes, 1),
              TickPlacer::Place(start, end, 60.0 / Date::kSecondsPerDay));
    EXPECT_EQ(TimeTicks::Place(start, end, TimeTicks::kUnitSeconds, 0), TickPlacer::Place(start, end, 0));
    EXPECT_EQ(ValueTicks::Place(-50, 150, 40), TickPlacer::Place(-50, 150, 40));
    // What each axis does with a range TickPlacer does not take: the value axis turns a reversed range
    // and a negative step round, the time axis shows the start of an empty or reversed one alone.
    EXPECT_EQ(ValueTicks::Place(150, -50, -40), TickPlacer::Place(-50, 150, 40));
    EXPECT_EQ(TimeTicks::Place(end, start, TimeTicks::kUnitSeconds, 60), std::vector<double>{end});
    EXPECT_TRUE(ValueTicks::Place(0, std::numeric_limits<double>::infinity(), 1).empty());
    EXPECT_TRUE(TimeTicks::Place(std::nan(""), end, TimeTicks::kUnitSeconds, 60).empty());
}

} // namespace
} // namespace quorvel
