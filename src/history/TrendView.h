#pragma once

#include "common/Date.h"
#include "history/ValueFlagRule.h"

#include <QString>
#include <cstdint>

namespace quorvel {

// What plotting, scaling and sampling show beside the chart: the clock, the value boxes and cursor
// caption, each row's range texts, legend colour and axis buttons, the debug text and the end picker.
// The control's display shell implements it over the child widgets.
class TrendView {
public:
    virtual ~TrendView() = default;

    virtual void ShowClock(const QString& text) = 0;
    virtual void ShowValueText(int slot, const QString& text) = 0;
    // Beside the text: the value beyond its tag's range, or no valid value, with the reason in words.
    virtual void ShowValueFlag(int slot, ValueFlag flag, const QString& reason) = 0;
    // The number behind the text just shown (NaN for no value), for what follows the value beyond its text.
    virtual void ShowValueNumber(int slot, float value)
    {
        (void)slot;
        (void)value;
    }
    virtual void ShowCursorCaption(const QString& text) = 0;
    virtual void ShowRangeTexts(int slot, const QString& high, const QString& low) = 0;
    // The legend line and the value box of a slot take its trace colour (automation colour).
    virtual void ShowTraceColour(int slot, std::uint32_t colour) = 0;
    virtual void EnableAxisChooser(int slot, bool enabled) = 0;
    virtual void ShowDebugText(const QString& text) = 0;
    // After a fetched block is plotted the end picker (dtpkEndTime, its value 20) holds the shown end.
    virtual void SetEndPickerValue(Date end) = 0;
};

} // namespace quorvel
