#pragma once

#include "common/Date.h"
#include "history/ShownRange.h"
#include "sources/HistoryDef.h"
#include "sources/SampleIntervalRule.h"

#include <QString>
#include <vector>

namespace quorvel {

class ChartDispatch;
class NavigationView;

// Owns the display mode and the shown time range: Real Time or History, the range on the time axis and
// in the two time boxes, the end of the history stretch to fetch, the history windows and the one chosen,
// the range kept from before a zoom, and whether the control is busy re-selecting or fetching.
class Navigator : public ShownRange {
public:
    static constexpr int kDefaultDivisions = 5;

    Navigator(ChartDispatch& chart, NavigationView& view);

    // Switches the mode and the buttons that only make sense in it; entering Real Time moves the end of
    // the history stretch to the present. Leaving zoom and clearing the sums are the caller's steps.
    void SetRealTime(bool realTime);
    bool RealTime() const { return realTime_; }

    // ShownRange
    void SetStartTime(Date start) override;
    void SetEndTime(Date end) override;
    Date DisplayStart() const override { return displayStart_; }
    Date DisplayEnd() const override { return displayEnd_; }
    void KeepPreZoomRange() override;
    int WindowMinutes() const override { return windowMinutes_; }
    int Divisions() const override { return divisions_; }
    void SetDivisions(int divisions) override { divisions_ = divisions; }
    bool Zoomed() const override { return zoomed_; }
    int SelectedWindowDivisions() const override;

    Date HistoryEnd() const { return historyEnd_; }
    void SetHistoryEnd(Date end) { historyEnd_ = end; }
    // The next history stretch ends where the shown one does.
    void HistoryEndFromDisplay() { historyEnd_ = displayEnd_; }

    bool Busy() const { return busy_; }
    void SetBusy(bool busy) { busy_ = busy; }
    void SetZoomed(bool zoomed) { zoomed_ = zoomed; }
    Date PreZoomStart() const { return preZoomStart_; }
    Date PreZoomEnd() const { return preZoomEnd_; }
    bool ZoomFetchPending() const { return zoomFetchPending_; }
    void SetZoomFetchPending(bool pending) { zoomFetchPending_ = pending; }

    // What choosing a window decides: the rule's interval, update period and sample method for it, and the
    // step buttons' texts. Nothing is chosen when the index matches no window.
    struct Timebase {
        bool chosen = false;
        SampleIntervalResult rule;
    };
    Timebase ChooseTimebase(int index);
    int ConfiguredSampleIntervalSec() const { return configuredSampleIntervalSec_; }
    int FetchWindowMinutes() const { return fetchWindowMinutes_; }
    // A zoom that fetches sizes the buffer for its own window rather than the chosen one.
    void SetFetchWindowMinutes(int minutes) { fetchWindowMinutes_ = minutes; }

    bool HasSelectedWindow() const { return HasWindow(historyIndex_); }
    // Moves the end of the history stretch one step of the chosen window; false when none is chosen.
    bool StepHistoryEnd(int direction, eScrollType scroll);
    // True once a step forward has passed the present.
    bool HistoryEndInFuture() const;

    // The settings of a date picker as it opens: the latest and earliest dates it offers and its value.
    struct PickerRange {
        Date earliest;
        Date latest;
        Date value;
    };
    // The end picker offers the last 25 years up to now, the start picker the same a window earlier.
    PickerRange EndPickerRange() const;
    PickerRange StartPickerRange() const;
    // The end of the stretch to fetch for a start picked in the start picker.
    Date EndForStart(Date start) const { return start.Add(u'n', windowMinutes_); }

    // The history windows the list offers, in the list's order.
    void SetWindows(std::vector<HistoryDef> windows) { windows_ = std::move(windows); }
    const std::vector<HistoryDef>& Windows() const { return windows_; }
    // The entry whose window text (blanks removed) is `window`, or -1.
    int IndexOfWindow(const QString& window) const;
    // Takes the window at `index` as the shown one; an index matching no window changes nothing.
    bool SelectWindow(int index);
    int HistoryIndex() const { return historyIndex_; }
    // The chosen window's text ("30m"), or empty when none is chosen.
    QString WindowName() const;

private:
    bool HasWindow(int index) const { return index >= 0 && index < static_cast<int>(windows_.size()); }
    void ShowSteps();

    ChartDispatch& chart_;
    NavigationView& view_;
    std::vector<HistoryDef> windows_;
    bool realTime_ = true;
    Date historyEnd_;
    Date displayStart_;
    Date displayEnd_;
    Date preZoomStart_;
    Date preZoomEnd_;
    int historyIndex_ = -1;
    int windowMinutes_ = 0;
    int divisions_ = kDefaultDivisions;
    int configuredSampleIntervalSec_ = 0;
    int fetchWindowMinutes_ = 0;
    bool busy_ = false;
    bool zoomed_ = false;
    bool zoomFetchPending_ = false;
};

} // namespace quorvel
