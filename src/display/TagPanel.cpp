/*
 * Opens, reads and closes the tag edit panel over a slot's description box. The panel's place is
 * worked out in twips through TwipGeometry and PanelPlacement::Over and then written back in
 * pixels.
 */
#include "display/TagPanel.h"

#include "common/TagSlots.h"
#include "display/ControlChildren.h"
#include "display/PanelPlacement.h"
#include "display/TwipGeometry.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>

namespace quorvel {

void TagPanel::OpenTagPanel(int slot, const QString& caption, const QString& text)
{
    // A slot outside 0..kTagSlots-1 is ignored and the panel is left as it was.
    if (slot < 0 || slot >= kTagSlots)
        return;
    ControlChildren& c = children_;
    c.fraTagEdit->setTitle(caption);
    const TwipGeometry twips(*c.fraTagEdit->parentWidget());
    // The conversion factors come from the panel's parent, and the result is written to the panel
    // in that parent's coordinates.
    twips.Write(*c.fraTagEdit, PanelPlacement::Over(twips.Read(*c.fraTagEdit), twips.Read(*c.txtTagEdit),
                                                    twips.Read(*c.txtPtDesc[slot])));
    c.fraTagEdit->show();
    c.fraTagEdit->raise();
    c.txtTagEdit->setText(text);
    // The cursor goes to the start so a long name shows its beginning.
    c.txtTagEdit->setCursorPosition(0);
    c.txtTagEdit->setFocus();
    // An empty parameter list leaves nothing chosen; OK then asks for the tag without a parameter.
    c.cmbParameter->setCurrentIndex(c.cmbParameter->count() > 0 ? 0 : -1);
}

QString TagPanel::TagPanelText() const { return children_.txtTagEdit->text(); }

QString TagPanel::TagPanelParameter() const { return children_.cmbParameter->currentText(); }

void TagPanel::CloseTagPanel()
{
    // The text is cleared on close, so the next open shows only what OpenTagPanel writes.
    children_.txtTagEdit->clear();
    children_.fraTagEdit->hide();
}

} // namespace quorvel
