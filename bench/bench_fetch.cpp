// A history window from the simulated historian through the real control, end to end: the window is
// chosen (cmdRightNow, in Real Time), the control writes the spacing and method, the simulator fetches
// four tags, each tag's arrays are unpacked into a holder, the rows are merged into a fresh buffer, the
// chart is reset and every point written, and the value boxes updated. "…Paint" also paints the chart at
// 1280x720, as the next frame on screen would.
//
// The sample count per tag follows from the window through the control's own sample-interval rule, which
// asks for at most a few hundred samples; for 4 x 100,000 the simulator is wrapped so that it keeps a
// fixed spacing and method whatever the control asks. The counter `samples/tag` gives the count.
// Run: build-release/bench_fetch --benchmark_counters_tabular=true
#include "QtBenchmarkMain.h"
#include "SimulatedTrend.h"

#include "chart/FlpGrf.h"
#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "display/ControlChildren.h"
#include "history/HistBuffer.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdConnection.h"
#include "sources/PhdSimulator.h"

#include <QImage>
#include <QPainter>
#include <memory>

using namespace quorvel;

namespace {

using Scene = bench::SimulatedTrend;
using bench::kHeight;
using bench::kWidth;

void Report(benchmark::State& state, const Scene& scene)
{
    state.counters["samples/tag"] = static_cast<double>(scene.control->MaxSampleCount());
    state.counters["rows"] = static_cast<double>(scene.control->History().NumSamples());
    // Without Quorvel.xml beside the program there is no window to choose, nothing is fetched, and the
    // timing would measure an empty click.
    if (scene.control->History().NumSamples() == 0)
        state.SkipWithError("nothing was fetched: is Quorvel.xml beside the program?");
}

template <typename... Args>
void FetchLoadPlot(benchmark::State& state, const char* window, Args... fixed)
{
    Scene scene(QString::fromLatin1(window), fixed...);
    for (auto _ : state)
        scene.control->cmdRightNow_Click();
    Report(state, scene);
}

template <typename... Args>
void FetchLoadPlotPaint(benchmark::State& state, const char* window, Args... fixed)
{
    Scene scene(QString::fromLatin1(window), fixed...);
    FlpGrf& chart = scene.control->Chart();
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.control->cmdRightNow_Click();
        QPainter painter(&frame);
        chart.render(&painter);
    }
    Report(state, scene);
}

} // namespace

// The control's own choice with the default MaxPhdSamples: two hours at 30 s, SNAPSHOT; thirty days at
// four hours, AVERAGE.
BENCHMARK_CAPTURE(FetchLoadPlot, rule_2h_4x241, "2h")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FetchLoadPlotPaint, rule_2h_4x241, "2h")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FetchLoadPlot, rule_30d_4x180, "30d")->Unit(benchmark::kMillisecond);
// About 500 samples per tag: eight hours at one minute.
BENCHMARK_CAPTURE(FetchLoadPlot, snapshot_8h_4x481, "8h", 60, QStringLiteral("SNAPSHOT"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FetchLoadPlotPaint, snapshot_8h_4x481, "8h", 60, QStringLiteral("SNAPSHOT"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FetchLoadPlot, average_8h_4x481, "8h", 60, QStringLiteral("AVERAGE"))
    ->Unit(benchmark::kMillisecond);
// About 100,000 samples per tag: thirty days at 26 s.
BENCHMARK_CAPTURE(FetchLoadPlot, snapshot_30d_4x100k, "30d", 26, QStringLiteral("SNAPSHOT"))
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(FetchLoadPlotPaint, snapshot_30d_4x100k, "30d", 26, QStringLiteral("SNAPSHOT"))
    ->Unit(benchmark::kMillisecond);
