#pragma once

#include "interaction/NavigationView.h"
#include "interaction/Navigator.h"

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
    void ShowSteps(const std::array<QString, 4>& tags, const std::array<QString, 4>& tips) override;

    // The mode box alone, as the steps back and the date pickers show History before they fetch.
    void ShowHistoryText();
    // The text a step button carries in its Tag ("-12n").
    QString StepTag(int button) const;

    // The date pickers: the end picker sits in its frame, the start picker stands alone; each comes with an
    // OK and a Cancel button.
    void OpenEndPicker(const Navigator::PickerRange& range);
    void OpenStartPicker(const Navigator::PickerRange& range);
    void CloseEndPicker();
    void CloseStartPicker();
    Date EndPickerValue() const;
    Date StartPickerValue() const;

    // While zoomed, Zoom Out is the way back; the axis and range choices and the time boxes are locked,
    // the time boxes in the control's background so they read as not editable.
    void ShowZoomed(bool zoomed, bool timebaseVisible);

private:
    ControlChildren& children_;
    ControlColours& colours_;
};

} // namespace quorvel
