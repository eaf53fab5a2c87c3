// Cost of the ring buffer's hot paths at the default ring (301 slots) and at a large one (100,000
// slots), four tags. Appends and indexed reads should not depend on the ring's size; the window-start
// and cursor walks are linear by design.
#include "common/Date.h"
#include "history/HistBuffer.h"

#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <vector>

using namespace quorvel;

namespace {

constexpr int kTags = 4;
constexpr int kWindowSec = HistBuffer::kDefaultWindowMin * 60;
const Date kBase = Date::FromParts(2026, 6, 10, 8, 0, 0);

HistBuffer MakeBuffer(int slotCount)
{
    HistBuffer buffer;
    buffer.SetNumTags(kTags);
    buffer.SetMaxLength(slotCount);
    buffer.Initialise();
    return buffer;
}

// A full, wrapped ring at one-second spacing whose newest sample stands one window past the one before
// it, so the window start falls between the two newest samples: FindStart walks the whole ring.
HistBuffer MakeWorstCaseRing(int slotCount)
{
    HistBuffer buffer = MakeBuffer(slotCount);
    const int count = slotCount + slotCount / 2;
    std::array<float, kTags> values{};
    for (int i = 0; i < count - 1; ++i) {
        values.fill(static_cast<float>(i));
        buffer.AddVal(values.data(), kTags, kBase.AddSeconds(i));
    }
    values.fill(0.0f);
    buffer.AddVal(values.data(), kTags, kBase.AddSeconds(count - 2 + kWindowSec + 1));
    return buffer;
}

void BM_AddVal(benchmark::State& state)
{
    const int slotCount = static_cast<int>(state.range(0));
    HistBuffer buffer = MakeBuffer(slotCount);
    std::array<float, kTags> values{1.0f, 2.0f, 3.0f, 4.0f};
    std::int64_t n = 0;
    for (auto _ : state) {
        buffer.AddVal(values.data(), kTags, Date(kBase.Value() + static_cast<double>(n) / Date::kSecondsPerDay));
        values[0] += 1.0f;
        ++n;
    }
    benchmark::DoNotOptimize(buffer.WriteIndex());
    state.SetItemsProcessed(state.iterations());
}

void BM_GetVal(benchmark::State& state)
{
    const int slotCount = static_cast<int>(state.range(0));
    HistBuffer buffer = MakeWorstCaseRing(slotCount);
    // Scattered indices over the whole ring, so the reads are not one cache line replayed.
    std::vector<int> indices(4096);
    std::uint32_t seed = 12345;
    for (int& index : indices) {
        seed = seed * 1664525u + 1013904223u;
        index = static_cast<int>(seed % static_cast<std::uint32_t>(slotCount));
    }
    std::size_t i = 0;
    for (auto _ : state) {
        bool valid = false;
        const int tag = static_cast<int>(i & 3u) + 1;
        float value = buffer.GetVal(tag, indices[i & 4095u], valid);
        benchmark::DoNotOptimize(value);
        benchmark::DoNotOptimize(valid);
        ++i;
    }
    state.SetItemsProcessed(state.iterations());
}

void BM_FindStartWholeRing(benchmark::State& state)
{
    const int slotCount = static_cast<int>(state.range(0));
    HistBuffer buffer = MakeWorstCaseRing(slotCount);
    // The first call rewrites the sample before the window onto its edge; later calls stop on that same
    // slot, so every iteration walks the same length.
    if (!buffer.FindStart()) {
        state.SkipWithError("FindStart found no window start");
        return;
    }
    for (auto _ : state) {
        bool found = buffer.FindStart();
        benchmark::DoNotOptimize(found);
    }
    state.counters["slots_walked"] = static_cast<double>(
        (buffer.StartIndex() - buffer.OldestIndex() + slotCount) % slotCount);
}

void BM_GetHistoryAtTimestampWholeRing(benchmark::State& state)
{
    const int slotCount = static_cast<int>(state.range(0));
    HistBuffer buffer = MakeWorstCaseRing(slotCount);
    // Halfway between the two newest samples (see MakeWorstCaseRing), so the walk crosses the whole ring.
    const int count = slotCount + slotCount / 2;
    const Date at = kBase.AddSeconds(count - 2 + kWindowSec / 2.0);
    for (auto _ : state) {
        std::vector<float> values = buffer.GetHistoryAtTimestamp(at);
        benchmark::DoNotOptimize(values.data());
    }
    // Guards the set-up: a walk that stopped early would measure nothing.
    const std::vector<float> check = buffer.GetHistoryAtTimestamp(at);
    if (check.empty() || !(check[0] > 0.0f))
        state.SkipWithError("the cursor time is not between the two newest samples");
}

} // namespace

BENCHMARK(BM_AddVal)->Arg(301)->Arg(100000);
BENCHMARK(BM_GetVal)->Arg(301)->Arg(100000);
BENCHMARK(BM_FindStartWholeRing)->Arg(301)->Arg(100000)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_GetHistoryAtTimestampWholeRing)->Arg(301)->Arg(100000)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
