#pragma once

#include "interaction/CursorZoomHost.h"
#include "interaction/SecondCursor.h"

namespace quorvel {

class ChartDispatch;

// The mouse on the plot: a click places a vertical cursor line whose time the values column reads, a
// press on the line drags it, a plain click on it removes it, and a drag across empty plot draws a box
// that becomes the zoom on release. Owns the cursor's and the box's fields; draws both as overlay shapes
// on the chart, so the cursor follows the mouse without the traces being replotted.
//
// Positions are the chart's event coordinates, twips from the chart's top left; the plot's edges are
// read from the chart at each event.
class CursorZoom {
public:
    // The cursor line keeps this far inside the plot's left, right and top edges (twips).
    static constexpr int kEdgeInset = 30;
    // ... and ends this far above its bottom edge.
    static constexpr int kBottomInset = 20;
    // A press this close to the line (twips either side) lands on it.
    static constexpr int kHitTwips = 50;
    static constexpr int kCursorPen = 12;
    static constexpr int kBoxPen = 15;
    // The further chart event a press on an overlay line raises.
    static constexpr int kEventOnLine = 32;
    // The mouse events' button and shift codes.
    static constexpr int kButtonMiddle = 4;
    static constexpr int kShiftKey = 1;
    static constexpr int kCtrlKey = 2;

    CursorZoom(ChartDispatch& chart, CursorZoomHost& host);

    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void ChartEvent(int code);

    // Places the cursor line at x; it starts at the position given and is clamped as a drag is.
    void PlaceCursor(double x, double y);
    // The keyboard's cursor: moves the line to x as a drag would, placing it first when there is none.
    void MoveCursorTo(double x, double y);
    // Takes the line off the chart, and the second line with it; with `resetValues` the column reads
    // "Current Values" again.
    void RemoveCursor(bool resetValues);
    // Takes only the second line off the chart; the first stays where it is.
    void RemoveSecondCursor();
    // Forgets every cursor and box field without touching the chart (a control starting afresh).
    void Reset();

    bool HitsCursor(double x, double y) const;

    bool CursorShown() const { return cursorShown_; }
    bool CursorDragging() const { return cursorDragging_; }
    bool CursorAtNow() const { return cursorAtNow_; }
    float CursorFraction() const { return cursorFraction_; }
    int CursorX() const { return cursorX_; }
    int CursorTop() const { return cursorTop_; }
    int CursorBottom() const { return cursorBottom_; }
    int CursorHandle() const { return cursorHandle_; }
    bool ZoomArmed() const { return zoomArmed_; }
    bool ZoomBoxActive() const { return zoomBoxActive_; }
    int ZoomBoxHandle() const { return zoomBoxHandle_; }
    int PressX() const { return pressX_; }
    int PressY() const { return pressY_; }
    int ReleaseX() const { return releaseX_; }
    int ReleaseY() const { return releaseY_; }
    // The second cursor, placed by Shift and a click while the first is shown.
    const SecondCursor& Second() const { return second_; }
    // A drag with the middle button, or with Ctrl held, moves the shown range with the pointer.
    bool Panning() const { return panning_; }

private:
    // The plot's edges in twips, read from the chart.
    struct Bounds {
        double left = 0;
        double right = 0;
        double top = 0;
        double bottom = 0;
        // Too small to hold a line inside its margins: a collapsed chart (a control sized to nothing)
        // takes no mouse, which also keeps the cursor's fraction from dividing by a zero width.
        bool Collapsed() const;
    };

    Bounds ReadBounds();
    void DragCursor(const Bounds& b, double x);
    void DragSecondCursor(const Bounds& b, double x);
    // Shift and a press on the plot away from both lines, with the first cursor shown.
    bool PlacesSecondCursor(int shift, double x, double y) const;
    void SetPen(int colourIndex);
    void UpdatePointer(double x, double y);

    ChartDispatch& chart_;
    CursorZoomHost& host_;

    bool cursorShown_ = false;
    bool cursorDragging_ = false;
    int cursorHandle_ = 0;
    int cursorX_ = 0;
    int cursorTop_ = 0;
    int cursorBottom_ = 0;
    float cursorFraction_ = 0.0f;
    bool cursorAtNow_ = false;
    bool zoomArmed_ = false;
    bool zoomBoxActive_ = false;
    int zoomBoxHandle_ = 0;
    int pressX_ = 0;
    int pressY_ = 0;
    int releaseX_ = 0;
    int releaseY_ = 0;
    CursorZoomHost::Pointer pointer_ = CursorZoomHost::Pointer::Plain;
    SecondCursor second_;
    // The press landed on the second line as it was: released there, it was a click that removes it.
    bool secondClickRemoves_ = false;
    bool panning_ = false;
};

} // namespace quorvel
