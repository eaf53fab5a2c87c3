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
    // The round step nearest (by ratio) to `stepSeconds`: 1, 2, 5, 10, 15, 20 or 30 seconds or minutes,
    // 1, 2, 3, 4, 6 or 12 hours, 1, 2 or 7 days. Each divides the next larger unit, so its multiples
    // fall on the same clock readings every minute, hour or day. A step that is not a positive number
    // gives the round step of a fifth of `spanSeconds`.
    static double RoundStepSeconds(double stepSeconds, double spanSeconds);
    // The whole multiples of `stepSeconds` (counted from the date origin, so whole minutes, quarter hours
    // or midnights) from minDays up to maxDays, both inclusive; none for a range that is not a date range.
    // Counted in whole seconds, so a tick lies on its round time exactly, however far from the origin.
    static std::vector<double> PlaceRound(double minDays, double maxDays, double stepSeconds);
    // The label of a date in a label format (%H hours, %N minutes, %S seconds, %D day, %C three-letter
    // month, %Y four-digit year, %M month number, %% a percent sign), one entry per line: a carriage
    // return and line feed (or a lone line feed) starts a new line. Shown to the nearest whole second.
    static QStringList Format(double days, const QString& format);
    static int LineCount(const QString& format);
};

} // namespace quorvel
