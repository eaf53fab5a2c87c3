#include "chart/ChartPoints.h"
#include "chart/FlpGrf.h"

#include <QApplication>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

namespace quorvel {
namespace {

// A block written whole must leave exactly what the same writes one by one leave: values, counts,
// what a later frame reads as changed, and which writes a later call may still make.
struct BlockCase {
    const char* name;
    int before;  // points per trace written one by one (then marked seen) before the block
    int firstPoint;
    std::vector<int> traces;
    int rows;
    bool whole;  // expected to be taken whole
};

void Sequential(ChartPoints& points, int firstPoint, const std::vector<int>& traces, const std::vector<double>& values)
{
    const std::size_t rows = values.size() / traces.size();
    for (std::size_t row = 0; row < rows; ++row)
        for (std::size_t k = 0; k < traces.size(); ++k)
            points.Set(firstPoint + static_cast<int>(row), traces[k], values[row * traces.size() + k]);
}

void Prepare(ChartPoints& points, int before)
{
    for (int p = 1; p <= before; ++p)
        for (int t = 0; t < 3; ++t)
            points.Set(p, t, 1000.0 * t + p);
    points.MarkSeen();
}

void ExpectSame(const ChartPoints& a, const ChartPoints& b)
{
    ASSERT_EQ(a.TraceCount(), b.TraceCount());
    EXPECT_EQ(a.Revision(), b.Revision());
    for (int t = 0; t < a.TraceCount(); ++t) {
        SCOPED_TRACE(t);
        ASSERT_EQ(a.Count(t), b.Count(t));
        EXPECT_EQ(a.ChangedFrom(t), b.ChangedFrom(t));
        for (int p = 1; p <= a.Count(t); ++p) {
            const double va = a.Value(p, t), vb = b.Value(p, t);
            EXPECT_TRUE(va == vb || (std::isnan(va) && std::isnan(vb))) << "point " << p << ": " << va << " vs " << vb;
        }
        // The memory each trace grew to decides which far writes are still in reach.
        for (int probe : {a.Count(t) + 1, 1024, 2048, 4096, static_cast<int>(ChartPoints::kMaxReach) + 900})
            EXPECT_EQ(a.Accepts(probe, t), b.Accepts(probe, t)) << "probe " << probe;
    }
}

TEST(ChartPointsBlock, LeavesWhatTheSameWritesOneByOneLeave)
{
    const int far = static_cast<int>(ChartPoints::kMaxReach) + 20;
    const std::vector<BlockCase> cases = {
        {"new pass over a longer one", 50, 1, {0, 1, 2}, 20, true},
        {"new pass on an empty chart", 0, 1, {0, 1, 2, 3}, 3000, true},
        {"appended after the last point", 50, 51, {0, 1, 2}, 10, true},
        {"rewrite in the middle", 50, 20, {0, 2}, 10, true},
        {"an invalid tag's trace left out", 50, 51, {0, 2}, 5, true},
        {"beyond the end leaves a gap", 50, 60, {0, 1}, 5, true},
        {"a trace listed twice", 10, 11, {0, 1, 1}, 4, true},
        {"growing past several chunks", 1000, 1001, {0, 1}, 5000, true},
        {"point 1 of the time trace after another's", 50, 1, {1, 0}, 5, false},
        {"a trace out of bounds", 10, 11, {0, ChartPoints::kMaxTraces}, 3, false},
        {"out of reach", 10, far, {0, 1}, 3, false},
        {"no rows", 10, 11, {0, 1}, 0, true},
    };
    for (const BlockCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> values;
        for (int row = 0; row < c.rows; ++row)
            for (std::size_t k = 0; k < c.traces.size(); ++k)
                values.push_back(row % 7 == 3 ? std::numeric_limits<double>::quiet_NaN() : 10.0 * row + static_cast<double>(k));
        ChartPoints block, oneByOne;
        Prepare(block, c.before);
        Prepare(oneByOne, c.before);
        const bool whole = block.SetBlock(c.firstPoint, c.traces, values);
        EXPECT_EQ(whole, c.whole);
        if (!whole)
            Sequential(block, c.firstPoint, c.traces, values);
        Sequential(oneByOne, c.firstPoint, c.traces, values);
        ExpectSame(block, oneByOne);
    }
}

// The chart takes a block whole only with its call record off; with it on, the record holds the point
// calls the block stands for, in their order.
TEST(ChartPointsBlock, ChartRecordsABlockAsItsPointCalls)
{
    const std::vector<int> traces{0, 1, 3};
    const std::vector<double> values{45000.0, 1.5, -2.0, 45000.5, 2.5, -3.0};
    FlpGrf block, oneByOne;
    block.TakeCalls();
    oneByOne.TakeCalls();
    block.PutPoints(1, traces, values);
    for (int row = 0; row < 2; ++row)
        for (std::size_t k = 0; k < traces.size(); ++k)
            oneByOne.PutPoint(row + 1, traces[k], values[static_cast<std::size_t>(row) * traces.size() + k]);
    const std::vector<ChartCall> recorded = block.TakeCalls();
    const std::vector<ChartCall> expected = oneByOne.TakeCalls();
    ASSERT_EQ(recorded.size(), 6u);
    ASSERT_EQ(recorded.size(), expected.size());
    for (std::size_t i = 0; i < recorded.size(); ++i) {
        EXPECT_EQ(recorded[i].kind, expected[i].kind);
        EXPECT_EQ(recorded[i].dispid, expected[i].dispid);
        EXPECT_EQ(recorded[i].args, expected[i].args) << "call " << i;
    }

    FlpGrf quiet;
    quiet.SetRecording(false);
    quiet.PutPoints(1, traces, values);
    EXPECT_TRUE(quiet.TakeCalls().empty());
    for (int t : traces)
        for (int p = 1; p <= 2; ++p)
            EXPECT_EQ(quiet.Model().Points().Value(p, t), oneByOne.Model().Points().Value(p, t));
}

} // namespace
} // namespace quorvel
