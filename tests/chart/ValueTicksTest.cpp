/*
 * Checks that ValueTicks::Place lays ticks from the minimum upward by the step, never past the
 * maximum, and that ValueTicks::Format writes each one. Reversed bounds give the same ticks, a
 * zero step lets Place choose its own, and -1 decimals let Format take the places from the step.
 */
#include "chart/ValueTicks.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct ValueCase {
    double minimum, maximum, step;
    int decimals;
    std::vector<QString> labels;
};

TEST(ValueTicks, PlacesFromTheMinimumByTheStep)
{
    const ValueCase cases[] = {
        {0, 100, 20, 0, {"0", "20", "40", "60", "80", "100"}},
        {0, 250, 50, 1, {"0.0", "50.0", "100.0", "150.0", "200.0", "250.0"}},
        {-1, 1, 0.4, 2, {"-1.00", "-0.60", "-0.20", "0.20", "0.60", "1.00"}},
        {-0.3, 0.3, 0.1, 1, {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
        {10, 17, 3, 0, {"10", "13", "16"}},
        {0, 1, 0.25, -1, {"0.00", "0.25", "0.50", "0.75", "1.00"}},
        {0, 10, 0, -1, {"0", "2", "4", "6", "8", "10"}},
        {100, 0, 20, 0, {"0", "20", "40", "60", "80", "100"}},
    };
    for (const ValueCase& c : cases) {
        const std::vector<double> ticks = ValueTicks::Place(c.minimum, c.maximum, c.step);
        std::vector<QString> labels;
        for (double v : ticks)
            labels.push_back(ValueTicks::Format(v, c.decimals, c.step > 0 ? c.step : 2));
        EXPECT_EQ(labels, c.labels) << c.minimum << ".." << c.maximum << " by " << c.step;
    }
}

} // namespace
} // namespace quorvel
