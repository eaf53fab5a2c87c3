#pragma once

#include <algorithm>
#include <array>

namespace quorvel {

class TagDef;

// The control's four tag slots as plotting and scaling see them: the definitions, how many are in use,
// which slot each value axis shows, and the chart colours of the traces.
struct TagSlots {
    static constexpr int kSlots = 4;

    std::array<TagDef*, kSlots> tags{};
    int numTags = 0;
    int validTagCount = 0;
    int selectedTag = 0;   // left axis, in engineering units
    int rightAxisTag = 0;  // colour of the right (percent) axis
    std::array<int, kSlots> traceColourIndex{};
    int graphBackColourIndex = 0;

    // The slots in use, never more than there are: loops over the tags index the arrays above with it.
    int SlotsInUse() const { return std::clamp(numTags, 0, kSlots); }
};

} // namespace quorvel
