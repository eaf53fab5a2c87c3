// What the range marks cost a frame: the check every frame makes when no value is beyond its axis, the
// holding when some are, and a whole frame of four traces with the marks off, on with nothing beyond, and
// on with every trace beyond for about half the window.
// Run: build/bench_range_marks --benchmark_counters_tabular=true
#include "common/ChartDispid.h"
#include "common/Date.h"
#include "chart/ChartPalette.h"
#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"
#include "chart/RangeHold.h"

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
constexpr int kPoints = 1800;  // a 30-minute window of one-second samples
constexpr double kTop = 20.0;
constexpr double kBottom = 680.0;

// Decimated polylines as a wide plot holds them: four points per column, swinging between rows `low`
// and `high`.
TracePolylines Swing(double low, double high)
{
    TracePolylines lines;
    for (int i = 0; i < 4 * kWidth; ++i)
        lines.points.emplace_back(i / 4.0, low + (high - low) * (0.5 + 0.5 * std::sin(i / 300.0)));
    lines.runs.push_back(static_cast<int>(lines.points.size()));
    return lines;
}

void BM_CheckNothingBeyond(benchmark::State& state)
{
    const TracePolylines lines = Swing(kTop, kBottom);
    for (auto _ : state)
        benchmark::DoNotOptimize(RangeHold::AnyBeyond(lines, kTop, kBottom));
    state.counters["points"] = static_cast<double>(lines.points.size());
}
BENCHMARK(BM_CheckNothingBeyond)->Unit(benchmark::kMicrosecond);

void BM_HoldHalfBeyond(benchmark::State& state)
{
    const TracePolylines lines = Swing(-300.0, kBottom);
    TracePolylines out;
    std::vector<RangeHold::Mark> marks;
    for (auto _ : state) {
        marks.clear();
        RangeHold::Hold(lines, kTop, kBottom, 0.0, kWidth, 5.0, 15.0, out, marks);
        benchmark::DoNotOptimize(out.points.data());
    }
}
BENCHMARK(BM_HoldHalfBeyond)->Unit(benchmark::kMicrosecond);

// A frame of the chart as the control draws it: 0 marks off, 1 on with every value in range, 2 on with
// each trace above its axis for about half the window.
void BM_Frame(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const Date start = Date::FromParts(2024, 3, 4, 0, 0, 0);
    const Date end = start.AddSeconds(kPoints);
    FlpGrf chart;
    chart.resize(kWidth, kHeight);
    chart.SetRecording(false);
    ChartSetup::Startup(chart, ChartSetup::Colours{}, true, end);
    ChartSetup::Axes axes;
    for (int slot = 0; slot < kTags; ++slot)
        axes.traces.push_back(ChartSetup::Trace{QStringLiteral("TAG%1").arg(slot + 1), 0.0f, 100.0f, 1,
                                                ChartPalette::TraceDefault(slot)});
    ChartSetup::ResetChart(chart, kTags, ChartPalette::kBlack);
    ChartSetup::ScaleAxes(chart, axes);
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisMinimum, start.Value());
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisMaximum, end.Value());
    const double peak = mode == 2 ? 160.0 : 95.0;
    for (int p = 1; p <= kPoints; ++p) {
        chart.PutPoint(p, 0, start.AddSeconds(p - 1).Value());
        for (int t = 1; t <= kTags; ++t)
            chart.PutPoint(p, t, 50.0 + (peak - 50.0) * std::sin(p / (90.0 + 20.0 * t)));
    }
    chart.SetRangeMarks(mode != 0);
    QImage image(kWidth, kHeight, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        chart.render(&image);
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_Frame)->Arg(0)->Arg(1)->Arg(2)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
