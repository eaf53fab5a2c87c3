#pragma once

#include "common/Date.h"

namespace quorvel {

// The one source of the present time. Tests and the script host pin it and move it by hand, so
// everything that depends on "now" is deterministic.
class Clock {
public:
    static Date Now();
    // False, and the clock unchanged, for a value that is not a date (Date::IsValid).
    static bool Pin(Date at);
    // False, and the clock unchanged, for a step that is not a finite number of seconds or that would
    // leave the years 100-9999: a NaN present would turn every stamp and label after it into nonsense.
    static bool Advance(double seconds);
    static void Unpin();
    static bool IsPinned();
    // A time as the display may show it: a stamp from a clock running ahead, or an end picked in the
    // future, is shown as the present.
    static Date NotAfterNow(Date time);
};

} // namespace quorvel
