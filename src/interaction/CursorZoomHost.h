#pragma once

#include <QString>

namespace quorvel {

// A dragged box as the zoom receives it, in twips with x1 < x2 and y1 < y2 (y1 the upper edge).
struct ZoomBox {
    int x1 = 0;
    int y1 = 0;
    int x2 = 0;
    int y2 = 0;
};

// What the cursor and the zoom box need of the rest of the control: the screen's twips per pixel, the
// values column, the zoom itself and the mouse pointer over the plot. The control implements it.
class CursorZoomHost {
public:
    // How the pointer over the plot says what a drag would do.
    enum class Pointer {
        Plain,
        // Over the cursor line, or dragging it: a drag moves the line sideways.
        OnCursor,
        // A press on empty plot is waiting, or a zoom box is being drawn.
        Zooming,
        // The shown range follows the pointer (a middle-button or Ctrl drag).
        Panning,
    };
    // A pan by drag: begins at the press, follows each move, ends at the release (x in twips).
    enum class PanStage { Begin, Move, End };

    virtual ~CursorZoomHost() = default;

    virtual double TwipsPerPixelX() const = 0;
    virtual double TwipsPerPixelY() const = 0;
    // The values column refreshed: the values at the cursor, or the latest ones.
    virtual void ShowValues() = 0;
    virtual void ShowCursorCaption(const QString& text) = 0;
    virtual void Zoom(const ZoomBox& box) = 0;
    virtual void ShowPointer(Pointer pointer) = 0;
    virtual void Pan(PanStage stage, double x) = 0;
};

} // namespace quorvel
