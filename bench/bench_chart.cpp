// Cost of the chart's once-a-second work: writing the points of a plotting pass and painting a frame.
// Run: build/bench_chart --benchmark_counters_tabular=true
#include "common/ChartDispid.h"
#include "common/Date.h"
#include "chart/ChartPalette.h"
#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"
#include "chart/TraceDecimator.h"
#include "chart/TraceRasterizer.h"
#include "TraceGenerators.h"

#include <QApplication>
#include <QImage>
#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kTags = 4;
constexpr int kDivisions = 5;

// The time axis over a window, as navigation and the plotting set it.
void SetTimeWindow(FlpGrf& chart, Date start, Date end)
{
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisMinimum, start.Value());
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisMaximum, end.Value());
    ChartSetup::TimeLabels(chart, start.SecondsTo(end), kDivisions);
}

// A chart configured as the control configures it (ChartSetup): start-up with grids on, then four tags,
// the first on the left axis in 0..250, the others on the right in percent.
std::unique_ptr<FlpGrf> MakeChart(Date start, Date end)
{
    auto chart = std::make_unique<FlpGrf>();
    chart->resize(kWidth, kHeight);
    ChartSetup::Startup(*chart, ChartSetup::Colours{}, true, end);
    ChartSetup::Axes axes;
    for (int slot = 0; slot < kTags; ++slot)
        axes.traces.push_back(ChartSetup::Trace{QStringLiteral("TAG%1").arg(slot + 1), 0.0f, slot == 0 ? 250.0f : 100.0f,
                                                1, ChartPalette::TraceDefault(slot)});
    axes.selected = 0;
    axes.rightAxisTrace = 1;
    ChartSetup::ResetChart(*chart, kTags, ChartPalette::kBlack);
    ChartSetup::ScaleAxes(*chart, axes);
    SetTimeWindow(*chart, start, end);
    return chart;
}

// The values of a plotting pass, made before timing: process-like signals (slow swings, a step,
// measurement noise of about one percent, an occasional missing value), twice as many as one pass
// writes so that each pass can start further in.
struct PassData {
    std::vector<std::vector<double>> values;  // per tag
    explicit PassData(int n)
    {
        unsigned long long state = 12345;
        auto noise = [&state] {
            state = state * 6364136223846793005ull + 1442695040888963407ull;
            return static_cast<double>(state >> 11) / static_cast<double>(1ull << 53) - 0.5;
        };
        values.assign(kTags, std::vector<double>(static_cast<std::size_t>(2 * n)));
        for (int i = 0; i < 2 * n; ++i) {
            const double x = 6.0 * i / n;
            const std::size_t k = static_cast<std::size_t>(i);
            values[0][k] = 125 + 40 * std::sin(x) + (i % n > n / 2 ? 20 : 0) + 3 * noise();
            values[1][k] = 50 + 25 * std::sin(x * 0.7) + 1.2 * noise();
            values[2][k] = 30 + 8 * std::sin(x * 3.1) + 1.0 * noise();
            values[3][k] = i % 997 == 0 ? kMissingMark : 70 + 12 * std::cos(x * 1.3) + 1.0 * noise();
        }
    }
};

// One plotting pass of n points per tag, as the control writes it: point by point, time first.
void WritePass(FlpGrf& chart, const PassData& data, Date start, double spanSeconds, int n, int shift)
{
    const double step = spanSeconds / std::max(1, n - 1) / Date::kSecondsPerDay;
    const std::size_t offset = static_cast<std::size_t>(shift % n);
    const double* v1 = data.values[0].data() + offset;
    const double* v2 = data.values[1].data() + offset;
    const double* v3 = data.values[2].data() + offset;
    const double* v4 = data.values[3].data() + offset;
    for (int p = 1; p <= n; ++p) {
        const std::size_t k = static_cast<std::size_t>(p - 1);
        chart.PutPoint(p, 0, start.Value() + k * step);
        chart.PutPoint(p, 1, static_cast<float>(v1[k]));
        chart.PutPoint(p, 2, static_cast<float>(v2[k]));
        chart.PutPoint(p, 3, static_cast<float>(v3[k]));
        chart.PutPoint(p, 4, static_cast<float>(v4[k]));
    }
}

QImage Target()
{
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// (a) The real-time pass: 4 tags x 301 samples written, one 1280x720 frame painted.
// Arg 0: call record off/on (the control's default is on).
void BM_RealTimePass(benchmark::State& state)
{
    const Date start = Date::FromParts(2024, 3, 4, 12, 0, 0);
    auto chart = MakeChart(start, start.AddSeconds(300));
    chart->SetRecording(state.range(0) != 0);
    QImage image = Target();
    const PassData data(301);
    int phase = 0;
    for (auto _ : state) {
        WritePass(*chart, data, start, 300, 301, ++phase);
        chart->render(&image);
        if (state.range(0) != 0)
            benchmark::DoNotOptimize(chart->TakeCalls());
        benchmark::ClobberMemory();
    }
    state.counters["points"] = 301 * (kTags + 1);
}
BENCHMARK(BM_RealTimePass)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// (a') The same pass as the once-a-second update really runs it: the time window also slides a second,
// so the time grid and labels change too (the cached static layer still holds).
void BM_RealTimeSlidingPass(benchmark::State& state)
{
    Date start = Date::FromParts(2024, 3, 4, 12, 0, 0);
    auto chart = MakeChart(start, start.AddSeconds(300));
    chart->SetRecording(false);
    QImage image = Target();
    const PassData data(301);
    int phase = 0;
    for (auto _ : state) {
        start = start.AddSeconds(1);
        SetTimeWindow(*chart, start, start.AddSeconds(300));
        WritePass(*chart, data, start, 300, 301, ++phase);
        chart->render(&image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_RealTimeSlidingPass)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// (b) A large block: n points per tag written and painted (call record off).
void BM_LargePass(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Date start = Date::FromParts(2024, 3, 4, 0, 0, 0);
    auto chart = MakeChart(start, start.AddSeconds(86400));
    chart->SetRecording(false);
    QImage image = Target();
    const PassData data(n);
    int phase = 0;
    for (auto _ : state) {
        WritePass(*chart, data, start, 86400, n, ++phase);
        chart->render(&image);
        benchmark::ClobberMemory();
    }
    state.counters["points"] = static_cast<double>(n) * (kTags + 1);
}
BENCHMARK(BM_LargePass)->Arg(10'000)->Arg(100'000)->Arg(1'000'000)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The painting alone for n points per tag: the points stay, the time window moves a little each frame,
// so every frame decimates and draws afresh. The drawing stops growing once points outnumber columns;
// the one decimation pass stays linear.
void BM_PaintOnly(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const Date start = Date::FromParts(2024, 3, 4, 0, 0, 0);
    auto chart = MakeChart(start, start.AddSeconds(86400));
    chart->SetRecording(false);
    const PassData data(n);
    WritePass(*chart, data, start, 86400, n, 0);
    QImage image = Target();
    int shift = 0;
    for (auto _ : state) {
        chart->Put(kSelectAxis, 0);
        chart->Put(kAxisMinimum, start.AddSeconds(++shift % 60).Value());
        chart->render(&image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PaintOnly)
    ->Arg(301)
    ->Arg(1'000)
    ->Arg(10'000)
    ->Arg(100'000)
    ->Arg(1'000'000)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// A frame with no points: the cached static layer, the time grid and labels.
void BM_EmptyFrame(benchmark::State& state)
{
    Date start = Date::FromParts(2024, 3, 4, 12, 0, 0);
    auto chart = MakeChart(start, start.AddSeconds(300));
    chart->SetRecording(false);
    QImage image = Target();
    for (auto _ : state) {
        if (state.range(0)) {
            start = start.AddSeconds(1);
            chart->Put(kSelectAxis, 0);
            chart->Put(kAxisMinimum, start.Value());
            chart->Put(kAxisMaximum, start.AddSeconds(300).Value());
        }
        chart->render(&image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_EmptyFrame)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// The line rasteriser alone: a trace of 300 segments, 4 pixels apart. Args: data (0 the process-like
// values above, 1 the steep set of TraceGenerators.h), line width in tenths of a pixel.
void BM_Rasterize(benchmark::State& state)
{
    QImage image = Target();
    const PassData data(301);
    const bench::TraceData steep(bench::TraceShape::Steep, 301);
    const bool isSteep = state.range(0) != 0;
    const double width = static_cast<double>(state.range(1)) / 10.0;
    std::vector<QPointF> points;
    for (int i = 0; i < 301; ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        points.emplace_back(40.0 + i * 4.0, 680.0 - (isSteep ? steep.values[0][k] : data.values[0][k]) * 2.6);
    }
    std::size_t touched = 0;
    for (auto _ : state) {
        TraceRasterizer r(image.bits(), image.bytesPerLine(), QRect(37, 15, 1207, 681));
        r.SetColour(qPremultiply(QColor(255, 196, 40).rgba()));
        for (std::size_t i = 1; i < points.size(); ++i)
            r.Line(points[i - 1], points[i], width);
        touched = r.Touched();
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(touched);
}
BENCHMARK(BM_Rasterize)
    ->ArgNames({"steep", "width10"})
    ->Args({0, 15})
    ->Args({1, 15})
    ->Args({1, 10})
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMicrosecond);

// The data rules alone: one trace of n points decimated onto 1200 columns.
void BM_Decimate(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const PassData data(n);
    std::vector<double> xs(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
        xs[static_cast<std::size_t>(i)] = 40.0 + 1200.0 * i / n;
    const ScaleMap y(0, 250, 680, 10);
    TracePolylines out;
    for (auto _ : state) {
        TraceDecimator::Decimate(xs.data(), data.values[0].data(), xs.size(), 40, 1240, y, {}, 1.0, out);
        benchmark::DoNotOptimize(out.points.data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_Decimate)->Arg(10'000)->Arg(1'000'000)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

// Writing alone: the cost of the control's point calls.
void BM_WriteOnly(benchmark::State& state)
{
    const Date start = Date::FromParts(2024, 3, 4, 12, 0, 0);
    auto chart = MakeChart(start, start.AddSeconds(300));
    chart->SetRecording(state.range(0) != 0);
    const PassData data(301);
    int phase = 0;
    for (auto _ : state) {
        WritePass(*chart, data, start, 300, 301, ++phase);
        if (state.range(0) != 0)
            benchmark::DoNotOptimize(chart->TakeCalls());
    }
}
BENCHMARK(BM_WriteOnly)->Arg(0)->Arg(1)->MeasureProcessCPUTime()->Unit(benchmark::kMicrosecond);

} // namespace

#include "QtBenchmarkMain.h"
