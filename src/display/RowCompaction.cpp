#include "display/RowCompaction.h"

#include "display/LayoutRules.h"

#include <array>

namespace quorvel {

namespace {
// With the range boxes (or the units too) gone, the axis choosers close up behind what is left, at the
// gap the rules keep behind the range boxes.
void CloseUpAxisChoosers(LayoutSheet& s, RowCut cut)
{
    const int gap = s.fraAxisRight.left - s.txtEUHI[0].Right();
    if (cut == RowCut::Ranges)
        s.fraAxisRight.left = s.txtEu[0].Right() + gap;
    else if (cut == RowCut::Units)
        s.fraAxisRight.left = s.txtValue[0].Right() + gap;
}
} // namespace

bool RowCompaction::Clear(const LayoutSheet& sheet)
{
    return sheet.fraAxisRight.Right() + kNavClearance <= sheet.fraNav.left;
}

RowCut RowCompaction::Place(LayoutSheet& sheet, int width, int height, const LayoutOptions& options,
                            const LayoutText& text)
{
    const LayoutSheet before = sheet;
    LayoutRules::Place(sheet, width, height, options, text);
    if (Clear(sheet))
        return RowCut::None;

    LayoutOptions withoutDescriptions = options;
    withoutDescriptions.ptDescVisible = false;
    LayoutSheet compact = before;
    LayoutRules::Place(compact, width, height, withoutDescriptions, text);
    constexpr std::array<RowCut, 3> kCuts{RowCut::Descriptions, RowCut::Ranges, RowCut::Units};
    for (const RowCut cut : kCuts) {
        LayoutSheet tried = compact;
        CloseUpAxisChoosers(tried, cut);
        if (Clear(tried) || cut == kCuts.back()) {
            sheet = tried;
            return cut;
        }
    }
    return RowCut::None; // not reached: the last cut always stands
}

} // namespace quorvel
