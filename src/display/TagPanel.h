#pragma once

#include "interaction/TagEditView.h"

namespace quorvel {

class ControlChildren;

// The tag panel (fraTagEdit with txtTagEdit, cmbParameter and the OK and Cancel pictures), opened over a
// row's description box.
class TagPanel : public TagEditView {
public:
    explicit TagPanel(ControlChildren& children) : children_(children) {}

    void OpenTagPanel(int slot, const QString& caption, const QString& text) override;
    QString TagPanelText() const override;
    QString TagPanelParameter() const override;
    void CloseTagPanel() override;

private:
    ControlChildren& children_;
};

} // namespace quorvel
