#pragma once

#include "interaction/ValueEditView.h"

namespace quorvel {

class ControlChildren;

// The value panel (fraValueEdit with txtValueEdit and the OK and Cancel pictures), opened over the
// clicked limit box and kept inside the control's right edge.
class ValuePanel : public ValueEditView {
public:
    explicit ValuePanel(ControlChildren& children) : children_(children) {}

    void OpenValuePanel(int slot, RangeLimit limit, const QString& caption, const QString& text) override;
    QString ValuePanelText() const override;
    void ShowValuePanelText(const QString& text) override;
    void CloseValuePanel() override;

private:
    ControlChildren& children_;
};

} // namespace quorvel
