#pragma once

#include "interaction/TagEditView.h"

#include <QString>

namespace quorvel {

// Editing a row's tag name. The control never renames a tag itself: OK either asks the host for the
// typed tag (TagSelected, the name upper-cased as tag names are) or, with the name emptied, clears the
// slot (TagDeleted). Owns the slot being edited.
class TagEditor {
public:
    struct Decision {
        bool clearSlot = false;
        // 1-based, as the events number the tags.
        int index = 0;
        QString name;
        QString parameter;
    };

    explicit TagEditor(TagEditView& view) : view_(view) {}

    // Opens the panel over slot's row, captioned "Tag " and the 1-based number, holding `name`.
    void Open(int slot, const QString& name);
    // What OK asks for, from what the panel holds now.
    Decision Ok() const;
    // Empties and hides the panel (after OK and on Cancel).
    void Close() { view_.CloseTagPanel(); }
    int EditTagIndex() const { return editTagIndex_; }

private:
    TagEditView& view_;
    int editTagIndex_ = 0;
};

} // namespace quorvel
