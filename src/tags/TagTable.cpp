/*
 * Owns the tag definitions in a fixed array of slots, with per-slot trace colours, the count in
 * use, the valid count and the two axis selections. Slots stay null until CreateTags runs.
 * DeleteTags, which the destructor also runs, deletes the definitions and leaves null slots. Loops
 * cover only SlotsInUse slots, so a definition beyond NumTags is neither counted nor checked for
 * duplicates.
 */
#include "tags/TagTable.h"

#include "tags/TagDef.h"

#include <algorithm>

namespace quorvel {

TagTable::TagTable(QObject* owner) : owner_(owner) {}

TagTable::~TagTable() { DeleteTags(); }

void TagTable::CreateTags(int firstColourIndex)
{
    numTags_ = 0;
    validTagCount_ = 0;
    for (int slot = 0; slot < kTagSlots; ++slot) {
        // Deleting first lets CreateTags run again without leaking. For example, firstColourIndex
        // 10 gives slot 0 entry 10, slot 1 entry 9, and so on. The selected and right-axis slots
        // are not reset here.
        delete tags_[static_cast<std::size_t>(slot)];
        tags_[static_cast<std::size_t>(slot)] = new TagDef(owner_);
        traceColourIndex_[static_cast<std::size_t>(slot)] = firstColourIndex - slot;
    }
}

void TagTable::DeleteTags()
{
    for (TagDef*& tag : tags_) {
        delete tag;
        tag = nullptr;
    }
}

TagDef* TagTable::Tag(int slot) const
{
    return slot >= 0 && slot < kTagSlots ? tags_[static_cast<std::size_t>(slot)] : nullptr;
}

bool TagTable::SetNumTags(int count)
{
    // Refusing the present count lets the caller treat true as a change.
    if (count < 1 || count > kTagSlots || count == numTags_)
        return false;
    numTags_ = count;
    return true;
}

int TagTable::SlotsInUse() const { return std::clamp(numTags_, 0, kTagSlots); }

int TagTable::RightAxisSlot() const { return rightAxisTag_ >= 0 && rightAxisTag_ < kTagSlots ? rightAxisTag_ : 0; }

bool TagTable::HoldsTag(int slot) const
{
    const TagDef* tag = Tag(slot);
    return tag != nullptr && tag->IsValidTag();
}

void TagTable::RecountValidTags()
{
    validTagCount_ = 0;
    for (int slot = 0; slot < SlotsInUse(); ++slot)
        if (HoldsTag(slot))
            ++validTagCount_;
}

int TagTable::TraceColourIndex(int slot) const
{
    return slot >= 0 && slot < kTagSlots ? traceColourIndex_[static_cast<std::size_t>(slot)] : 0;
}

void TagTable::SetTraceColourIndex(int slot, int paletteIndex)
{
    if (slot >= 0 && slot < kTagSlots)
        traceColourIndex_[static_cast<std::size_t>(slot)] = paletteIndex;
}

TagTable::Reselection TagTable::ClearTag(int slot)
{
    Reselection moved;
    if (TagDef* tag = Tag(slot))
        tag->SetIsValidTag(false);
    if (selectedTag_ == slot) {
        // These searches run after the slot is marked invalid, so it is never reselected. When no
        // slot holds a tag, the field stays -1. The table's own selections are left for the caller
        // to update from the result.
        for (int i = 0; i < SlotsInUse(); ++i) {
            if (HoldsTag(i)) {
                moved.selected = i;
                break;
            }
        }
    }
    if (rightAxisTag_ == slot) {
        for (int i = SlotsInUse() - 1; i >= 0; --i) {
            if (HoldsTag(i)) {
                moved.rightAxis = i;
                break;
            }
        }
    }
    RecountValidTags();
    return moved;
}

std::vector<int> TagTable::DuplicateSlots() const
{
    static const QString kNoPoint = QStringLiteral(".");
    std::vector<int> duplicates;
    for (int later = 1; later < SlotsInUse(); ++later) {
        const QString name = Tag(later)->TagParameter();
        // A slot with an empty name and parameter reads "." and is never reported, however many
        // such slots there are.
        if (name == kNoPoint)
            continue;
        for (int earlier = 0; earlier < later; ++earlier) {
            if (Tag(earlier)->TagParameter() == name) {
                duplicates.push_back(later);
                break;
            }
        }
    }
    return duplicates;
}

void TagTable::NormaliseRanges()
{
    for (int slot = 0; slot < SlotsInUse(); ++slot) {
        TagDef* tag = Tag(slot);
        if (tag == nullptr)
            continue;
        const float hi = tag->EUHI();
        const float lo = tag->EULO();
        if (hi <= lo) {
            // Swapping through the setters recomputes the span each time, so EUHI 0 with EULO 100
            // becomes EUHI 100, EULO 0. Equal ends swap to themselves and keep the minimum span.
            tag->SetEUHI(lo);
            tag->SetEULO(hi);
        }
    }
}

void TagTable::SetTagParameter(int slot, const QString& tagParameter)
{
    TagDef* tag = Tag(slot);
    if (tag == nullptr)
        return;
    const qsizetype dot = tagParameter.indexOf(u'.');
    // Worked cases: "T.PV" has its dot at 1 and splits into T and PV. ".PV" gives 0, "T." puts the
    // dot at the last index, and no dot gives -1; all three are rejected. "A.B.C" keeps "B.C" as
    // the parameter.
    if (dot < 1 || dot >= tagParameter.size() - 1) {
        tag->SetIsValidTag(false);
        return;
    }
    tag->SetIsValidTag(true);
    tag->SetName(tagParameter.left(dot));
    tag->SetParameter(tagParameter.mid(dot + 1));
}

} // namespace quorvel
