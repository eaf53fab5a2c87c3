#pragma once

#include "common/Date.h"

class QLineEdit;
class QPushButton;

namespace quorvel {

class ChartDispatch;

// Owns the display mode and the shown time range: Real Time or History, the range on the time axis and
// in the two time boxes, and the end of the history stretch to fetch.
class Navigator {
public:
    struct Controls {
        QLineEdit* txtRealTime;
        QLineEdit* txtStartTime;
        QLineEdit* txtEndTime;
        QPushButton* cmdRight;
        QPushButton* cmdLargeRight;
        QPushButton* cmdRightNow;
        QPushButton* cmdStop;
    };

    static constexpr int kDefaultDivisions = 5;

    Navigator(ChartDispatch& chart, const Controls& controls);

    // Switches the mode and the buttons that only make sense in it; entering Real Time moves the end of
    // the history stretch to the present. Leaving zoom and clearing the sums are the caller's steps.
    void SetRealTime(bool realTime);
    void SetStartTime(Date start);
    // A time later than the present is shown as the present.
    void SetEndTime(Date end);

    bool realTime = true;
    Date historyEnd;
    Date displayStart;
    Date displayEnd;
    Date preZoomStart;
    Date preZoomEnd;
    int historyIndex = 0;
    int windowMinutes = 0;
    int divisions = kDefaultDivisions;
    bool busy = false;
    bool zoomed = false;
    bool zoomFetchPending = false;

private:
    ChartDispatch& chart_;
    Controls controls_;
};

} // namespace quorvel
