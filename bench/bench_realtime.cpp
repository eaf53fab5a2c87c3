// Cost of one real-time second as the control runs it: the tick averages the pushed values and appends
// them to a full (wrapped) 301-slot ring, the plotter rewrites all 4 x 301 points into the chart, and the
// chart paints a 1280x720 frame.
// Run: build/bench_realtime --benchmark_counters_tabular=true
#include "RealTimeRig.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Date.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"
#include "chart/ChartPalette.h"
#include "chart/FlpGrf.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/RealTimeSampler.h"
#include "history/TracePlotter.h"
#include "interaction/Navigator.h"
#include "sources/HistoryDef.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <memory>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTags = 4;
constexpr int kWindowMinutes = 5;  // 301 slots at one sample a second
constexpr int kDivisions = 5;

// The boxes beside the chart and the navigation frame are not drawn here; the values are still formatted.
using BenchView = bench::UnseenView;

// The control's real-time pieces around the real chart, with four valid tags and a ring that has
// already wrapped, so every pass writes the full 301 samples.
struct RealTimeScene {
    RealTimeScene()
    {
        Clock::Pin(Date::FromParts(2026, 6, 10, 12, 0, 0));
        chart.resize(kWidth, kHeight);
        constexpr std::array<bench::TagRange, kTags> kRanges{{{0, 250}, {0, 100}, {-20, 80}, {50, 150}}};
        tags.CreateTags(ChartPalette::kFirstTraceDefault);
        bench::SetUpRealTime(kRanges, kWindowMinutes, kDivisions, tags, navigator, history, sampler, chart, scaler);
        for (int i = 0; i < history.MaxLength() + 100; ++i)
            Second();
    }
    ~RealTimeScene() { Clock::Unpin(); }

    // The host pushes slowly swinging process values, one tag now and then missing.
    void Push()
    {
        const double x = phase++ * 0.05;
        currentValues[0] = static_cast<float>(125 + 60 * std::sin(x));
        currentValues[1] = static_cast<float>(50 + 30 * std::sin(0.7 * x));
        currentValues[2] = static_cast<float>(30 + 20 * std::sin(3.1 * x));
        currentValues[3] = phase % 97 == 0 ? std::nanf("") : static_cast<float>(100 + 30 * std::cos(1.3 * x));
    }
    // One second of the control: the clock moves on, the timer handler runs.
    void Second()
    {
        Push();
        Clock::Advance(1.0);
        sampler.Tick(history, RealTimeSampler::TickState{currentValues, true, false, false, false, 0.0f, false});
    }

    FlpGrf chart;
    BenchView view;
    QObject tagOwner;
    TagTable tags{&tagOwner};
    Navigator navigator{chart, view};
    HistBuffer history;
    AxisScaler scaler{chart, view, navigator, tags};
    TracePlotter plotter{chart, view, navigator, tags, scaler};
    RealTimeSampler sampler{chart, view, navigator, tags, plotter};
    std::array<float, kTags> currentValues{};
    int phase = 0;
};

QImage Target()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// The full second: tick -> append -> PlotTraces (4 x 301 points) -> paint 1280x720.
// Arg: the chart's call record off (0) or on (1, the chart's default; taken and dropped each pass).
void BM_RealTimeSecond(benchmark::State& state)
{
    RealTimeScene scene;
    const bool recording = state.range(0) != 0;
    scene.chart.SetRecording(recording);
    scene.chart.TakeCalls();
    QImage image = Target();
    for (auto _ : state) {
        scene.Second();
        scene.chart.render(&image);
        if (recording)
            benchmark::DoNotOptimize(scene.chart.TakeCalls());
        benchmark::ClobberMemory();
    }
    state.counters["points"] = static_cast<double>(scene.history.NumSamples() * (kTags + 1));
    // The frame that was measured, to look at: QUORVEL_BENCH_PNG=frame.png
    if (qEnvironmentVariableIsSet("QUORVEL_BENCH_PNG"))
        image.save(qEnvironmentVariable("QUORVEL_BENCH_PNG"));
}
BENCHMARK(BM_RealTimeSecond)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The same second without painting: what the history room itself costs (tick, append, point writes).
void BM_RealTimeSecondNoPaint(benchmark::State& state)
{
    RealTimeScene scene;
    const bool recording = state.range(0) != 0;
    scene.chart.SetRecording(recording);
    scene.chart.TakeCalls();
    for (auto _ : state) {
        scene.Second();
        if (recording)
            benchmark::DoNotOptimize(scene.chart.TakeCalls());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RealTimeSecondNoPaint)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// The point loop alone: PlotTraces over the full ring, no new sample, no paint.
void BM_PlotTracesOnly(benchmark::State& state)
{
    RealTimeScene scene;
    scene.chart.SetRecording(false);
    for (auto _ : state) {
        scene.plotter.PlotTraces(scene.history, false);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlotTracesOnly)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace

#include "QtBenchmarkMain.h"
