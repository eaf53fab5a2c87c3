/*
 * Shows navigation and zoom state on the control's children through the shared ControlChildren,
 * and the zoom lock also through ControlColours. Each picker's Open sets its date limits and
 * value, then shows and raises it with its OK and Cancel buttons. The matching Close hides those
 * same three widgets, and the Value getters read the picker's date back.
 */
#include "display/NavigationControls.h"

#include "common/TagSlots.h"
#include "display/ControlChildren.h"
#include "display/ControlColours.h"
#include "display/DatePicker.h"
#include "display/PausedCaption.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel {

void NavigationControls::ShowMode(bool realTime)
{
    ControlChildren& c = children_;
    // Forward steps and Right Now are enabled only in history and Stop only in real time; the
    // backward steps are left as they are.
    c.cmdRight->setEnabled(!realTime);
    c.cmdLargeRight->setEnabled(!realTime);
    c.cmdRightNow->setEnabled(!realTime);
    c.cmdStop->setEnabled(realTime);
    c.txtRealTime->setText(realTime ? QStringLiteral("Real Time") : QStringLiteral("History"));
    // The paused caption shows whenever the mode is not real time, and the values heading in
    // txtCursor is reworded to match.
    c.lblPaused->ShowPaused(!realTime, *c.txtCursor);
}

void NavigationControls::ShowStartText(const QString& text) { children_.txtStartTime->setText(text); }

void NavigationControls::ShowEndText(const QString& text) { children_.txtEndTime->setText(text); }

void NavigationControls::ShowSteps(const std::array<QString, 4>& tags, const std::array<QString, 4>& tips)
{
    ControlChildren& c = children_;
    // Tags and tips pair with buttons by index in this order: left, right, large left, large
    // right, the same order StepTag reads.
    const std::array<QPushButton*, 4> buttons = {c.cmdLeft, c.cmdRight, c.cmdLargeLeft, c.cmdLargeRight};
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        buttons[i]->setProperty("Tag", tags[i]);
        buttons[i]->setToolTip(tips[i]);
    }
}

QString NavigationControls::StepTag(int button) const
{
    ControlChildren& c = children_;
    const std::array<QPushButton*, 4> buttons = {c.cmdLeft, c.cmdRight, c.cmdLargeLeft, c.cmdLargeRight};
    // An index outside 0 to 3 gives an empty string.
    return button >= 0 && button < 4 ? buttons[static_cast<std::size_t>(button)]->property("Tag").toString()
                                     : QString();
}

void NavigationControls::ShowHistoryText()
{
    children_.txtRealTime->setText(QStringLiteral("History"));
    children_.lblPaused->ShowPaused(true, *children_.txtCursor);
}

void NavigationControls::OpenEndPicker(const Navigator::PickerRange& range)
{
    ControlChildren& c = children_;
    c.dtpkEndTime->SetLatestDate(range.latest);
    c.dtpkEndTime->SetEarliestDate(range.earliest);
    c.dtpkEndTime->SetValue(range.value);
    // The end picker is shown through its frame, and raising puts all three above their sibling
    // widgets.
    for (QWidget* widget : {static_cast<QWidget*>(c.fraEndTime), static_cast<QWidget*>(c.cmdEndTimeOK),
                            static_cast<QWidget*>(c.cmdEndTimeCancel)}) {
        widget->show();
        widget->raise();
    }
}

void NavigationControls::OpenStartPicker(const Navigator::PickerRange& range)
{
    ControlChildren& c = children_;
    c.dtpkStartTime->SetLatestDate(range.latest);
    c.dtpkStartTime->SetEarliestDate(range.earliest);
    c.dtpkStartTime->SetValue(range.value);
    for (QWidget* widget : {static_cast<QWidget*>(c.dtpkStartTime), static_cast<QWidget*>(c.cmdStartTimeOK),
                            static_cast<QWidget*>(c.cmdStartTimeCancel)}) {
        widget->show();
        widget->raise();
    }
}

void NavigationControls::CloseEndPicker()
{
    // Hides exactly the three widgets OpenEndPicker showed.
    children_.fraEndTime->hide();
    children_.cmdEndTimeOK->hide();
    children_.cmdEndTimeCancel->hide();
}

void NavigationControls::CloseStartPicker()
{
    children_.dtpkStartTime->hide();
    children_.cmdStartTimeOK->hide();
    children_.cmdStartTimeCancel->hide();
}

Date NavigationControls::EndPickerValue() const { return children_.dtpkEndTime->Value(); }

Date NavigationControls::StartPickerValue() const { return children_.dtpkStartTime->Value(); }

void NavigationControls::ShowZoomed(bool zoomed, bool timebaseVisible)
{
    ControlChildren& c = children_;
    c.cmdZoomOut->setEnabled(zoomed);
    for (int i = 0; i < kTagSlots; ++i) {
        // While zoomed, each row's point choice and range boxes are disabled.
        c.optPoint[i]->setEnabled(!zoomed);
        c.txtEUHI[i]->setEnabled(!zoomed);
        c.txtEULO[i]->setEnabled(!zoomed);
    }
    // The zoom text shows only when zoomed with the timebase visible.
    c.txtZoomWindow->setVisible(zoomed && timebaseVisible);
    colours_.ShowTimeBoxesLocked(zoomed);
}

} // namespace quorvel
