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

    // False (and nothing stored) when point or trace is out of bounds.
    bool Set(int point, int trace, double value);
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
    std::vector<std::vector<double>> traces_;
    std::size_t revision_ = 0;
};

} // namespace quorvel
