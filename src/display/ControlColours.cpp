/*
 * Keeps the control's back colour and its two text-box background colours, and paints each onto
 * its set of children. It holds references to the owner and the ControlChildren, which must
 * outlive it. SetBackColour does nothing when the colour is unchanged, while the two text-box
 * setters always repaint. The status label and the time boxes read the stored back colour only
 * when their Show methods are called.
 */
#include "display/ControlColours.h"

#include "common/Colour.h"
#include "common/TagSlots.h"
#include "display/ControlChildren.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QWidget>

namespace quorvel {

// The back colour starts as the owner's palette window colour, so an initial SetBackColour with
// that same value returns false. The selectable colour starts as white and the non-selectable one
// as 0.
ControlColours::ControlColours(QWidget& owner, ControlChildren& children)
    : owner_(owner), children_(children),
      backColour_(static_cast<int>(Colour::FromQColor(owner.palette().color(QPalette::Window)))),
      selectable_(static_cast<int>(kWhite))
{
}

void ControlColours::ApplyBackground(QWidget* widget, int colour)
{
    QPalette pal = widget->palette();
    pal.setColor(widget->backgroundRole(), Colour::ToQColor(static_cast<std::uint32_t>(colour)));
    // Edit fields paint their face in the base colour, not the window colour.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget))
        pal.setColor(QPalette::Base, Colour::ToQColor(static_cast<std::uint32_t>(colour)));
    widget->setPalette(pal);
    // Without auto fill, the widget would not paint the palette colour it was just given.
    widget->setAutoFillBackground(true);
}

bool ControlColours::SetBackColour(int colour)
{
    if (colour == backColour_)
        return false;
    backColour_ = colour;
    ControlChildren& c = children_;
    ApplyBackground(&owner_, colour);
    // Only the control, its frames, labels and option buttons follow the back colour. The text
    // boxes take their colours from the two setters below.
    QList<QWidget*> widgets = {c.labelPHDConnectionStatus, c.txtNow, c.fraAxisRight, c.fraNav, c.txtCursor,
                               c.labelTag, c.labelDescription, c.labelEuHigh, c.labelEuLow, c.fraEndTime,
                               c.fraTagEdit, c.fraValueEdit};
    for (int i = 0; i < kTagSlots; ++i)
        widgets << c.optPoint[i] << c.optAxisRight[i];
    for (QWidget* widget : widgets)
        ApplyBackground(widget, colour);
    return true;
}

void ControlColours::SetNonSelectableTextBackgroundColour(int colour)
{
    nonSelectable_ = colour;
    ControlChildren& c = children_;
    for (int i = 0; i < kTagSlots; ++i)
        for (QWidget* box : {static_cast<QWidget*>(c.txtParameter[i]), static_cast<QWidget*>(c.txtPtDesc[i]),
                             static_cast<QWidget*>(c.txtEu[i])})
            ApplyBackground(box, colour);
    ApplyBackground(c.txtRealTime, colour);
}

void ControlColours::SetSelectableTextBackgroundColour(int colour)
{
    selectable_ = colour;
    ControlChildren& c = children_;
    for (int i = 0; i < kTagSlots; ++i)
        for (QWidget* box : {static_cast<QWidget*>(c.txtTag[i]), static_cast<QWidget*>(c.txtEULO[i]),
                             static_cast<QWidget*>(c.txtEUHI[i])})
            ApplyBackground(box, colour);
    for (QWidget* widget : {static_cast<QWidget*>(c.txtStartTime), static_cast<QWidget*>(c.txtEndTime),
                            static_cast<QWidget*>(c.cmbHistWindow)})
        ApplyBackground(widget, colour);
}

void ControlColours::ShowStatusColours(bool normal)
{
    QLabel* label = children_.labelPHDConnectionStatus;
    QPalette pal = label->palette();
    // Only the palette changes here. The label's auto fill, turned on when it was created, is what
    // makes the Window colour show.
    pal.setColor(QPalette::Window, normal ? Colour::ToQColor(static_cast<std::uint32_t>(backColour_))
                                          : Colour::ToQColor(kWhite));
    pal.setColor(QPalette::WindowText, Colour::ToQColor(normal ? kStatusGrey : kRed));
    label->setPalette(pal);
}

void ControlColours::ShowTimeBoxesLocked(bool locked)
{
    // Locked boxes take the control's back colour, and unlocked ones go to white. Both are painted
    // through ApplyBackground, which also sets each edit face.
    const int timeBack = locked ? backColour_ : static_cast<int>(kWhite);
    ApplyBackground(children_.txtStartTime, timeBack);
    ApplyBackground(children_.txtEndTime, timeBack);
}

} // namespace quorvel
