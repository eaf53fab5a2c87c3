#include "chart/TraceDecimator.h"
#include "chart/TraceSummary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>

namespace quorvel {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kMark = -999999.0;

// A long trace with what makes decimation hard: noise, one-sample spikes, runs of equal values (ties),
// repeated times, gaps by NaN and by the mark, and stretches with no points at all.
struct LongTrace {
    std::vector<double> times;
    std::vector<double> values;

    LongTrace(std::size_t n, unsigned seed)
    {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> noise(-1.0, 1.0);
        double t = 1000.0;
        for (std::size_t i = 0; i < n; ++i) {
            const unsigned pick = random() % 1000;
            t += pick < 20 ? 0.0 : (pick < 25 ? 37.0 : 0.01 + 0.02 * std::fabs(noise(random)));
            times.push_back(t);
            double v = 50 + 30 * std::sin(i * 0.001) + 5 * noise(random);
            if (pick >= 990)
                v = pick % 2 ? 100.0 : 0.0;  // a spike
            else if (pick >= 980)
                v = std::round(v);  // ties
            else if (pick >= 975)
                v = kMark;
            else if (pick >= 972)
                v = kNaN;
            values.push_back(v);
        }
    }
};

void ExpectSame(const TracePolylines& expected, const TracePolylines& actual, const std::string& what)
{
    ASSERT_EQ(expected.runs, actual.runs) << what;
    ASSERT_EQ(expected.points.size(), actual.points.size()) << what;
    for (std::size_t i = 0; i < expected.points.size(); ++i)
        ASSERT_EQ(expected.points[i], actual.points[i]) << what << " point " << i;
}

// The summarized pass must draw exactly what the pass over every point draws: every window (inside,
// overlapping either end, beyond the data), both device pixel ratios, and both missing-mark rules.
TEST(TraceSummary, SummarizedDecimationDrawsWhatTheFullPassDraws)
{
    const LongTrace trace(60'000, 7);
    const std::size_t n = trace.times.size();
    TraceSummary summary;
    summary.Update(trace.values.data(), n, 0, kMark);
    const ScaleMap y(0, 100, 400, 10);
    struct Window {
        double from, to;
    };
    const double first = trace.times.front(), last = trace.times.back();
    const Window windows[] = {{first, last},
                              {first + 100, last - 100},
                              {first - 500, first + 300},
                              {last - 50, last + 900},
                              {first + 200, first + 200.5},
                              {last + 10, last + 20}};
    TraceDecimator::Scratch scratch;
    for (const Window& w : windows)
        for (double dpr : {1.0, 2.0})
            for (bool breaks : {true, false}) {
                const ScaleMap x(w.from, w.to, 40, 1240);
                std::vector<double> xs(n);
                for (std::size_t i = 0; i < n; ++i)
                    xs[i] = x.ToPixel(trace.times[i]);
                const TraceDecimator::Rules rules{true, breaks, kMark};
                TracePolylines full, summarized;
                TraceDecimator::Decimate(xs.data(), trace.values.data(), n, 40, 1240, y, rules, dpr, full);
                TraceDecimator::DecimateSummarized(trace.times.data(), trace.values.data(), n, x, summary, 40, 1240,
                                                   y, rules, dpr, summarized, scratch);
                ExpectSame(full, summarized,
                           "window " + std::to_string(w.from) + ".." + std::to_string(w.to) + " dpr " +
                               std::to_string(dpr) + (breaks ? " breaking" : " joining"));
            }
}

// Appending, rewriting the tail, shortening and changing the mark leave the summary as one made afresh.
TEST(TraceSummary, ExtendedSummaryAnswersAsAFreshOne)
{
    LongTrace trace(20'000, 11);
    TraceSummary grown;
    std::size_t have = 0;
    for (std::size_t n : {100u, 5'000u, 5'001u, 12'345u, 20'000u}) {
        grown.Update(trace.values.data(), n, have, kMark);
        have = n;
    }
    // The tail rewritten from 15,000 with a spike that must now be found.
    trace.values[17'000] = 1000.0;
    grown.Update(trace.values.data(), 20'000, 15'000, kMark);
    // Shortened to a new pass of 9,000.
    grown.Update(trace.values.data(), 9'000, 0, kMark);
    grown.Update(trace.values.data(), 20'000, 9'000, kMark);

    TraceSummary fresh;
    fresh.Update(trace.values.data(), 20'000, 0, kMark);
    EXPECT_EQ(grown.Count(), 20'000u);
    std::mt19937 random(3);
    for (int k = 0; k < 2000; ++k) {
        std::size_t a = random() % 20'000, b = random() % 20'000;
        if (a > b)
            std::swap(a, b);
        ++b;
        // Only stretches without gaps are asked about; shrink to the first gap.
        const auto gaps = fresh.GapsIn(a, b);
        ASSERT_EQ(grown.GapsIn(a, b).size(), gaps.size());
        if (!gaps.empty())
            b = gaps.front();
        if (a >= b)
            continue;
        const TraceSummary::Extremes e = fresh.Query(trace.values.data(), a, b);
        const TraceSummary::Extremes g = grown.Query(trace.values.data(), a, b);
        ASSERT_EQ(e.low, g.low) << a << ".." << b;
        ASSERT_EQ(e.high, g.high) << a << ".." << b;
        // And both are the earliest extremes a pass finds.
        std::size_t low = a, high = a;
        for (std::size_t i = a + 1; i < b; ++i) {
            low = trace.values[i] < trace.values[low] ? i : low;
            high = trace.values[i] > trace.values[high] ? i : high;
        }
        ASSERT_EQ(e.low, low);
        ASSERT_EQ(e.high, high);
    }
    EXPECT_EQ(fresh.Query(trace.values.data(), 16'990, 17'010).high, 17'000u);

    // Without a mark, the mark's values are values, not gaps.
    TraceSummary unmarked;
    unmarked.Update(trace.values.data(), 20'000, 0, kNaN);
    EXPECT_LT(unmarked.GapsIn(0, 20'000).size(), fresh.GapsIn(0, 20'000).size());
    grown.Update(trace.values.data(), 20'000, 20'000, kNaN);
    EXPECT_EQ(grown.GapsIn(0, 20'000).size(), unmarked.GapsIn(0, 20'000).size());
}

} // namespace
} // namespace quorvel
