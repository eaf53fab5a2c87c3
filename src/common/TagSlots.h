#pragma once

namespace quorvel {

// How many tags the control can trend at once: the rows beside the chart, the tag definitions, the
// columns of the history buffer and the values a host pushes are all this many.
inline constexpr int kTagSlots = 4;

} // namespace quorvel
