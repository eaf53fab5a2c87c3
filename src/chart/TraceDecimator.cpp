#include "chart/TraceDecimator.h"

#include <algorithm>
#include <cmath>

#include <emmintrin.h>

namespace quorvel {

namespace {

struct Sample {
    double x = 0.0;
    double y = 0.0;
    std::size_t index = 0;
};

// Builds runs of points, one device pixel column at a time.
class RunBuilder {
public:
    RunBuilder(TracePolylines& out, double dpr) : out_(out), dpr_(dpr) {}

    double Column(double x) const { return std::floor(x * dpr_); }

    void Add(double x, double y, std::size_t index, double column)
    {
        if (open_ && column == column_) {
            // The common case once points outnumber columns: widen the column's extent.
            if (y < low_.y)
                low_ = Sample{x, y, index};
            else if (y > high_.y)
                high_ = Sample{x, y, index};
            last_ = Sample{x, y, index};
            return;
        }
        FlushColumn();
        open_ = true;
        column_ = column;
        first_ = low_ = high_ = last_ = Sample{x, y, index};
    }

    void EndRun()
    {
        FlushColumn();
        const int length = static_cast<int>(out_.points.size() - runStart_);
        if (length > 0)
            out_.runs.push_back(length);
        runStart_ = out_.points.size();
    }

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
        if (a->index > b->index)
            std::swap(a, b);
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

// The column scan's bulk, two points at a time: from point i + 1 while the points stay in the column
// [x, columnEnd) with a value, widening the earliest lowest and highest (low, high) as the scalar scan
// does; stops before the first pair that is not wholly such points, and returns where it stopped, for
// the scalar scan to go on from. Dense data has dozens of points a column, and this is most of a frame
// when a long trace is rewritten whole.
std::size_t ScanWhole(const double* xs, const double* values, std::size_t i, std::size_t n, double x,
                      double columnEnd, double markedValue, std::size_t& low, double& lowValue, std::size_t& high,
                      double& highValue)
{
    std::size_t j = i + 1;
    if (j + 2 > n)
        return j;
    const __m128d xFirst = _mm_set1_pd(x);
    const __m128d xEnd = _mm_set1_pd(columnEnd);
    const __m128d mark = _mm_set1_pd(markedValue);  // NaN when there is no mark: then nothing equals it
    __m128d lows = _mm_set1_pd(lowValue);
    __m128d highs = _mm_set1_pd(highValue);
    __m128i lowAt = _mm_set1_epi64x(static_cast<long long>(low));
    __m128i highAt = _mm_set1_epi64x(static_cast<long long>(high));
    __m128i at = _mm_set_epi64x(static_cast<long long>(j + 1), static_cast<long long>(j));
    const __m128i two = _mm_set1_epi64x(2);
    for (; j + 2 <= n; j += 2, at = _mm_add_epi64(at, two)) {
        const __m128d xv = _mm_loadu_pd(xs + j);
        const __m128d vv = _mm_loadu_pd(values + j);
        // NaN times fail the first two, NaN values the third.
        const __m128d ok = _mm_and_pd(_mm_and_pd(_mm_cmpge_pd(xv, xFirst), _mm_cmplt_pd(xv, xEnd)),
                                      _mm_andnot_pd(_mm_cmpeq_pd(vv, mark), _mm_cmpord_pd(vv, vv)));
        if (_mm_movemask_pd(ok) != 3)
            break;
        const __m128d lower = _mm_cmplt_pd(vv, lows);
        const __m128d higher = _mm_cmpgt_pd(vv, highs);
        lows = _mm_or_pd(_mm_and_pd(lower, vv), _mm_andnot_pd(lower, lows));
        highs = _mm_or_pd(_mm_and_pd(higher, vv), _mm_andnot_pd(higher, highs));
        const __m128i lowerI = _mm_castpd_si128(lower);
        const __m128i higherI = _mm_castpd_si128(higher);
        lowAt = _mm_or_si128(_mm_and_si128(lowerI, at), _mm_andnot_si128(lowerI, lowAt));
        highAt = _mm_or_si128(_mm_and_si128(higherI, at), _mm_andnot_si128(higherI, highAt));
    }
    // Each lane holds its own earliest extreme; of the two, the more extreme wins, the earlier on a tie.
    alignas(16) double lowLane[2], highLane[2];
    alignas(16) long long lowIndex[2], highIndex[2];
    _mm_store_pd(lowLane, lows);
    _mm_store_pd(highLane, highs);
    _mm_store_si128(reinterpret_cast<__m128i*>(lowIndex), lowAt);
    _mm_store_si128(reinterpret_cast<__m128i*>(highIndex), highAt);
    const int l = lowLane[1] < lowLane[0] || (lowLane[1] == lowLane[0] && lowIndex[1] < lowIndex[0]) ? 1 : 0;
    const int h = highLane[1] > highLane[0] || (highLane[1] == highLane[0] && highIndex[1] < highIndex[0]) ? 1 : 0;
    lowValue = lowLane[l];
    low = static_cast<std::size_t>(lowIndex[l]);
    highValue = highLane[h];
    high = static_cast<std::size_t>(highIndex[h]);
    return j;
}

// The first index in [from, n] whose x is not short of the bound (n if none), for xs that ascend:
// `shortOf(k)` says whether index k's x falls short of it. A galloping search from `guess`, where the
// answer is expected, outwards, then halving: over a long trace each probe is a cache miss, so a good
// guess is most of the cost.
template <typename ShortOf>
std::size_t FirstReaching(std::size_t from, std::size_t n, std::size_t guess, ShortOf shortOf)
{
    std::size_t low = from, high = std::clamp(guess, from, n), step = 1;
    if (high < n && shortOf(high)) {
        while (high < n && shortOf(high)) {
            low = high + 1;
            high += step;
            step *= 2;
        }
    } else {
        // The answer is at or before the guess: gallop back until an x falls short of the bound.
        while (high > low) {
            const std::size_t back = high - std::min(step, high - low);
            if (shortOf(back)) {
                low = back + 1;
                break;
            }
            high = back;
            step *= 2;
        }
    }
    high = std::min(high, n);
    while (low < high) {
        const std::size_t middle = low + (high - low) / 2;
        if (shortOf(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

// The earliest lowest and highest of values [from, end), all with a value (no NaN, none equal to the
// missing mark): false, with nothing found, if any has none. The bulk two at a time with no index kept:
// the extremes first, then where each first occurs.
bool ColumnExtremes(const double* values, std::size_t from, std::size_t end, double markedValue, std::size_t& low,
                    std::size_t& high)
{
    __m128d lows = _mm_set1_pd(values[from]);
    __m128d highs = lows;
    __m128d bad = _mm_setzero_pd();
    const __m128d mark = _mm_set1_pd(markedValue);
    std::size_t k = from;
    for (; k + 2 <= end; k += 2) {
        const __m128d v = _mm_loadu_pd(values + k);
        lows = _mm_min_pd(lows, v);
        highs = _mm_max_pd(highs, v);
        bad = _mm_or_pd(bad, _mm_or_pd(_mm_cmpunord_pd(v, v), _mm_cmpeq_pd(v, mark)));
    }
    alignas(16) double lowLane[2], highLane[2];
    _mm_store_pd(lowLane, lows);
    _mm_store_pd(highLane, highs);
    double lowest = std::min(lowLane[0], lowLane[1]);
    double highest = std::max(highLane[0], highLane[1]);
    bool missing = _mm_movemask_pd(bad) != 0;
    if (k < end) {
        const double v = values[k];
        missing = missing || std::isnan(v) || v == markedValue;
        lowest = std::min(lowest, v);
        highest = std::max(highest, v);
    }
    if (missing)
        return false;
    // Where each first occurs, both looked for in one pass two at a time (each is there, so the pass
    // ends inside the range).
    constexpr std::size_t kNone = static_cast<std::size_t>(-1);
    low = high = kNone;
    const __m128d lowV = _mm_set1_pd(lowest);
    const __m128d highV = _mm_set1_pd(highest);
    for (k = from; k + 2 <= end && (low == kNone || high == kNone); k += 2) {
        const __m128d v = _mm_loadu_pd(values + k);
        const int atLow = _mm_movemask_pd(_mm_cmpeq_pd(v, lowV));
        const int atHigh = _mm_movemask_pd(_mm_cmpeq_pd(v, highV));
        if (low == kNone && atLow != 0)
            low = k + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(atLow)));
        if (high == kNone && atHigh != 0)
            high = k + static_cast<std::size_t>(__builtin_ctz(static_cast<unsigned>(atHigh)));
    }
    if (low == kNone)
        low = end - 1;
    if (high == kNone)
        high = end - 1;
    return true;
}

} // namespace

void TraceDecimator::Decimate(const double* xs, const double* values, std::size_t n, double left, double right,
                              const ScaleMap& y, const Rules& rules, double dpr, TracePolylines& out, bool xsAscend)
{
    out.Clear();
    dpr = dpr > 0.0 ? dpr : 1.0;
    // Columns come from truncation below, which is the floor only for positive pixels.
    left = std::max(left, 0.0);
    const double yLow = std::min(y.P1(), y.P2()) - kFarBeyond;
    const double yHigh = std::max(y.P1(), y.P2()) + kFarBeyond;
    auto pixelY = [&](double v) { return std::clamp(y.ToPixel(v), yLow, yHigh); };
    const double markedValue = rules.missingEnabled ? rules.missingMark : std::nan("");
    RunBuilder builder(out, dpr);
    bool pending = false;  // a point just outside the range, waiting to lead a run in
    Sample neighbour;
    bool lastInside = false;

    std::size_t i = 0;
    while (i < n) {
        const double x = xs[i];
        const double v = values[i];
        // The common case first: a value inside the time range. NaN fails both comparisons.
        const bool inside = x >= left && x <= right;
        const bool noValue = std::isnan(v) || v == markedValue;
        if (inside && !noValue) [[likely]] {
            if (!lastInside && pending)
                builder.Add(neighbour.x, neighbour.y, neighbour.index, builder.Column(neighbour.x));
            // Inside the plot x is positive, so truncation is the floor, without a library call.
            const double column = static_cast<double>(static_cast<long long>(x * dpr));
            // The rest of this pixel column: only the extremes of the raw values matter, and the map
            // is monotonic, so the column is scanned without mapping each value.
            const double columnEnd = std::min((column + 1.0) / dpr, right);
            std::size_t low = i, high = i, last = i;
            double lowValue = v, highValue = v;
            // Sparse data has the next point in another column: no scan to set up.
            std::size_t j = i + 1;
            if (j < n && xs[j] < columnEnd) {
                // Over ascending xs the column ends where a search finds, and unless a point in it has no
                // value its extremes are read off the values alone; otherwise the scan finds both.
                // (A dense column holds dozens of points, a sparse one none after i.)
                const std::size_t end =
                    xsAscend ? FirstReaching(i + 1, n, i + 1, [&](std::size_t k) { return xs[k] < columnEnd; }) : 0;
                if (xsAscend && ColumnExtremes(values, i, end, markedValue, low, high)) {
                    lowValue = values[low];
                    highValue = values[high];
                    j = end;
                } else {
                    j = ScanWhole(xs, values, i, n, x, columnEnd, markedValue, low, lowValue, high, highValue);
                }
            }
            last = j - 1;
            for (; j < n; ++j) {
                const double xj = xs[j];
                const double vj = values[j];
                if (!(xj >= x && xj < columnEnd) || std::isnan(vj) || vj == markedValue)
                    break;
                // Branch-free: noisy data makes these comparisons a coin toss.
                const bool lower = vj < lowValue;
                const bool higher = vj > highValue;
                low = lower ? j : low;
                lowValue = lower ? vj : lowValue;
                high = higher ? j : high;
                highValue = higher ? vj : highValue;
                last = j;
            }
            builder.Add(x, pixelY(v), i, column);
            // In time order, so the line runs through them as the values came.
            const std::size_t a = std::min(low, high), b = std::max(low, high);
            if (a != i)
                builder.Add(xs[a], pixelY(values[a]), a, column);
            if (b != i && b != a)
                builder.Add(xs[b], pixelY(values[b]), b, column);
            if (last != i && last != a && last != b)
                builder.Add(xs[last], pixelY(values[last]), last, column);
            pending = false;
            lastInside = true;
            i = j;
            continue;
        }
        ++i;
        if (noValue || !std::isfinite(x)) {
            // A point with no time, or an infinite one, has no place to draw a line to, so it cannot be
            // joined across; a missing value can, if the trace asks.
            if (!std::isfinite(x) || std::isnan(v) || rules.missingBreaks) {
                builder.EndRun();
                pending = false;
                lastInside = false;
            }
            continue;
        }
        // A value outside the time range: the first after the range closes the run, the last before
        // it waits to open the next.
        const Sample s{x, pixelY(v), i - 1};
        if (lastInside) {
            builder.Add(s.x, s.y, s.index, builder.Column(s.x));
            builder.EndRun();
        }
        lastInside = false;
        pending = true;
        neighbour = s;
    }
    builder.EndRun();
}

void TraceDecimator::DecimateSummarized(const double* times, const double* values, std::size_t n, const ScaleMap& x,
                                        const TraceSummary& summary, double left, double right, const ScaleMap& y,
                                        const Rules& rules, double dpr, TracePolylines& out, Scratch& scratch)
{
    dpr = dpr > 0.0 ? dpr : 1.0;
    left = std::max(left, 0.0);
    const double markedValue = rules.missingEnabled ? rules.missingMark : std::nan("");
    auto pixelX = [&](std::size_t i) { return x.ToPixel(times[i]); };
    auto noValue = [&](std::size_t i) { return std::isnan(values[i]) || values[i] == markedValue; };
    // The first index from `from` whose x reaches `bound`, searched from where it is expected: a column
    // holds about as many points as the one before.
    auto firstReaching = [&](std::size_t from, double bound, std::size_t guess) {
        return FirstReaching(from, n, guess, [&](std::size_t k) { return pixelX(k) < bound; });
    };
    scratch.xs.clear();
    scratch.values.clear();
    std::size_t lastTaken = static_cast<std::size_t>(-1);
    auto take = [&](std::size_t i) {
        if (i == lastTaken)
            return;
        lastTaken = i;
        scratch.xs.push_back(pixelX(i));
        scratch.values.push_back(values[i]);
    };
    // A stretch without gaps inside one column: its first, lowest, highest and last, in time order.
    auto takeStretch = [&](std::size_t a, std::size_t b) {
        const TraceSummary::Extremes e = summary.Query(values, a, b);
        take(a);
        take(std::min(e.low, e.high));
        take(std::max(e.low, e.high));
        take(b - 1);
    };

    // Before the range: the last point with a value, and the gaps after it, set up the line's start.
    std::size_t i = firstReaching(0, left, 0);
    if (i > 0) {
        std::size_t j = i - 1;
        while (j > 0 && noValue(j))
            --j;
        for (; j < i; ++j)
            take(j);
    }
    // Inside: column by column.
    std::size_t width = 1;  // the points of the column before
    while (i < n) {
        const double xi = pixelX(i);
        if (xi > right)
            break;
        if (noValue(i)) {
            take(i);
            ++i;
            continue;
        }
        const double column = static_cast<double>(static_cast<long long>(xi * dpr));
        const std::size_t end = firstReaching(i + 1, std::min((column + 1.0) / dpr, right), i + width);
        width = std::max<std::size_t>(end - i, 1);
        // The next column most likely ends a width further: fetch what its search and query will read.
        if (end + width < n) {
            __builtin_prefetch(times + end + width);
            summary.Prefetch(values, end, end + width);
        }
        std::size_t from = i;
        for (const std::uint32_t gap : summary.GapsIn(i, end)) {
            if (from < gap)
                takeStretch(from, gap);
            take(gap);
            from = static_cast<std::size_t>(gap) + 1;
        }
        if (from < end)
            takeStretch(from, end);
        i = end;
    }
    // After the range: up to the first point with a value, which ends the line at the plot's edge.
    for (; i < n; ++i) {
        take(i);
        if (!noValue(i))
            break;
    }
    Decimate(scratch.xs.data(), scratch.values.data(), scratch.xs.size(), left, right, y, rules, dpr, out, true);
}

} // namespace quorvel
