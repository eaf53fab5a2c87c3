#pragma once

#include "common/Date.h"

#include <optional>

namespace quorvel {

class HistBuffer;

// The keyboard on the focused chart, as an operator at a console without a mouse uses it: the arrows move
// the cursor sample by sample, Page Up and Page Down step a whole window as the large Back and Forward
// buttons do, Home puts the cursor on the first sample shown, End returns to the present, Escape takes the
// cursor away or, without one, leaves the zoom.
class KeyNavigation {
public:
    enum class Command { None, CursorEarlier, CursorLater, CursorFirst, WindowBack, WindowForward, ToPresent, Escape };

    // The command of a Qt key code.
    static Command CommandFor(int key);

    // The time of the buffered sample next to `from` in `direction` (-1 earlier, +1 later) that lies in
    // start..end; without `from`, the newest (earlier) or oldest (later) sample in the range. Nothing when
    // there is no such sample.
    static std::optional<Date> NextSample(const HistBuffer& history, std::optional<Date> from, int direction,
                                          Date start, Date end);
};

} // namespace quorvel
