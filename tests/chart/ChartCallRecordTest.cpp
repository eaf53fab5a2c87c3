/*
 * Checks the record FlpGrf keeps of calls made to it from outside. Puts, gets and calls are each
 * stored in order with kind, dispatch id and arguments; taking the record clears it, laying out
 * and painting add nothing, and with recording off calls are applied but not stored. A second test
 * fills a ChartCallRecord past its limit to show the older half is dropped.
 */
#include "ChartFixture.h"

#include "chart/ChartCallRecord.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace charttest;

TEST(ChartCallRecord, RecordsEveryCallOfTheControlAndNothingOfItsOwn)
{
    FlpGrf chart;
    chart.resize(600, 300);
    chart.Put(kSelectAxis, 1);
    chart.PutIndexed(kPointValue, {3, 1}, 42.5);
    chart.PutPoint(4, 2, -999999.0);
    EXPECT_EQ(chart.Get(kAxisMaximum).toDouble(), 100.0);
    chart.Call(kIndexToColour, {ChartPalette::kGrey});

    const std::vector<ChartCall> calls = chart.TakeCalls();
    ASSERT_EQ(calls.size(), 5u);
    EXPECT_EQ(calls[0].kind, "put");
    EXPECT_EQ(calls[0].dispid, kSelectAxis);
    EXPECT_EQ(calls[0].args, (QVariantList{1}));
    EXPECT_EQ(calls[1].kind, "put");
    EXPECT_EQ(calls[1].dispid, kPointValue);
    EXPECT_EQ(calls[1].args, (QVariantList{3, 1, 42.5}));  // indexes, then the value
    EXPECT_EQ(calls[2].dispid, kPointValue);
    EXPECT_EQ(calls[2].args, (QVariantList{4, 2, -999999.0}));
    EXPECT_EQ(calls[3].kind, "get");
    EXPECT_EQ(calls[3].dispid, kAxisMaximum);
    EXPECT_EQ(calls[4].kind, "call");
    EXPECT_EQ(calls[4].args, (QVariantList{ChartPalette::kGrey}));
    EXPECT_TRUE(chart.TakeCalls().empty()) << "a take clears the record";

    // Laying out and painting (with its label requests) add nothing.
    chart.Snapshot();
    EXPECT_TRUE(chart.TakeCalls().empty());

    chart.SetRecording(false);
    chart.Put(kSelectAxis, 2);
    chart.PutPoint(1, 0, 45000.0);
    EXPECT_TRUE(chart.TakeCalls().empty());
    EXPECT_EQ(chart.Get(kSelectAxis).toInt(), 2) << "not recording still applies the call";
}

// A record left on by a host that never takes it stays bounded: when full, the older half goes and the
// newest calls are kept in their order.
TEST(ChartCallRecord, DropsTheOlderHalfWhenFull)
{
    ChartCallRecord record;
    const int total = static_cast<int>(ChartCallRecord::kMaxCalls) + 3;
    for (int p = 1; p <= total; ++p)
        record.RecordPoint(kPointValue, p, 1, p * 0.5);
    record.Record(ChartCallRecord::kCall, kRedraw, {});
    // Worked through: the put numbered kMaxCalls + 1 finds the record full, halves it to kMaxCalls
    // / 2, then is added; the two further puts and the redraw call make kMaxCalls / 2 + 4.
    const std::size_t kept = ChartCallRecord::kMaxCalls / 2 + 4;
    ASSERT_EQ(record.Size(), kept);
    const std::vector<ChartCall> calls = record.Take();
    ASSERT_EQ(calls.size(), kept);
    // The kept puts are the last kept - 1 numbered ones, ending at total, so the first is total -
    // kept + 2; the last slot holds the redraw call.
    const int firstKept = total - static_cast<int>(kept) + 2;
    EXPECT_EQ(calls.front().args, (QVariantList{firstKept, 1, firstKept * 0.5}));
    EXPECT_EQ(calls[kept - 2].args, (QVariantList{total, 1, total * 0.5}));
    EXPECT_EQ(calls.back().kind, "call");
    EXPECT_EQ(calls.back().dispid, kRedraw);
    EXPECT_EQ(record.Size(), 0u);
}

} // namespace
} // namespace quorvel
