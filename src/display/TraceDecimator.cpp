/*
 * Turns a trace's samples into polylines for drawing, keeping at most four points per device pixel
 * column: the first, the lowest, the highest and the last, in sample order. RunBuilder collects
 * these column by column and closes runs; points accumulate in out.points and each run's length is
 * appended to out.runs. Decimate walks the samples once, breaks runs at points with no value, and
 * keeps one neighbour on each side of the visible x range so lines reach the edges.
 */
#include "display/TraceDecimator.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

struct Sample {
    double x = 0.0;
    double y = 0.0;
    std::size_t index = 0;
};

// Builds runs of points, one pixel column at a time.
class RunBuilder {
public:
    RunBuilder(TracePolylines& out, double dpr) : out_(out), dpr_(dpr) {}

    void Add(const Sample& s)
    {
        // Columns are device pixels, x scaled by the ratio and floored; at dpr 2, x values 10.1
        // and 10.4 both fall in column 20.
        const double column = std::floor(s.x * dpr_);
        // In the same column only low, high and last can change, and first stays; the strict
        // comparisons keep the earlier sample on a tie.
        if (open_ && column == column_) {
            if (s.y < low_.y)
                low_ = s;
            if (s.y > high_.y)
                high_ = s;
            last_ = s;
            return;
        }
        // A new column first emits the open one.
        FlushColumn();
        open_ = true;
        column_ = column;
        first_ = low_ = high_ = last_ = s;
    }

    void EndRun()
    {
        FlushColumn();
        // The points emitted since the last run end form this run; a run with no points adds
        // nothing to runs.
        const int length = static_cast<int>(out_.points.size() - runStart_);
        if (length > 0)
            out_.runs.push_back(length);
        runStart_ = out_.points.size();
    }

    bool InRun() const { return open_ || out_.points.size() > runStart_; }

private:
    void Emit(const Sample& s) { out_.points.emplace_back(s.x, s.y); }

    void FlushColumn()
    {
        if (!open_)
            return;
        open_ = false;
        Emit(first_);
        const Sample* a = &low_;
        const Sample* b = &high_;
        // Low and high are emitted in sample order, so the line never goes back in time within a
        // column.
        if (a->index > b->index)
            std::swap(a, b);
        // A point that is also first or last by index is not emitted twice, so a column of a
        // single sample emits one point.
        if (a->index != first_.index && a->index != last_.index)
            Emit(*a);
        if (b->index != first_.index && b->index != last_.index && b->index != a->index)
            Emit(*b);
        if (last_.index != first_.index)
            Emit(last_);
    }

    TracePolylines& out_;
    double dpr_;
    std::size_t runStart_ = 0;
    bool open_ = false;
    double column_ = 0.0;
    Sample first_, low_, high_, last_;
};

} // namespace

void TraceDecimator::Decimate(const double* xs, const double* values, std::size_t n, double left, double right,
                              const ScaleMap& y, const Rules& rules, double dpr, TracePolylines& out)
{
    out.Clear();
    // Pixels are clamped to kFarBeyond beyond the scale's ends, so values far off the scale still
    // draw as steep lines toward the edge.
    const double yLow = std::min(y.P1(), y.P2()) - kFarBeyond;
    const double yHigh = std::max(y.P1(), y.P2()) + kFarBeyond;
    // A pixel ratio of zero or below falls back to 1.
    RunBuilder builder(out, dpr > 0.0 ? dpr : 1.0);
    bool pending = false;  // a point just outside the range, waiting to lead a run in
    Sample neighbour;
    bool lastInside = false;

    for (std::size_t i = 0; i < n; ++i) {
        const double x = xs[i];
        const double v = values[i];
        // With missingEnabled, a value equal to missingMark counts as no value.
        const bool noValue = std::isnan(x) || std::isnan(v) || (rules.missingEnabled && v == rules.missingMark);
        if (noValue) {
            // A point with no time cannot be joined across; a missing value can, if the trace asks.
            if (std::isnan(x) || std::isnan(v) || rules.missingBreaks) {
                builder.EndRun();
                pending = false;
                lastInside = false;
            }
            continue;
        }
        const Sample s{x, std::clamp(y.ToPixel(v), yLow, yHigh), i};
        if (x < left || x > right) {
            // The first point past the edge after inside points is added and then closes the run,
            // so the line reaches the edge.
            if (lastInside) {
                builder.Add(s);
                builder.EndRun();
            }
            lastInside = false;
            // Remembers the latest outside point, to lead in the next run if the trace comes back
            // inside.
            pending = true;
            neighbour = s;
            continue;
        }
        // Coming in from outside, the remembered neighbour is added first; when several outside
        // points come in a row, only the latest is kept.
        if (!lastInside && pending)
            builder.Add(neighbour);
        builder.Add(s);
        pending = false;
        lastInside = true;
    }
    // Closes the last run.
    builder.EndRun();
}

} // namespace quorvel
