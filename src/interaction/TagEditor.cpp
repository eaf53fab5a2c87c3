#include "interaction/TagEditor.h"

#include "interaction/TagEditView.h"

namespace quorvel {

void TagEditor::Open(int slot, const QString& name)
{
    editTagIndex_ = slot;
    view_.OpenTagPanel(slot, QStringLiteral("Tag ") + QString::number(slot + 1), name);
}

TagEditor::Decision TagEditor::Ok() const
{
    Decision decision;
    decision.index = editTagIndex_ + 1;
    // Blanks around a name are not part of it: a name of blanks alone clears the slot as an empty one does.
    const QString name = view_.TagPanelText().trimmed();
    if (name.isEmpty()) {
        decision.clearSlot = true;
        return decision;
    }
    decision.name = name.toUpper();
    decision.parameter = view_.TagPanelParameter();
    return decision;
}

} // namespace quorvel
