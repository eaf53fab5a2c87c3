#pragma once

#include "common/Date.h"

namespace quorvel {

// What plotting and scaling reach of navigation: the time range on the chart, the chosen window and its
// divisions, and whether the user has zoomed. Navigation owns these; the control hands it over as this.
class ShownRange {
public:
    virtual ~ShownRange() = default;

    virtual void SetStartTime(Date start) = 0;
    // A time later than the present is shown as the present.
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
};

} // namespace quorvel
