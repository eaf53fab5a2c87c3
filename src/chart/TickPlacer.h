#pragma once

#include <vector>

namespace quorvel {

// Grid lines along one axis, shared by the time and the value axes: ticks at the minimum plus whole
// steps, up to and including the maximum. Pure: no painter, no widget.
//
// A step that divides the span gives exactly span / step divisions with lines on both edges, which is
// how the control sizes its steps. The callers turn their own units and odd ranges into a plain
// ascending range and a step first (TimeTicks, ValueTicks).
class TickPlacer {
public:
    // A step that would give more grid lines than this is widened by a whole multiple.
    static constexpr int kMaxTicks = 500;
    // Without a usable step the axis is divided into this many parts.
    static constexpr int kDefaultDivisions = 5;

    // minimum < maximum, both finite; a step that is not positive and finite means "no step".
    static std::vector<double> Place(double minimum, double maximum, double step);
};

} // namespace quorvel
