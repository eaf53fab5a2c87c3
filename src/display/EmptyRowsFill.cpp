#include "display/EmptyRowsFill.h"

#include "display/LayoutRules.h"

#include <algorithm>

namespace quorvel {

namespace {

// The gap the rules keep between the chart and what lies under it.
constexpr int kUnderChartGap = 50;
// The gap between the end-time box and the navigation frame when the box moves beside it.
constexpr int kBesideNavGap = 100;

void Down(TwipRect& rect, int drop) { rect.top += drop; }

} // namespace

int EmptyRowsFill::Drop(const LayoutSheet& s, int height, const LayoutOptions& options)
{
    const int shown = LayoutRules::ShownRows(options);
    const int empty = LayoutSheet::kRows - std::max(shown, 1);
    if (empty <= 0)
        return 0;
    const int rowPitch = s.txtTag[1].top - s.txtTag[0].top;
    // The chart spans the control, so its bottom stays above the navigation frame.
    const int aboveNav = s.fraNav.top - kUnderChartGap - s.flpGrf.Bottom();
    int drop = std::min(empty * rowPitch, aboveNav);
    // The zoom text, under the history-window list that follows the rows, stays inside the control.
    if (options.timebaseVisible)
        drop = std::min(drop, height - s.txtZoomWindow.Bottom());
    return std::max(drop, 0);
}

int EmptyRowsFill::Apply(LayoutSheet& s, int height, const LayoutOptions& options)
{
    const int drop = Drop(s, height, options);
    if (drop == 0)
        return 0;
    s.flpGrf.height += drop;
    for (TwipRect* rect : {&s.txtStartTime, &s.dtpkStartTime, &s.cmdStartTimeOK, &s.cmdStartTimeCancel,
                           &s.txtEndTime, &s.fraEndTime, &s.cmdEndTimeOK, &s.cmdEndTimeCancel, &s.cmbHistWindow,
                           &s.txtZoomWindow, &s.txtCursor, &s.labelTag, &s.labelDescription, &s.labelEuHigh,
                           &s.labelEuLow, &s.shapeLegend, &s.fraAxisRight})
        Down(*rect, drop);
    for (LayoutSheet::Row* row : {&s.optPoint, &s.txtTag, &s.txtParameter, &s.txtPtDesc, &s.txtValue, &s.txtEu,
                                  &s.txtEULO, &s.txtEUHI, &s.lineLegend})
        for (TwipRect& rect : *row)
            Down(rect, drop);

    // Level with the navigation frame now, the end-time box and its picker go to the frame's left.
    const bool besideNav = s.txtEndTime.Bottom() > s.fraNav.top && s.txtEndTime.Right() + kBesideNavGap > s.fraNav.left;
    if (besideNav) {
        const int shift = s.txtEndTime.Right() + kBesideNavGap - s.fraNav.left;
        for (TwipRect* rect : {&s.txtEndTime, &s.fraEndTime, &s.cmdEndTimeOK, &s.cmdEndTimeCancel})
            rect->left -= shift;
    }
    return drop;
}

} // namespace quorvel
