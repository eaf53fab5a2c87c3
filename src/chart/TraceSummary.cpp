/*
 * Keeps a min/max pyramid and a sorted gap list for a trace so that Query can find the earliest
 * lowest and highest value of a gap-free stretch without reading every value. Update is called as
 * the trace grows or is rewritten. It cuts the summary back to the first changed index, records
 * new gaps, and builds only the blocks the new values complete, each level from the one below.
 * Query picks the coarsest level that fits the range and hands it to Scan. Scan reads the whole
 * blocks in the middle of the range and recurses to finer levels for the partial ends.
 */
#include "chart/TraceSummary.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

std::size_t TraceSummary::BlockSize(std::size_t level)
{
    // Level 0 is 16 values, level 1 is 256, level 2 is 4096.
    std::size_t size = kFanout;
    for (std::size_t k = 0; k < level; ++k)
        size *= kFanout;
    return size;
}

void TraceSummary::Reset()
{
    count_ = 0;
    gaps_.clear();
    levels_.clear();
}

void TraceSummary::Truncate(std::size_t count)
{
    count_ = std::min(count_, count);
    // The gaps stay sorted, so lower_bound finds the first gap at or past the new count.
    gaps_.erase(std::lower_bound(gaps_.begin(), gaps_.end(), count_), gaps_.end());
    // A level keeps only the blocks that lie wholly below the count. For example, count 40 keeps
    // two level-0 blocks and no level-1 blocks.
    for (std::size_t level = 0; level < levels_.size(); ++level)
        levels_[level].resize(std::min(levels_[level].size(), count_ / BlockSize(level)));
}

void TraceSummary::Update(const double* values, std::size_t n, std::size_t changedFrom, double markedValue)
{
    // NaN never equals itself, so it gets its own flag. Comparing marked_ alone would reset the
    // summary on every update while the mark is NaN.
    const bool markIsNaN = std::isnan(markedValue);
    if (markIsNaN != markedIsNaN_ || (!markIsNaN && markedValue != marked_)) {
        Reset();
        markedIsNaN_ = markIsNaN;
        marked_ = markedValue;
    }
    Truncate(std::min(changedFrom, n));
    // Indices are appended in ascending order, which keeps gaps_ sorted for the binary searches.
    for (std::size_t i = count_; i < n; ++i)
        if (std::isnan(values[i]) || values[i] == markedValue)
            gaps_.push_back(static_cast<std::uint32_t>(i));

    // The lowest level from the values, each further one from the level below; only whole blocks.
    // A block holding a gap gets extremes that mean nothing, but a stretch without gaps never covers it.
    if (levels_.empty())
        levels_.emplace_back();
    for (std::size_t level = 0; level < levels_.size(); ++level) {
        std::vector<Block>& blocks = levels_[level];
        const std::size_t size = BlockSize(level);
        const std::size_t whole = n / size;
        // Only blocks that are not built yet are added. With n = 40 at level 0, whole is 2.
        for (std::size_t b = blocks.size(); b < whole; ++b) {
            Block block;
            if (level == 0) {
                std::size_t low = b * size, high = low;
                // Strict comparisons keep the earliest index when values tie.
                for (std::size_t i = low + 1; i < (b + 1) * size; ++i) {
                    low = values[i] < values[low] ? i : low;
                    high = values[i] > values[high] ? i : high;
                }
                block = Block{values[low], values[high], static_cast<std::uint32_t>(low),
                              static_cast<std::uint32_t>(high)};
            } else {
                const std::vector<Block>& below = levels_[level - 1];
                block = below[b * kFanout];
                // Children are visited in order and replace the current extreme only when strictly
                // better, so the earliest extreme survives.
                for (std::size_t c = b * kFanout + 1; c < (b + 1) * kFanout; ++c) {
                    const Block& child = below[c];
                    if (child.lowValue < block.lowValue) {
                        block.lowValue = child.lowValue;
                        block.low = child.low;
                    }
                    if (child.highValue > block.highValue) {
                        block.highValue = child.highValue;
                        block.high = child.high;
                    }
                }
            }
            blocks.push_back(block);
        }
        // The new level is filled later in this same loop, because levels_.size() has just grown.
        if (level + 1 == levels_.size() && blocks.size() >= kFanout)
            levels_.emplace_back();
    }
    count_ = n;
}

void TraceSummary::Scan(const double* values, int level, std::size_t a, std::size_t b, Best& best) const
{
    if (a >= b)
        return;
    // Level -1 means the raw values.
    if (level < 0) {
        for (std::size_t i = a; i < b; ++i) {
            const double v = values[i];
            if (v < best.lowValue) {
                best.lowValue = v;
                best.low = i;
            }
            if (v > best.highValue) {
                best.highValue = v;
                best.high = i;
            }
        }
        return;
    }
    const std::size_t size = BlockSize(static_cast<std::size_t>(level));
    // For example, with a = 5, b = 70 and size 16, first is 1 and last is 4. Blocks 1 to 3 cover
    // [16, 64), and [5, 16) and [64, 70) go to the finer level.
    const std::size_t first = (a + size - 1) / size;  // the whole blocks inside [a, b)
    const std::size_t last = b / size;
    if (first >= last) {
        Scan(values, level - 1, a, b, best);
        return;
    }
    // Left to right, and a later equal value never wins: the earliest extremes, as a pass would find.
    Scan(values, level - 1, a, first * size, best);
    const std::vector<Block>& blocks = levels_[static_cast<std::size_t>(level)];
    for (std::size_t k = first; k < last; ++k) {
        const Block& block = blocks[k];
        if (block.lowValue < best.lowValue) {
            best.lowValue = block.lowValue;
            best.low = block.low;
        }
        if (block.highValue > best.highValue) {
            best.highValue = block.highValue;
            best.high = block.high;
        }
    }
    Scan(values, level - 1, last * size, b, best);
}

TraceSummary::Extremes TraceSummary::Query(const double* values, std::size_t a, std::size_t b) const
{
    // Best is seeded with values[a], so the range must be non-empty and the scan starts at a + 1.
    Best best{values[a], values[a], a, a};
    // Start from the coarsest level whose blocks fit in the range.
    int level = -1;
    // For b - a = 300, level 1 (256) fits and level 2 (4096) does not, so level is 1.
    while (static_cast<std::size_t>(level + 1) < levels_.size() &&
           BlockSize(static_cast<std::size_t>(level + 1)) <= b - a)
        ++level;
    Scan(values, level, a + 1, b, best);
    return Extremes{best.low, best.high};
}

std::span<const std::uint32_t> TraceSummary::GapsIn(std::size_t a, std::size_t b) const
{
    const auto first = std::lower_bound(gaps_.begin(), gaps_.end(), a);
    // The second search starts from the first result, so it only looks at gaps at or past a.
    const auto last = std::lower_bound(first, gaps_.end(), b);
    return {first, last};
}

void TraceSummary::Prefetch(const double* values, std::size_t a, std::size_t b) const
{
    // Ranges that are empty or reach past the summarised values fetch nothing.
    if (a >= b || b > count_)
        return;
    for (const std::size_t at : {a, b - 1}) {
        __builtin_prefetch(values + at);
        for (std::size_t level = 0; level < levels_.size() && level < kPrefetchLevels; ++level) {
            // This is the block holding this end at the given level. The index is skipped if that
            // block is not built yet.
            const std::size_t block = at / BlockSize(level);
            if (block < levels_[level].size())
                __builtin_prefetch(levels_[level].data() + block);
        }
    }
}

} // namespace quorvel
