#pragma once

#include "display/LayoutSheet.h"

namespace quorvel {

// With fewer tags than rows, the rows' block keeps room for all four and the chart ends above it. As an
// option, the chart takes that room instead: the chart's bottom, the time boxes, the headings and the rows
// in use move down together, as far as the empty rows reach. The navigation frame, as tall as four rows,
// stays where it is, so the chart stops above it, and the end-time box, which now sits level with it,
// moves to its left. The zoom text under the history-window list stays inside the control.
class EmptyRowsFill {
public:
    // How far the block moves down on a sheet placed by the rules, in twips (0 with every row in use).
    static int Drop(const LayoutSheet& sheet, int height, const LayoutOptions& options);
    // Moves the block down by Drop and returns it; with nothing to gain the sheet is left as it is.
    static int Apply(LayoutSheet& sheet, int height, const LayoutOptions& options);
};

} // namespace quorvel
