#pragma once

#include "history/TrendView.h"

#include <functional>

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
    void ShowValueFlag(int slot, ValueFlag flag, const QString& reason) override;
    void ShowValueNumber(int slot, float value) override;
    // Told each number a value box shows (slot, value): the control's envelopes follow it.
    void SetValueListener(std::function<void(int, float)> listener) { valueListener_ = std::move(listener); }
    // The value boxes' flags on or off (the control's ValueFlags).
    void SetValueFlagsShown(bool shown);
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
    // Marks a slot's option button for the left axis or the right axis as the chosen one.
    void CheckLeftAxisButton(int slot);
    void CheckRightAxisButton(int slot);

private:
    ControlChildren& children_;
    std::function<void(int, float)> valueListener_;
};

} // namespace quorvel
