#pragma once

#include "common/TagSlots.h"

#include <QString>
#include <array>
#include <vector>

class QObject;

namespace quorvel {

class TagDef;

// The control's four tag definitions and what is known about them as a set: how many slots are in use,
// how many of those hold a tag, which slot the left axis shows in engineering units, which slot colours
// the right (percent) axis, and each slot's trace colour.
class TagTable {
public:
    // After a tag is cleared, the slots whose axis buttons take over; -1 where nothing changes hands.
    struct Reselection {
        int selected = -1;
        int rightAxis = -1;
    };

    // The definitions are children of `owner`, so a script handed one (Point(i)) never owns it.
    explicit TagTable(QObject* owner);
    ~TagTable();
    TagTable(const TagTable&) = delete;
    TagTable& operator=(const TagTable&) = delete;

    // Fresh definitions in every slot, nothing in use; slot i draws in palette entry firstColourIndex - i
    // until the host chooses another colour.
    void CreateTags(int firstColourIndex);
    void DeleteTags();

    // The definition in a slot (0..3), or null outside the slots or after DeleteTags.
    TagDef* Tag(int slot) const;
    // True for an automation index 1..NumTags.
    bool InUse(int index) const { return index >= 1 && index <= numTags_; }

    int NumTags() const { return numTags_; }
    // Takes a count of 1..4 that differs from the present one; returns whether it did.
    bool SetNumTags(int count);
    // The slots in use, never more than there are: loops over the tags index per-slot arrays with it.
    int SlotsInUse() const;

    int SelectedTag() const { return selectedTag_; }
    void SetSelectedTag(int slot) { selectedTag_ = slot; }
    int RightAxisTag() const { return rightAxisTag_; }
    void SetRightAxisTag(int slot) { rightAxisTag_ = slot; }
    // The right axis's slot, or 0 when it names no slot.
    int RightAxisSlot() const;

    int ValidTagCount() const { return validTagCount_; }
    void RecountValidTags();
    bool HoldsTag(int slot) const;

    int TraceColourIndex(int slot) const;
    void SetTraceColourIndex(int slot, int paletteIndex);

    // Empties a slot; the left axis goes to the first slot still holding a tag, the right axis to the
    // last, when the cleared slot had them.
    Reselection ClearTag(int slot);
    // The slots in use that name the same point as an earlier slot, in slot order: the later copy of a
    // tag would be trended twice.
    std::vector<int> DuplicateSlots() const;
    // Puts each tag's range the right way round.
    void NormaliseRanges();
    // "NAME.PARAM" names a point; no dot, a leading dot or a trailing dot names none and leaves the slot
    // without a tag. Splits at the first dot.
    void SetTagParameter(int slot, const QString& tagParameter);

private:
    QObject* owner_;
    std::array<TagDef*, kTagSlots> tags_{};
    std::array<int, kTagSlots> traceColourIndex_{};
    int numTags_ = 0;
    int validTagCount_ = 0;
    int selectedTag_ = 0;
    int rightAxisTag_ = 0;
};

} // namespace quorvel
