#pragma once

#include "display/LayoutSheet.h"

namespace quorvel {

// What the rows leave out so that they end before the navigation frame, least first.
enum class RowCut {
    None,          // the rows as the placement rules give them
    Descriptions,  // laid out as without descriptions (the legend takes their column)
    Ranges,        // and the range boxes with their headings hidden, the axis choosers after the units
    Units,         // and the units hidden, the axis choosers after the values
};

// In a small control the rows reach into the navigation frame and the buttons are drawn over. Rather than
// that, the rows give up what an operator misses least: first the descriptions (the tag name still says
// which loop it is, and its tip gives the description), then the range boxes (the axis labels show the
// range), then the units. Where the rows fit, the placement is exactly the placement rules' own; no
// property changes either way.
class RowCompaction {
public:
    // Room kept between the rows' right end and the navigation frame, in twips.
    static constexpr int kNavClearance = 60;

    // Places `sheet` as LayoutRules::Place does (and throws where it throws), then, while the rows would
    // reach into the navigation frame, again with the next cut. Returns the cut applied; the last cut
    // stands even if the rows still do not fit.
    static RowCut Place(LayoutSheet& sheet, int width, int height, const LayoutOptions& options,
                        const LayoutText& text = {});

    // Whether a placed sheet's rows end clear of the navigation frame.
    static bool Clear(const LayoutSheet& sheet);
};

} // namespace quorvel
