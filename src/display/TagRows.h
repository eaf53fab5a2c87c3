#pragma once

#include "history/TrendView.h"

namespace quorvel {

class ControlChildren;

// The rows beside the chart and the boxes around it, as plotting, scaling and sampling write to them:
// the clock, each slot's value, range texts, legend colour and axis buttons, the cursor caption, the
// debug text and the end picker.
class TagRows : public TrendView {
public:
    explicit TagRows(ControlChildren& children) : children_(children) {}

    void ShowClock(const QString& text) override;
    void ShowValueText(int slot, const QString& text) override;
    void ShowCursorCaption(const QString& text) override;
    void ShowRangeTexts(int slot, const QString& high, const QString& low) override;
    void ShowTraceColour(int slot, std::uint32_t colour) override;
    void EnableAxisChooser(int slot, bool enabled) override;
    void ShowDebugText(const QString& text) override;
    void SetEndPickerValue(Date end) override;

    // Empties every box of a slot's row.
    void ClearRow(int slot);
    // Shows a tag's name and parameter in its row.
    void ShowTag(int slot, const QString& name, const QString& parameter);
    // The user's way of putting a slot on the left axis or giving its colour to the right axis: a click on
    // that slot's option button.
    void ClickLeftAxisButton(int slot);
    void ClickRightAxisButton(int slot);
    // Checks the right-axis button of a slot without clicking it.
    void CheckRightAxisButton(int slot);

private:
    ControlChildren& children_;
};

} // namespace quorvel
