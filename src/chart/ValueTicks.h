#pragma once

#include "chart/TickPlacer.h"

#include <QString>
#include <vector>

namespace quorvel {

// Where a value axis puts its grid lines and how its numbers read. Pure: no painter, no widget.
// Ticks run from the minimum by whole steps up to the maximum, as the control's "five divisions" expect.
class ValueTicks {
public:
    static constexpr int kMaxTicks = TickPlacer::kMaxTicks;
    static constexpr int kDefaultDivisions = TickPlacer::kDefaultDivisions;
    static constexpr int kMaxDecimals = 6;

    static std::vector<double> Place(double minimum, double maximum, double step);
    // decimals < 0 picks enough decimals for the step to show (a step of 0.25 gives two).
    static QString Format(double value, int decimals, double step);
    static int AutoDecimals(double step);
};

} // namespace quorvel
