#pragma once

#include "common/Date.h"

namespace quorvel {

// The one source of the present time. Tests and the script host pin it and move it by hand, so
// everything that depends on "now" is deterministic.
class Clock {
public:
    static Date Now();
    static void Pin(Date at);
    static void Advance(double seconds);
    static void Unpin();
    static bool IsPinned();
    // A time as the display may show it: a stamp from a clock running ahead, or an end picked in the
    // future, is shown as the present.
    static Date NotAfterNow(Date time);
};

} // namespace quorvel
