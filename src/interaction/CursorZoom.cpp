/*
 * Turns mouse events over the chart's plot area into one of four gestures: pan, dragging the main
 * cursor line, dragging or placing the second cursor line, or drawing a zoom box. The gesture is
 * chosen at press, and moves and release act on it. All positions are in twips, with the plot
 * edges read from the chart in pixels and scaled. State is carried between the three mouse
 * handlers in the flags, press point and shape handles. Overlay shapes are drawn with chart calls
 * that must select a shape before moving it, and the host is told of pans, zooms, value changes,
 * captions and pointer changes.
 */
#include "interaction/CursorZoom.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/RoundHalfEven.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

using namespace ChartDispid;

namespace {

// Ties go to the even integer: 2.5 becomes 2 and 3.5 becomes 4.
int Twips(double value) { return static_cast<int>(RoundHalfEven(value)); }

bool Finite(double x, double y) { return std::isfinite(x) && std::isfinite(y); }

} // namespace

bool CursorZoom::Bounds::Collapsed() const
{
    // The plot is collapsed when either side is no longer than two insets. The negated comparison
    // also treats NaN edges as collapsed.
    return !(right - left > 2.0 * kEdgeInset) || !(bottom - top > 2.0 * kEdgeInset);
}

CursorZoom::CursorZoom(ChartDispatch& chart, CursorZoomHost& host) : chart_(chart), host_(host), second_(chart) {}

CursorZoom::Bounds CursorZoom::ReadBounds()
{
    // The chart reports plot edges in pixels, which are scaled here to twips so they compare with
    // mouse positions.
    const double tx = host_.TwipsPerPixelX();
    const double ty = host_.TwipsPerPixelY();
    Bounds b;
    b.left = chart_.Get(kPlotLeft).toDouble() * tx;
    b.right = chart_.Get(kPlotRight).toDouble() * tx;
    b.top = chart_.Get(kPlotTop).toDouble() * ty;
    b.bottom = chart_.Get(kPlotBottom).toDouble() * ty;
    return b;
}

bool CursorZoom::HitsCursor(double x, double y) const
{
    // A hit lies within kHitTwips on either side of the line, from its top (inclusive) to its
    // bottom (exclusive).
    return cursorShown_ && std::fabs(x - cursorX_) < kHitTwips && cursorTop_ <= y && y < cursorBottom_;
}

void CursorZoom::SetPen(int colourIndex) { chart_.Call(kOverlayPen, {colourIndex, 0, 0, 1, 1}); }

void CursorZoom::MouseDown(int button, int shift, double x, double y)
{
    // An unusable press is ignored, and the state from earlier events stays as it is.
    if (!Finite(x, y) || ReadBounds().Collapsed())
        return;
    pressX_ = Twips(x);
    pressY_ = Twips(y);
    zoomBoxActive_ = false;
    secondClickRemoves_ = false;
    // The order decides the gesture: pan (middle button or Ctrl), then the main line, then the
    // second line or Shift-placement, and otherwise a zoom.
    if ((button & kButtonMiddle) != 0 || (shift & kCtrlKey) != 0) {
        // A pan leaves both cursors where they are on the plot.
        cursorDragging_ = zoomArmed_ = false;
        panning_ = true;
        host_.Pan(CursorZoomHost::PanStage::Begin, x);
    } else if (HitsCursor(x, y)) {
        cursorDragging_ = true;
        zoomArmed_ = false;
    } else if (second_.Hits(x, y, kHitTwips) || PlacesSecondCursor(shift, x, y)) {
        cursorDragging_ = zoomArmed_ = false;
        secondClickRemoves_ = second_.Hits(x, y, kHitTwips);
        second_.SetDragging(true);
        // A press on the line takes hold of it where it is; Shift and a press elsewhere brings it there.
        if (!secondClickRemoves_)
            DragSecondCursor(ReadBounds(), x);
    } else {
        cursorDragging_ = false;
        // Removing the main cursor also forgets the second one.
        if (cursorShown_)
            RemoveCursor(true);
        zoomArmed_ = true;
    }
    UpdatePointer(x, y);
}

void CursorZoom::DragCursor(const Bounds& b, double x)
{
    // The line stays inside the insets, and sitting at the right edge marks the cursor as at now.
    // With left 1000 and right 9000, x 5000 gives a fraction of 0.5.
    x = std::clamp(x, b.left + kEdgeInset, b.right - kEdgeInset);
    cursorAtNow_ = x >= b.right - kEdgeInset;
    // The chart moves the selected shape, so selecting the cursor must come first.
    chart_.Call(kSelectShape, {cursorHandle_});
    chart_.Call(kMoveShape, {x, b.top + kEdgeInset});
    cursorX_ = Twips(x);
    cursorFraction_ = static_cast<float>((x - b.left) / (b.right - b.left));
    host_.ShowValues();
}

bool CursorZoom::PlacesSecondCursor(int shift, double x, double y) const
{
    return (shift & kShiftKey) != 0 && cursorShown_ && !HitsCursor(x, y);
}

void CursorZoom::DragSecondCursor(const Bounds& b, double x)
{
    x = std::clamp(x, b.left + kEdgeInset, b.right - kEdgeInset);
    const double fraction = (x - b.left) / (b.right - b.left);
    if (second_.Shown())
        second_.MoveTo(Twips(x), fraction);
    else
        second_.Place(Twips(x), cursorTop_, cursorBottom_, fraction);
    host_.ShowValues();
}

void CursorZoom::MouseMove(int, int, double x, double y)
{
    if (!Finite(x, y))
        return;
    const Bounds b = ReadBounds();
    if (b.Collapsed())
        return;
    if (panning_) {
        host_.Pan(CursorZoomHost::PanStage::Move, x);
    } else if (cursorDragging_) {
        DragCursor(b, x);
    } else if (second_.Dragging()) {
        // Moving at least kHitTwips away from the press turns a click into a drag, so release will
        // not remove the line.
        if (std::fabs(x - pressX_) >= kHitTwips)
            secondClickRemoves_ = false;
        DragSecondCursor(b, x);
    } else if (zoomArmed_ || zoomBoxActive_) {
        x = std::clamp(x, b.left + kEdgeInset, b.right - kEdgeInset);
        y = std::clamp(y, b.top + kEdgeInset, b.bottom - kEdgeInset);
        // The first move after an armed press creates the box from the press point, and later
        // moves only drag its corner.
        if (zoomArmed_) {
            SetPen(kBoxPen);
            zoomBoxHandle_ = chart_.Call(kCreateShape, {kShapeBox, pressX_, pressY_, x, y}).toInt();
            zoomBoxActive_ = true;
            zoomArmed_ = false;
        } else {
            chart_.Call(kSelectShape, {zoomBoxHandle_});
            chart_.Call(kMoveBoxCorner, {kBoxCornerHandle, x, y});
        }
    }
    UpdatePointer(x, y);
}

void CursorZoom::MouseUp(int, int, double x, double y)
{
    if (!Finite(x, y) || ReadBounds().Collapsed()) {
        // Whatever the press began ends here, so no later move drags or draws.
        const bool hadBox = zoomBoxActive_;
        cursorDragging_ = zoomArmed_ = zoomBoxActive_ = false;
        second_.SetDragging(false);
        if (hadBox)
            chart_.Call(kRedraw);
        if (panning_) {
            panning_ = false;
            host_.Pan(CursorZoomHost::PanStage::End, pressX_);
        }
        return;
    }
    if (panning_) {
        panning_ = false;
        host_.Pan(CursorZoomHost::PanStage::End, x);
    } else if (second_.Dragging()) {
        second_.SetDragging(false);
        // Pressed on the line as it was and let go within reach of the press: a click, which removes it.
        if (secondClickRemoves_ && std::fabs(x - pressX_) < kHitTwips)
            RemoveSecondCursor();
        secondClickRemoves_ = false;
    } else if (cursorDragging_) {
        cursorDragging_ = zoomArmed_ = zoomBoxActive_ = false;
        // Released within reach of where it was pressed: a click on the line, which removes it.
        if (HitsCursor(pressX_, pressY_))
            RemoveCursor(true);
    } else if (zoomBoxActive_) {
        chart_.Call(kSelectShape, {zoomBoxHandle_});
        chart_.Call(kMoveBoxCorner, {kBoxCornerHandle, x, y});
        releaseX_ = Twips(x);
        releaseY_ = Twips(y);
        // The corners are normalized: a press at (500,800) and release at (300,900) give
        // (300,800,500,900).
        const ZoomBox box{std::min(pressX_, releaseX_), std::min(pressY_, releaseY_), std::max(pressX_, releaseX_),
                          std::max(pressY_, releaseY_)};
        // A box without width or height chooses no range.
        if (box.x1 != box.x2 && box.y1 != box.y2)
            host_.Zoom(box);
        chart_.Call(kRedraw);
        zoomArmed_ = zoomBoxActive_ = false;
    } else if (zoomArmed_) {
        zoomArmed_ = false;
        PlaceCursor(x, y);
    }
    UpdatePointer(x, y);
}

// Any event code other than kEventOnLine clears dragging.
void CursorZoom::ChartEvent(int code) { cursorDragging_ = code == kEventOnLine; }

void CursorZoom::PlaceCursor(double x, double y)
{
    if (!Finite(x, y))
        return;
    // The overlay is turned on before the line is created on it.
    chart_.Put(kOverlayShown, true);
    const Bounds b = ReadBounds();
    cursorTop_ = Twips(b.top + kEdgeInset);
    cursorBottom_ = Twips(b.bottom - kBottomInset);
    SetPen(kCursorPen);
    cursorHandle_ = chart_.Call(kCreateShape, {kShapeLine, x, cursorTop_, x, cursorBottom_}).toInt();
    cursorShown_ = true;
    // Dragging is set just for this MouseMove, so it goes through DragCursor (clamp, fraction,
    // ShowValues), and is then cleared.
    cursorDragging_ = true;
    cursorX_ = Twips(x);
    host_.ShowCursorCaption(QString());
    MouseMove(0, 0, x, y);
    cursorDragging_ = false;
}

void CursorZoom::MoveCursorTo(double x, double y)
{
    if (!cursorShown_) {
        PlaceCursor(x, y);
        return;
    }
    // The earlier dragging state is saved and restored, so a drag in progress carries on.
    const bool dragging = cursorDragging_;
    cursorDragging_ = true;
    MouseMove(0, 0, x, y);
    cursorDragging_ = dragging;
}

void CursorZoom::RemoveCursor(bool resetValues)
{
    // Hiding the overlay and redrawing drops the line from the chart.
    chart_.Put(kOverlayShown, false);
    chart_.Call(kSelectShape, {cursorHandle_});
    chart_.Call(kRedraw);
    cursorShown_ = false;
    // The redraw without the overlay shown dropped every line, the second one too.
    second_.Forget();
    if (resetValues) {
        host_.ShowCursorCaption(QStringLiteral("Current Values"));
        host_.ShowValues();
    }
}

void CursorZoom::RemoveSecondCursor()
{
    if (!second_.Shown())
        return;
    // The overlay drops its lines all at once: the first is drawn again where it stood.
    chart_.Put(kOverlayShown, false);
    chart_.Call(kRedraw);
    second_.Forget();
    if (cursorShown_) {
        chart_.Put(kOverlayShown, true);
        SetPen(kCursorPen);
        // The redrawn line gets a new handle, which replaces the one the dropped line had.
        cursorHandle_ = chart_.Call(kCreateShape, {kShapeLine, cursorX_, cursorTop_, cursorX_, cursorBottom_}).toInt();
    }
    host_.ShowValues();
}

void CursorZoom::Reset()
{
    // Clears all state without any chart call.
    second_.Forget();
    panning_ = secondClickRemoves_ = false;
    cursorShown_ = cursorDragging_ = cursorAtNow_ = zoomArmed_ = zoomBoxActive_ = false;
    cursorHandle_ = zoomBoxHandle_ = cursorX_ = cursorTop_ = cursorBottom_ = 0;
    pressX_ = pressY_ = releaseX_ = releaseY_ = 0;
    cursorFraction_ = 0.0f;
}

void CursorZoom::UpdatePointer(double x, double y)
{
    using Pointer = CursorZoomHost::Pointer;
    Pointer pointer = Pointer::Plain;
    if (panning_)
        pointer = Pointer::Panning;
    else if (cursorDragging_ || second_.Dragging() || HitsCursor(x, y) || second_.Hits(x, y, kHitTwips))
        pointer = Pointer::OnCursor;
    else if (zoomArmed_ || zoomBoxActive_)
        pointer = Pointer::Zooming;
    // The host hears only about changes of pointer.
    if (pointer == pointer_)
        return;
    pointer_ = pointer;
    host_.ShowPointer(pointer);
}

} // namespace quorvel
