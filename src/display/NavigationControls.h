#pragma once

#include "interaction/NavigationView.h"

namespace quorvel {

class ControlChildren;
class ControlColours;

// The navigation frame and the time boxes as navigation and zoom show themselves in them.
class NavigationControls : public NavigationView {
public:
    NavigationControls(ControlChildren& children, ControlColours& colours)
        : children_(children), colours_(colours)
    {
    }

    void ShowMode(bool realTime) override;
    void ShowStartText(const QString& text) override;
    void ShowEndText(const QString& text) override;

    // While zoomed, Zoom Out is the way back; the axis and range choices and the time boxes are locked,
    // the time boxes in the control's background so they read as not editable.
    void ShowZoomed(bool zoomed, bool timebaseVisible);

private:
    ControlChildren& children_;
    ControlColours& colours_;
};

} // namespace quorvel
