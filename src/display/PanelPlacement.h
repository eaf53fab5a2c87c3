#pragma once

#include "display/TwipGeometry.h"

namespace quorvel {

// Where an editing panel opens, in twips: its edit box lies exactly over the box being edited (the
// description box of a row for the tag panel, the clicked limit box for the value panel), and the value
// panel, which opens over the rightmost column, is pulled left so it stays inside the control.
class PanelPlacement {
public:
    // The frame moved so that `editInFrame` (the edit box's place inside the frame) covers `target`.
    static TwipRect Over(const TwipRect& frame, const TwipRect& editInFrame, const TwipRect& target);
    // The frame moved left, when its right part would lie beyond the control's width, to end there.
    static TwipRect InsideWidth(const TwipRect& frame, int controlWidth);
};

} // namespace quorvel
