#include "display/LayoutRules.h"

#include "common/AutomationError.h"
#include "common/Date.h"

#include <algorithm>
#include <cstdlib>

namespace quorvel {

namespace {

constexpr int kRows = LayoutSheet::kRows;

// Gaps between neighbours, in twips.
constexpr int kTopStripGap = 100;
constexpr int kClockRightMargin = 50;
constexpr int kStatusToClockGap = 200;
constexpr int kHistWindowToRowsGap = 200;
constexpr int kRowsBottomMargin = 100;
constexpr int kChartTopGap = 50;
constexpr int kUnderChartGap = 50;
constexpr int kTimeBoxMargin = 100;
constexpr int kZoomTextGap = 100;
constexpr int kRowGap = 10;
constexpr int kNameGap = 5;
constexpr int kLegendInset = 30;
constexpr int kLegendSideGap = 20;
constexpr int kLegendLineInset = 100;
constexpr int kValueDrop = 20;
constexpr int kValueGap = 10;
constexpr int kAxisFrameGap = 50;
constexpr int kLegendBottomTrim = 40;
constexpr int kPanelGap = 100;
constexpr int kPanelFrameExtraHeight = 350;
// The date the time samples are made from: a day, a year and a time of two-figure numbers.
constexpr int kSampleYear = 2088;
constexpr int kSampleDay = 28;
constexpr int kSampleHour = 20;
constexpr int kSampleMinute = 58;
constexpr int kSampleSecond = 58;
constexpr int kMonths = 12;

// A width or height the container would refuse: it is never stored.
int Size(int value)
{
    if (value < 0)
        throw AutomationError(LayoutRules::kInvalidPropertyValue, QStringLiteral("Invalid property value"));
    return value;
}

// An OK and a Cancel button side by side above the right end of what they confirm.
void PlaceConfirmButtons(const TwipRect& above, TwipRect& ok, TwipRect& cancel)
{
    ok.top = above.top - ok.height;
    ok.left = above.left + above.width - 2 * ok.width;
    cancel.top = above.top - cancel.height;
    cancel.left = above.left + above.width - cancel.width;
}

// Both editing panels: the edit box, then its companions to the right, then the frame around them.
void PlacePanel(const TwipRect& edit, TwipRect* companion, TwipRect& ok, TwipRect& cancel, TwipRect& frame)
{
    int right = edit.Right();
    if (companion) {
        companion->left = right + kPanelGap;
        right = companion->Right();
    }
    ok.left = right + kPanelGap;
    cancel.left = ok.Right();
    frame.width = Size(cancel.Right() + kPanelGap);
    frame.height = Size(edit.height + kPanelFrameExtraHeight);
}

} // namespace

int LayoutRules::ShownRows(const LayoutOptions& options) { return std::clamp(options.numTags, 0, kRows); }

int LayoutRules::Fit(int width, const QStringList& texts, int padding, const LayoutText& text)
{
    if (!text.width)
        return width;
    int room = width;
    for (const QString& shown : texts)
        room = std::max(room, text.width(shown) + padding);
    return room;
}

QStringList LayoutRules::DateSamples(QStringView pattern)
{
    QStringList samples;
    for (int month = 1; month <= kMonths; ++month)
        samples.append(
            Date::FromParts(kSampleYear, month, kSampleDay, kSampleHour, kSampleMinute, kSampleSecond).Format(pattern));
    return samples;
}

void LayoutRules::Place(LayoutSheet& s, int width, int height, const LayoutOptions& options, const LayoutText& text)
{
    // The changing texts are laid out for their widest form, not for what they show at this moment.
    const QStringList dayTimes = text.width ? DateSamples(kFormatDayTime) : QStringList();
    const QStringList days = text.width ? DateSamples(kFormatDay) : QStringList();
    const QStringList values{QString::fromUtf16(kValueSample)};

    // 1. Top strip: mode, zoom-out, status line stretching up to the clock at the right.
    s.txtNow.width = Fit(s.txtNow.width, dayTimes, kLabelTextPadding, text);
    s.cmdZoomOut.left = s.txtRealTime.Right() + kTopStripGap;
    s.txtNow.left = width - s.txtNow.width - kClockRightMargin;
    s.labelPHDConnectionStatus.left = s.cmdZoomOut.Right() + kTopStripGap;
    s.labelPHDConnectionStatus.width =
        Size(s.txtNow.left - s.labelPHDConnectionStatus.left - kStatusToClockGap);

    // 2. The chart spans the control.
    s.flpGrf.width = Size(width);
    s.flpGrf.left = 0;

    // 3. First row: after the history-window list when it is shown, else at the left edge.
    s.cmbHistWindow.width = Fit(s.cmbHistWindow.width, text.windowNames, kListTextPadding, text);
    s.optPoint[0].left = options.timebaseVisible
                             ? s.cmbHistWindow.Right() + kHistWindowToRowsGap
                             : 0;
    s.txtTag[0].top = height - kRows * s.txtTag[0].height - kRowsBottomMargin;
    s.txtTag[0].left = s.optPoint[0].Right();

    // 4. The chart takes what is left between the top strip and the two time-box heights above the rows.
    s.flpGrf.top = s.txtRealTime.height + kChartTopGap;
    s.flpGrf.height = Size(s.txtTag[0].top - s.flpGrf.top - 2 * s.txtStartTime.height);

    // 5. Start time under the chart's left end, its picker over it.
    s.txtStartTime.width = Fit(s.txtStartTime.width, days, kBoxTextPadding, text);
    s.txtStartTime.left = kTimeBoxMargin;
    s.txtStartTime.top = s.flpGrf.Bottom() + kUnderChartGap;
    s.dtpkStartTime.top = s.txtStartTime.top;
    s.dtpkStartTime.left = s.txtStartTime.left;
    PlaceConfirmButtons(s.dtpkStartTime, s.cmdStartTimeOK, s.cmdStartTimeCancel);

    // 6. End time under the chart's right end; its picker frame ends where the box ends.
    s.txtEndTime.width = Fit(s.txtEndTime.width, days, kBoxTextPadding, text);
    s.txtEndTime.left = width - s.txtEndTime.width - kTimeBoxMargin;
    s.txtEndTime.top = s.txtStartTime.top;
    s.fraEndTime.top = s.txtEndTime.top;
    s.fraEndTime.left = s.txtEndTime.Right() - s.fraEndTime.width;
    PlaceConfirmButtons(s.fraEndTime, s.cmdEndTimeOK, s.cmdEndTimeCancel);

    // 7. Navigation in the bottom right corner, level with the first row.
    s.fraNav.left = width - s.fraNav.width;
    s.fraNav.top = s.txtTag[0].top;

    // 8. Values heading in the band between the time boxes and the first row, touching neither (the chart
    // left two time-box heights for that band and the boxes); history window and zoom text beside the rows.
    s.txtCursor.top = s.txtStartTime.Bottom();
    s.txtCursor.height = Size(s.txtTag[0].top - s.txtCursor.top);
    s.cmbHistWindow.top = s.txtTag[0].top;
    s.txtZoomWindow.top = s.cmbHistWindow.Bottom() + kZoomTextGap;

    // 9. The other rows under the first.
    for (int i = 1; i < kRows; ++i) {
        s.optPoint[i].left = s.optPoint[i - 1].left;
        s.txtTag[i].top = s.txtTag[i - 1].Bottom() + kRowGap;
        s.txtTag[i].left = s.txtTag[i - 1].left;
    }

    // 10. Parameter and description follow the tag name in every row.
    for (int i = 0; i < kRows; ++i) {
        s.txtParameter[i].top = s.txtTag[i].top;
        s.txtParameter[i].left = s.txtTag[i].Right() + kNameGap;
        s.txtPtDesc[i].top = s.txtTag[i].top;
        s.txtPtDesc[i].left = s.txtParameter[i].Right() + kNameGap;
        s.optPoint[i].top = s.txtTag[i].top;
    }

    // 11. The legend follows the descriptions, or takes their place when they are hidden.
    s.shapeLegend.top = s.txtTag[0].top + kLegendInset;
    s.shapeLegend.left = options.ptDescVisible ? s.txtPtDesc[0].Right() + kLegendSideGap : s.txtPtDesc[0].left;
    for (int i = 0; i < kRows; ++i) {
        TwipRect& line = s.lineLegend[i];
        const int y = s.txtTag[i].top + s.txtTag[i].height / 2;
        const int x1 = s.shapeLegend.left + kLegendLineInset;
        const int x2 = s.shapeLegend.Right() - kLegendLineInset;
        // A line has ends, not a size: a legend narrower than its insets gives a reversed line, not an error.
        line.left = std::min(x1, x2);
        line.width = std::abs(x2 - x1);
        line.top = y - line.height / 2;
    }

    // 12. Value, units and range boxes after the legend.
    for (int i = 0; i < kRows; ++i) {
        s.txtValue[i].width = Fit(s.txtValue[i].width, values, kBoxTextPadding, text);
        s.txtEULO[i].width = Fit(s.txtEULO[i].width, values, kBoxTextPadding, text);
        s.txtEUHI[i].width = Fit(s.txtEUHI[i].width, values, kBoxTextPadding, text);
        s.txtValue[i].top = s.txtTag[i].top + kValueDrop;
        s.txtValue[i].left = s.shapeLegend.Right() + kLegendSideGap;
        s.txtEu[i].top = s.txtTag[i].top + kValueDrop;
        s.txtEu[i].left = s.txtValue[i].Right() + kValueGap;
        s.txtEULO[i].top = s.txtTag[i].top;
        s.txtEULO[i].left = s.txtEu[i].Right() + kValueGap;
        s.txtEUHI[i].top = s.txtTag[i].top;
        s.txtEUHI[i].left = s.txtEULO[i].Right() + kValueGap;
    }

    // 13. Right-axis choosers after the ranges, one per row, spaced as the rows are.
    s.fraAxisRight.left = s.txtEUHI[0].Right() + kAxisFrameGap;
    s.fraAxisRight.top = s.txtEUHI[0].top;
    for (int i = 1; i < kRows; ++i)
        s.optAxisRight[i].top = s.optAxisRight[i - 1].top + (s.txtTag[i].top - s.txtTag[i - 1].top);

    // 14. Column headings on the values heading's line, each as wide as its caption needs.
    s.txtCursor.left = s.shapeLegend.left;
    for (TwipRect* heading : {&s.labelTag, &s.labelDescription, &s.labelEuHigh, &s.labelEuLow}) {
        heading->top = s.txtCursor.top;
        heading->height = s.txtCursor.height;
    }
    s.txtCursor.width = Fit(s.txtCursor.width, dayTimes + QStringList{text.cursorHeading}, kLabelTextPadding, text);
    s.labelTag.width = Fit(s.labelTag.width, {text.tagHeading}, kLabelTextPadding, text);
    s.labelDescription.width = Fit(s.labelDescription.width, {text.descriptionHeading}, kLabelTextPadding, text);
    s.labelEuHigh.width = Fit(s.labelEuHigh.width, {text.euHighHeading}, kLabelTextPadding, text);
    s.labelEuLow.width = Fit(s.labelEuLow.width, {text.euLowHeading}, kLabelTextPadding, text);
    s.labelTag.left = s.txtTag[0].left;
    s.labelDescription.left = s.txtPtDesc[0].left;
    s.labelEuHigh.left = s.txtEUHI[0].left;
    s.labelEuLow.left = s.txtEULO[0].left;

    // 15. Editing panels sized around their contents.
    PlacePanel(s.txtTagEdit, &s.cmbParameter, s.cmdTagEditOK, s.cmdTagEditCancel, s.fraTagEdit);
    PlacePanel(s.txtValueEdit, nullptr, s.cmdValueEditOK, s.cmdValueEditCancel, s.fraValueEdit);
}

void LayoutRules::SizeRows(LayoutSheet& s, const LayoutOptions& options)
{
    const int shown = ShownRows(options);
    if (shown == 0)
        return;
    const int last = shown - 1;
    s.shapeLegend.height =
        Size(s.txtPtDesc[last].top + s.txtPtDesc[0].height - s.txtPtDesc[0].top - kLegendBottomTrim);
    s.fraAxisRight.height = Size(s.optAxisRight[last].Bottom());
}

} // namespace quorvel
