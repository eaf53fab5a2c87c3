/*
 * Tracks the second cursor line and draws it on the chart overlay. Place creates the line shape
 * once and keeps its handle and extent, after which Place and MoveTo only move that shape. Forget
 * drops the state without any chart call.
 */
#include "interaction/SecondCursor.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"

#include <cmath>

namespace quorvel {

using namespace ChartDispid;

void SecondCursor::Place(int x, int top, int bottom, double fraction)
{
    if (shown_) {
        MoveTo(x, fraction);
        return;
    }
    chart_.Call(kOverlayPen, {kPen, 0, 0, 1, 1});
    handle_ = chart_.Call(kCreateShape, {kShapeLine, x, top, x, bottom}).toInt();
    shown_ = true;
    x_ = x;
    top_ = top;
    bottom_ = bottom;
    fraction_ = fraction;
}

void SecondCursor::MoveTo(int x, double fraction)
{
    if (!shown_)
        return;
    chart_.Call(kSelectShape, {handle_});
    // Only x changes here: the line keeps the top and bottom it was given when it was placed.
    chart_.Call(kMoveShape, {x, top_});
    x_ = x;
    fraction_ = fraction;
}

void SecondCursor::Forget()
{
    shown_ = dragging_ = false;
    handle_ = 0;
}

bool SecondCursor::Hits(double x, double y, int hitTwips) const
{
    return shown_ && std::fabs(x - x_) < hitTwips && top_ <= y && y < bottom_;
}

} // namespace quorvel
