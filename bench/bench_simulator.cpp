// Cost of a history fetch from the simulated historian alone: four demo tags registered, a range given as
// "NOW-<minutes>M" to "NOW" at one-minute spacing, Fetch, then UnpackResults per tag. 500 samples a tag is
// about what a window holds at the default MaxPhdSamples; 100,000 a tag is a long stretch at fine spacing.
// SNAPSHOT reads the process model once a sample; AVERAGE takes the mean of its readings once a second
// over each interval, worked out in closed form. The control's loading and plotting of the result are not
// included.
// Run: build/bench_simulator
#include "common/Clock.h"
#include "common/Date.h"
#include "sources/DemoCatalogue.h"
#include "sources/PhdSimulator.h"
#include "sources/PhdTagItem.h"
#include "sources/PhdTags.h"

#include <benchmark/benchmark.h>

#include <QString>
#include <QVariantList>

#include <vector>

using namespace quorvel;

namespace {

constexpr int kTags = 4;
constexpr int kSpacingSec = 60;

void Fetch(benchmark::State& state, const char* method)
{
    const int samples = static_cast<int>(state.range(0));
    Clock::Pin(Date::FromParts(2026, 6, 10, 12, 0, 0));
    PhdSimulator sim;
    sim.SetHostName(QStringLiteral("phdsrv01"));
    sim.SetSampleFrequency(kSpacingSec);
    sim.SetSampleMethod(QString::fromLatin1(method));
    sim.Login(QStringLiteral("operator"), QStringLiteral("secret"));
    std::vector<QString> names;
    for (const DemoTag& tag : DemoCatalogue::Entries()) {
        if (tag.parameter != u"PV" || static_cast<int>(names.size()) == kTags)
            continue;
        names.push_back(tag.name + u'.' + tag.parameter);
        sim.Tags().Add(names.back());
    }
    // Both ends are included, so samples - 1 spacings cover the range.
    sim.SetStartTime(QStringLiteral("NOW-%1M").arg((samples - 1) * kSpacingSec / 60));
    sim.SetEndTime(QStringLiteral("NOW"));
    QVariantList values, times, confidences;
    for (auto _ : state) {
        sim.Fetch();
        for (const QString& name : names) {
            sim.Tags().Item(name)->UnpackResults(values, times, confidences);
            benchmark::DoNotOptimize(values.size());
        }
    }
    state.counters["samples/tag"] = static_cast<double>(values.size());
    state.SetItemsProcessed(state.iterations() * kTags * static_cast<std::int64_t>(values.size()));
    Clock::Unpin();
}

void Snapshot(benchmark::State& state) { Fetch(state, "SNAPSHOT"); }
void Average(benchmark::State& state) { Fetch(state, "AVERAGE"); }

} // namespace

BENCHMARK(Snapshot)->Arg(500)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(Average)->Arg(500)->Arg(100000)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
