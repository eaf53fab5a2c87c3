#include "chart/TickPlacer.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {
// Ticks that overshoot the maximum by less than this share of a step are rounding noise, not a tick past it.
constexpr double kEdgeTolerance = 1e-6;
} // namespace

std::vector<double> TickPlacer::Place(double minimum, double maximum, double step)
{
    std::vector<double> ticks;
    const double span = maximum - minimum;
    if (!std::isfinite(step) || step <= 0.0)
        step = span / kDefaultDivisions;
    const double count = std::floor(span / step * (1.0 + kEdgeTolerance)) + 1.0;
    if (count > kMaxTicks)
        step *= std::ceil(count / kMaxTicks);
    for (int k = 0;; ++k) {
        // Multiplying, not accumulating, keeps the last tick on the maximum when the step divides the span.
        const double tick = minimum + k * step;
        if (tick > maximum + step * kEdgeTolerance)
            break;
        ticks.push_back(std::min(tick, maximum));
    }
    return ticks;
}

} // namespace quorvel
