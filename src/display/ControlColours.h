#pragma once

class QWidget;

namespace quorvel {

class ControlChildren;

// The control's own colours on its widgets: the background of the control and its frames, the two kinds
// of text box (those the user may type in and those that only show), the status line, and the time boxes
// locked while zoomed. Colours are automation colours (0x00BBGGRR).
class ControlColours {
public:
    ControlColours(QWidget& owner, ControlChildren& children);

    // Paints a widget's background, and an edit field's face, in a colour.
    static void ApplyBackground(QWidget* widget, int colour);

    int BackColour() const { return backColour_; }
    // The control, its frames, labels and option buttons; returns false when it already had that colour.
    bool SetBackColour(int colour);
    int NonSelectableTextBackgroundColour() const { return nonSelectable_; }
    void SetNonSelectableTextBackgroundColour(int colour);
    int SelectableTextBackgroundColour() const { return selectable_; }
    void SetSelectableTextBackgroundColour(int colour);

    // The status line: grey on the control's background when all is well, red on white for a failure.
    void ShowStatusColours(bool normal);
    void ShowTimeBoxesLocked(bool locked);

private:
    QWidget& owner_;
    ControlChildren& children_;
    int backColour_ = 0;
    int nonSelectable_ = 0;
    int selectable_ = 0;
};

} // namespace quorvel
