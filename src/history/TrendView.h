#pragma once

#include "common/Date.h"

#include <QString>
#include <cstdint>

namespace quorvel {

// What plotting, scaling and sampling need from the rest of the control: the shown time range (owned by
// navigation) and the boxes beside the chart. The control hands itself to them through this.
class TrendView {
public:
    virtual ~TrendView() = default;

    virtual void SetStartTime(Date start) = 0;
    virtual void SetEndTime(Date end) = 0;
    virtual Date DisplayStart() const = 0;
    virtual Date DisplayEnd() const = 0;
    // preZoomStart/End take the shown range and no zoom fetch is pending any more.
    virtual void KeepPreZoomRange() = 0;
    virtual int WindowMinutes() const = 0;
    virtual int Divisions() const = 0;
    virtual void SetDivisions(int divisions) = 0;
    virtual bool Zoomed() const = 0;
    // Divisions of the selected history window.
    virtual int SelectedWindowDivisions() const = 0;

    virtual void ShowClock(const QString& text) = 0;
    virtual void ShowValueText(int slot, const QString& text) = 0;
    virtual void ShowCursorCaption(const QString& text) = 0;
    virtual void ShowRangeTexts(int slot, const QString& high, const QString& low) = 0;
    // The legend line and the value box of a slot take its trace colour (automation colour).
    virtual void ShowTraceColour(int slot, std::uint32_t colour) = 0;
    virtual void EnableAxisChooser(int slot, bool enabled) = 0;
    virtual void ShowDebugText(const QString& text) = 0;
    // After a fetched block is plotted the end picker (dtpkEndTime, its value 20) holds the shown end.
    // Not pure, so that a view without date pickers need not answer it.
    virtual void SetEndPickerValue(Date end) { (void)end; }
};

} // namespace quorvel
