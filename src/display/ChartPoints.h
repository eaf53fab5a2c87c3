#pragma once

#include <cstddef>
#include <vector>

namespace quorvel {

// The chart's points: one contiguous column of doubles per trace, point p at index p - 1. Trace 0
// holds each point's time (automation date), the others the values. A point never written reads as NaN.
//
// The control rewrites points 1..count on every pass, and a new pass may be shorter than the one before
// (a fetched block after a longer real-time window). Writing point 1 of the time trace again therefore
// starts a new pass: every trace is emptied (keeping its memory), so points of the earlier pass beyond
// what the new pass writes are gone instead of being drawn against the new times.
class ChartPoints {
public:
    static constexpr int kMaxTraces = 64;
    // Far beyond any history window; a point number past it is a caller's mistake, not a reason to
    // allocate gigabytes.
    static constexpr int kMaxPoints = 20'000'000;

    // False (and nothing stored) when point or trace is out of bounds. Inline: the control writes
    // every point of every pass through here.
    [[gnu::always_inline]] bool Set(int point, int trace, double value)
    {
        if (point < 1 || point > kMaxPoints || trace < 0 || trace >= kMaxTraces)
            return false;
        if (trace == 0 && point == 1) [[unlikely]]
            StartPass();
        if (static_cast<std::size_t>(trace) >= traces_.size()) [[unlikely]]
            traces_.resize(static_cast<std::size_t>(trace) + 1);
        std::vector<double>& column = traces_[static_cast<std::size_t>(trace)];
        const std::size_t index = static_cast<std::size_t>(point) - 1;
        if (index < column.size())
            column[index] = value;
        else if (index == column.size())
            column.push_back(value);
        else
            Grow(column, index, value);
        ++revision_;
        return true;
    }
    // NaN when never written or out of bounds.
    double Value(int point, int trace) const;
    bool Has(int point, int trace) const;
    void Clear();

    int TraceCount() const { return static_cast<int>(traces_.size()); }
    int Count(int trace) const;
    // The trace's column, or an empty one.
    const std::vector<double>& Column(int trace) const;
    // Bumped on every change, so the painter knows when its decimated polylines are stale.
    std::size_t Revision() const { return revision_; }

private:
    void StartPass();
    static void Grow(std::vector<double>& column, std::size_t index, double value);

    std::vector<std::vector<double>> traces_;
    std::size_t revision_ = 0;
};

} // namespace quorvel
