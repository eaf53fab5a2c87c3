#pragma once

#include "common/Date.h"

#include <QString>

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
};

} // namespace quorvel
