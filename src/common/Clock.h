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
};

} // namespace quorvel
