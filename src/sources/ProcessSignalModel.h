#pragma once

#include "common/Date.h"

#include <QString>
#include <vector>

namespace quorvel {

// Plausible plant signals for demonstrations and the simulated historian. Each loop has a set point that
// steps every few minutes, a measurement that follows it with a first-order lag plus noise and a slow
// disturbance, and a controller output that kicks on a set-point change and leans against the
// disturbance. A value depends only on the tag and the time asked for: the same time always gives the
// same value, whatever was asked before, and one second apart the measurement moves only a little.
// The loops of DemoCatalogue have their own ranges and speeds; any other tag name gets a loop on 0..100
// whose character is drawn from its name.
class ProcessSignalModel {
public:
    // `parameter` "SP" gives the set point, "OP" (or "OUT", "MV") the controller output in percent, and
    // anything else the measurement.
    float Value(const QString& tagName, const QString& parameter, Date at) const;

    // For each end t of `ends`, the mean of the readings once a second over the `seconds` that end at t:
    // the values at t - seconds + 1, ..., t (one reading, Value at t, for `seconds` of 1 or less). Each
    // mean depends only on its own end, so a list of many ends gives the same means as asking one at a
    // time. The sums are worked out piece by piece (set-point steps, lag curves, sine waves and noise
    // cells in closed form) rather than by reading every second, which makes a minute's mean cost about
    // what two or three readings do; only readings that the clamp to the range might bend are read one
    // by one.
    std::vector<double> IntervalMeans(const QString& tagName, const QString& parameter, const std::vector<Date>& ends,
                                      int seconds) const;
};

} // namespace quorvel
