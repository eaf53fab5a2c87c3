/*
 * Moves copies of a panel frame; only left and top change.
 */
#include "display/PanelPlacement.h"

namespace quorvel {

TwipRect PanelPlacement::Over(const TwipRect& frame, const TwipRect& editInFrame, const TwipRect& target)
{
    TwipRect moved = frame;
    moved.left = target.left - editInFrame.left;
    moved.top = target.top - editInFrame.top;
    return moved;
}

TwipRect PanelPlacement::InsideWidth(const TwipRect& frame, int controlWidth)
{
    TwipRect moved = frame;
    // For width 1000 and a frame at left 700 with width 500, 300 < 500, so left becomes 500.
    if (controlWidth - frame.left < frame.width)
        moved.left = controlWidth - frame.width;
    return moved;
}

} // namespace quorvel
