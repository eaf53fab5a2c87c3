#pragma once

#include <QString>

namespace quorvel {

// Which end of a tag's range the value panel edits; the numbers are the panel's own.
enum class RangeLimit { High = 0, Low = 1 };

// The value panel as the range editing drives it: opened over the clicked limit box with a caption and
// the box's text, read for the typed text, shown a text (a refused entry is replaced by the old limit),
// hidden. The display shell implements it.
class ValueEditView {
public:
    virtual ~ValueEditView() = default;

    virtual void OpenValuePanel(int slot, RangeLimit limit, const QString& caption, const QString& text) = 0;
    virtual QString ValuePanelText() const = 0;
    virtual void ShowValuePanelText(const QString& text) = 0;
    virtual void CloseValuePanel() = 0;
};

} // namespace quorvel
