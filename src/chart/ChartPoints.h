#pragma once

#include <algorithm>
#include <cstddef>
#include <span>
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
    // The most one write may reach past a trace's last point (and past the memory it already has):
    // 2^20 points, 8 MB of doubles. The control writes its points in order, one past the last; a write
    // far beyond would allocate the whole gap at once (160 MB for point 20,000,000 of an empty trace),
    // so it is refused instead. A longer trace is still reached point by point, up to kMaxPoints.
    static constexpr std::size_t kMaxReach = std::size_t{1} << 20;

    // Whether Set would store the point: within bounds and within kMaxReach of what the trace holds.
    bool Accepts(int point, int trace) const;

    // False (and nothing stored) when point or trace is out of bounds or the point lies further than
    // kMaxReach beyond what the trace holds. Inline and short: the control
    // writes every point of every pass through here, so the common case (the next point, or one
    // already there, in memory the trace already has) is a compare and a store.
    [[gnu::always_inline]] bool Set(int point, int trace, double value)
    {
        if (point < 1 || point > kMaxPoints || trace < 0 || trace >= kMaxTraces)
            return false;
        if (trace == 0 && point == 1) [[unlikely]]
            StartPass();
        ++revision_;
        const std::size_t index = static_cast<std::size_t>(point) - 1;
        if (static_cast<std::size_t>(trace) < traces_.size()) [[likely]] {
            Column& column = traces_[static_cast<std::size_t>(trace)];
            if (index <= column.count && index < column.store.size()) [[likely]] {
                column.store[index] = value;
                column.count += index == column.count;
                column.changedFrom = std::min(column.changedFrom, index);
                return true;
            }
        }
        return SetSlow(index, trace, value);
    }

    // A block of writes in one call: `rows` points from `firstPoint`, each writing the listed traces in
    // their order, `values` row by row (rows x traces.size()). Leaves exactly what the Set calls in that
    // order leave, a column at a time. False, with nothing stored, when some write of the block would
    // not be a plain store (out of bounds or reach, or point 1 of the time trace not written first):
    // the caller then makes the calls one by one.
    bool SetBlock(int firstPoint, std::span<const int> traces, std::span<const double> values);

    // NaN when never written or out of bounds.
    double Value(int point, int trace) const;
    bool Has(int point, int trace) const;
    void Clear();

    int TraceCount() const { return static_cast<int>(traces_.size()); }
    int Count(int trace) const;
    // The trace's points (point p at index p - 1), or none.
    std::span<const double> Values(int trace) const;
    // Bumped on every change, so the painter knows when its decimated polylines are stale.
    std::size_t Revision() const { return revision_; }
    // The lowest index of the trace written since MarkSeen (0 after a new pass or a clear, and for a
    // trace never seen; past its end when nothing was written), so what is kept about a long trace
    // is extended over the appended points instead of being made again.
    std::size_t ChangedFrom(int trace) const;
    void MarkSeen();

private:
    struct Column {
        std::vector<double> store;  // grown ahead in chunks; only the first `count` are points
        std::size_t count = 0;
        std::size_t changedFrom = 0;
    };

    void StartPass();
    bool SetSlow(std::size_t index, int trace, double value);
    bool WithinReach(std::size_t index, int trace) const;
    // The store size the one-by-one writes up to `last` would have grown the column to.
    static std::size_t GrownSize(std::size_t size, std::size_t first, std::size_t last);

    std::vector<Column> traces_;
    std::size_t revision_ = 0;
};

} // namespace quorvel
