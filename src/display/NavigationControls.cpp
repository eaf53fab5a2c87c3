#include "display/NavigationControls.h"

#include "common/TagSlots.h"
#include "display/ControlChildren.h"
#include "display/ControlColours.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel {

void NavigationControls::ShowMode(bool realTime)
{
    ControlChildren& c = children_;
    c.cmdRight->setEnabled(!realTime);
    c.cmdLargeRight->setEnabled(!realTime);
    c.cmdRightNow->setEnabled(!realTime);
    c.cmdStop->setEnabled(realTime);
    c.txtRealTime->setText(realTime ? QStringLiteral("Real Time") : QStringLiteral("History"));
}

void NavigationControls::ShowStartText(const QString& text) { children_.txtStartTime->setText(text); }

void NavigationControls::ShowEndText(const QString& text) { children_.txtEndTime->setText(text); }

void NavigationControls::ShowZoomed(bool zoomed, bool timebaseVisible)
{
    ControlChildren& c = children_;
    c.cmdZoomOut->setEnabled(zoomed);
    for (int i = 0; i < kTagSlots; ++i) {
        c.optPoint[i]->setEnabled(!zoomed);
        c.txtEUHI[i]->setEnabled(!zoomed);
        c.txtEULO[i]->setEnabled(!zoomed);
    }
    c.txtZoomWindow->setVisible(zoomed && timebaseVisible);
    colours_.ShowTimeBoxesLocked(zoomed);
}

} // namespace quorvel
