#pragma once

#include "chart/TickPlacer.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace quorvel {

// Where the time axis puts its grid lines and what its labels say. Pure: no painter, no widget.
//
// Ticks sit at the axis minimum plus whole steps, so a step of span / divisions gives exactly that many
// grid divisions with lines on both edges, which is how the control sizes the step. The step comes in
// the axis's step unit (hours, minutes or seconds).
class TimeTicks {
public:
    static constexpr int kUnitHours = 1;
    static constexpr int kUnitMinutes = 2;
    static constexpr int kUnitSeconds = 3;
    static constexpr int kMaxTicks = TickPlacer::kMaxTicks;
    static constexpr int kDefaultDivisions = TickPlacer::kDefaultDivisions;

    static double StepSeconds(int unit, double step);
    // Tick dates (automation dates) from minDays up to maxDays, both inclusive.
    static std::vector<double> Place(double minDays, double maxDays, int unit, double step);
    // The label of a date in a label format (%H hours, %N minutes, %S seconds, %D day, %C three-letter
    // month, %Y four-digit year, %M month number, %% a percent sign), one entry per line: a carriage
    // return and line feed (or a lone line feed) starts a new line. Shown to the nearest whole second.
    static QStringList Format(double days, const QString& format);
    static int LineCount(const QString& format);
};

} // namespace quorvel
