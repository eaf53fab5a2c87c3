#pragma once

#include "interaction/ValueEditView.h"

#include <QString>
#include <optional>

namespace quorvel {

class TagTable;

// Editing one limit of a tag's engineering range in place. OK stores a number that keeps the range the
// right way round (low below high); anything else is refused and the panel shows the old limit again.
// Owns which limit of which slot is being edited.
class RangeEditor {
public:
    // A limit OK asks to store: PVEUHI or PVEULO of the 1-based `index`.
    struct Store {
        int index = 0;
        RangeLimit limit = RangeLimit::High;
        float value = 0.0f;
    };

    RangeEditor(ValueEditView& view, const TagTable& tags) : view_(view), tags_(tags) {}

    // Opens the panel over slot's high or low box, holding the box's text; a slot without a valid tag has
    // no range to edit and nothing opens (false).
    bool Open(int slot, RangeLimit limit, const QString& boxText);
    // The limit to store, or nothing: a text left as it was opened closes the panel without storing (the
    // box shows the limit rounded, and storing the rounded text would change it); a text that is not a
    // finite single-precision number, or that would put low at or above high, is refused and the panel
    // stays open showing the limit as it is.
    std::optional<Store> Ok();
    void Close() { view_.CloseValuePanel(); }

    // A finite single-precision number, blanks around it allowed.
    static std::optional<float> Numeric(const QString& text);

    int ValueEditIndex() const { return valueEditIndex_; }
    RangeLimit ValueEditKind() const { return valueEditKind_; }

private:
    float CurrentLimit() const;
    void Refuse();

    ValueEditView& view_;
    const TagTable& tags_;
    RangeLimit valueEditKind_ = RangeLimit::High;
    int valueEditIndex_ = 0;
    QString openedText_;
};

} // namespace quorvel
