#pragma once

#include <QString>

namespace quorvel {

// The tag panel as the tag editing drives it: opened over a row with a caption and the row's name,
// read for the typed name and the chosen parameter, closed empty. The display shell implements it.
class TagEditView {
public:
    virtual ~TagEditView() = default;

    virtual void OpenTagPanel(int slot, const QString& caption, const QString& text) = 0;
    virtual QString TagPanelText() const = 0;
    virtual QString TagPanelParameter() const = 0;
    // Empties the typed name and hides the panel.
    virtual void CloseTagPanel() = 0;
};

} // namespace quorvel
