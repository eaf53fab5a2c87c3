#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace quorvel {

// What a long trace's values look like from afar, kept beside the trace and extended as points are
// appended: a pyramid of blocks (16 values, 256, 4096, ...) each holding the index of its earliest lowest
// and earliest highest value, and the sorted list of the trace's gaps (NaN or the missing mark). The
// lowest and highest of any stretch without gaps are then found from a few dozen blocks instead of a
// pass over every value, and appending points touches only the blocks they complete.
class TraceSummary {
public:
    static constexpr std::size_t kFanout = 16;

    struct Extremes {
        std::size_t low = 0;
        std::size_t high = 0;
    };

    // Brings the summary up to the first `n` values, of which those from index `changedFrom` on are new
    // or rewritten since the last update; `markedValue` is the trace's missing mark (NaN for none).
    void Update(const double* values, std::size_t n, std::size_t changedFrom, double markedValue);
    void Reset();
    std::size_t Count() const { return count_; }

    // The earliest lowest and earliest highest of values[a, b): a non-empty range without gaps, inside
    // what the summary covers.
    Extremes Query(const double* values, std::size_t a, std::size_t b) const;
    // Asks the processor to fetch, ahead of a Query(values, a, b) to come, what it will read: the values
    // and blocks at the stretch's ends. A long trace does not stay in cache, and a query left to find
    // them waits for memory at every level; fetched while the stretch before is worked on, it does not.
    void Prefetch(const double* values, std::size_t a, std::size_t b) const;
    // The gaps in [a, b), ascending.
    std::span<const std::uint32_t> GapsIn(std::size_t a, std::size_t b) const;

private:
    // The values sit beside their indices: a query reads blocks in order instead of jumping into the
    // trace for each one.
    struct Block {
        double lowValue;
        double highValue;
        std::uint32_t low;
        std::uint32_t high;
    };

    static std::size_t BlockSize(std::size_t level);
    // The finest levels, whose blocks at a stretch's ends are each in a line of their own.
    static constexpr std::size_t kPrefetchLevels = 2;
    void Truncate(std::size_t count);
    struct Best {
        double lowValue;
        double highValue;
        std::size_t low;
        std::size_t high;
    };
    void Scan(const double* values, int level, std::size_t a, std::size_t b, Best& best) const;

    std::size_t count_ = 0;
    double marked_ = 0.0;
    bool markedIsNaN_ = true;
    std::vector<std::uint32_t> gaps_;
    std::vector<std::vector<Block>> levels_;  // level k: blocks of 16^(k+1) values
};

} // namespace quorvel
