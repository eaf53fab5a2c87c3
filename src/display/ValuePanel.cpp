/*
 * Opens the range value panel over a slot's high or low range box, reads and sets its text, and
 * hides it. Its place is worked out in twips as for the tag panel and then kept within the
 * control's width by PanelPlacement::InsideWidth.
 */
#include "display/ValuePanel.h"

#include "common/TagSlots.h"
#include "display/ControlChildren.h"
#include "display/PanelPlacement.h"
#include "display/TwipGeometry.h"

#include <QGroupBox>
#include <QLineEdit>

namespace quorvel {

void ValuePanel::OpenValuePanel(int slot, RangeLimit limit, const QString& caption, const QString& text)
{
    // A slot outside 0..kTagSlots-1 is ignored.
    if (slot < 0 || slot >= kTagSlots)
        return;
    ControlChildren& c = children_;
    QWidget& control = *c.fraValueEdit->parentWidget();
    const TwipGeometry twips(control);
    // The limit picks which range box, high or low, the panel is placed over.
    const QLineEdit* box = limit == RangeLimit::High ? c.txtEUHI[slot] : c.txtEULO[slot];
    c.fraValueEdit->setTitle(caption);
    // Both panels hold their edit box at the same place inside, so the tag panel's box is the measure.
    const TwipRect over =
        PanelPlacement::Over(twips.Read(*c.fraValueEdit), twips.Read(*c.txtTagEdit), twips.Read(*box));
    // The control's pixel width is turned into twips, so InsideWidth compares the panel and the
    // control in the same units.
    twips.Write(*c.fraValueEdit, PanelPlacement::InsideWidth(over, twips.ToTwipsX(control.width())));
    c.fraValueEdit->show();
    c.fraValueEdit->raise();
    c.txtValueEdit->setText(text);
    c.txtValueEdit->setFocus();
}

QString ValuePanel::ValuePanelText() const { return children_.txtValueEdit->text(); }

void ValuePanel::ShowValuePanelText(const QString& text) { children_.txtValueEdit->setText(text); }

// Closing only hides the panel; its text stays until the next open writes it.
void ValuePanel::CloseValuePanel() { children_.fraValueEdit->hide(); }

} // namespace quorvel
