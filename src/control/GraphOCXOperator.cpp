// The operator aids of GraphOCX beyond the described behaviour: additions a user can see or switch, which
// leave the meaning of the automation interface as it is.
#include "control/GraphOCX.h"

#include "display/ControlLayout.h"
#include "chart/FlpGrf.h"
#include "display/ControlChildren.h"
#include "history/CsvExport.h"
#include "interaction/CursorZoom.h"
#include "interaction/KeyNavigation.h"
#include "interaction/Navigator.h"

#include <QPushButton>
#include <optional>
#include "display/TagRows.h"

namespace quorvel {

// Rows are kept clear of the navigation controls, the control filters the chart's events, and the
// rows take the stored value-flag setting before any call to SetValueFlags.
void GraphOCX::ConnectOperatorAids()
{
    layout_->KeepRowsClearOfNavigation(true);
    // A click gives the chart the keyboard, as Tab does.
    children_->flpGrf->setFocusPolicy(Qt::StrongFocus);
    children_->flpGrf->installEventFilter(this);
    rows_->SetValueFlagsShown(valueFlags_);
}

bool GraphOCX::ChartKey(int key)
{
    using Command = KeyNavigation::Command;
    // Only an enabled, visible button is clicked, so a key does no more than a mouse click could.
    const auto press = [](QPushButton* button) {
        if (button->isEnabled() && button->isVisible())
            button->click();
    };
    // Each recognised command is reported as handled; only None returns false, leaving the key
    // unhandled here.
    switch (KeyNavigation::CommandFor(key)) {
    case Command::CursorEarlier:
        StepCursor(-1, true);
        return true;
    case Command::CursorLater:
        StepCursor(+1, true);
        return true;
    case Command::CursorFirst:
        // With fromCursor false no starting date is passed to NextSample, even when a cursor is
        // shown.
        StepCursor(+1, false);
        return true;
    case Command::WindowBack:
        press(children_->cmdLargeLeft);
        return true;
    case Command::WindowForward:
        press(children_->cmdLargeRight);
        return true;
    case Command::ToPresent:
        // Right Now is preferred; with it disabled and a cursor shown, the cursor steps back
        // without a starting date.
        if (children_->cmdRightNow->isEnabled())
            press(children_->cmdRightNow);
        else if (cursorZoom_->CursorShown())
            StepCursor(-1, false);
        return true;
    case Command::Escape:
        // Escape first removes a shown cursor; only with no cursor does it zoom out.
        if (cursorZoom_->CursorShown())
            cursorZoom_->RemoveCursor(true);
        else
            press(children_->cmdZoomOut);
        return true;
    case Command::None:
        break;
    }
    return false;
}

void GraphOCX::StepCursor(int direction, bool fromCursor)
{
    const Date start = navigator_->DisplayStart();
    const Date end = navigator_->DisplayEnd();
    std::optional<Date> from;
    if (fromCursor && cursorZoom_->CursorShown())
        from = Date(start.Value() + Chart().WallFraction(cursorZoom_->CursorFraction()) * (end.Value() - start.Value()));
    const std::optional<Date> target = KeyNavigation::NextSample(*history_, from, direction, start, end);
    // With no sample found the cursor stays where it is.
    if (!target)
        return;
    FlpGrf& chart = Chart();
    // MoveCursorTo takes twips, so the pixel is scaled; the cursor sits at the plot's vertical
    // centre.
    const double x = chart.TimeMap().ToPixel(chart.AxisDate(target->Value())) * TwipsPerPixelX();
    const double y = chart.PlotRect().center().y() * TwipsPerPixelY();
    cursorZoom_->MoveCursorTo(x, y);
}

QString GraphOCX::ShownRangeCsv() const
{
    return CsvExport::Write(*history_, *tags_, navigator_->DisplayStart(), navigator_->DisplayEnd());
}

void GraphOCX::SetValueFlags(bool shown)
{
    // ValueFlagsChanged is emitted only on a real change.
    if (shown == valueFlags_)
        return;
    valueFlags_ = shown;
    rows_->SetValueFlagsShown(shown);
    emit ValueFlagsChanged(shown);
}

} // namespace quorvel
