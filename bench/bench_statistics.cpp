// What the statistics and the pan cost while they are used, through the real control. Each step is one
// mouse-move event on the chart, as the window system delivers it while the button is held:
// - SecondCursorDrag: the second cursor dragged across the plot with the first at its left edge, so the
//   stretch between them (and the figures of four tags over it) grows and shrinks across the buffer; the
//   table is refreshed at each move.
// - PanDrag: a Ctrl drag moving the shown range back and forth by up to a quarter of the plot (no fetch:
//   that comes only on release), with no statistics shown.
// The buffer holds four tags of about 100,000 samples (thirty days at 26 s) or the 2-hour window's 241.
// Run: build-release/bench_statistics --benchmark_counters_tabular=true
#include "QtBenchmarkMain.h"
#include "SimulatedTrend.h"

#include "chart/FlpGrf.h"
#include "control/GraphOCX.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <stdexcept>

using namespace quorvel;

namespace {

constexpr int kSweepSteps = 200;

struct Scene : bench::SimulatedTrend {
    Scene(const QString& window, int spacingSec) : bench::SimulatedTrend(window, spacingSec, QString(), true)
    {
        control->cmdStop_Click();
        const QRect plot = control->Chart().PlotRect();
        left = plot.left() + 2;
        right = plot.right() - 2;
        y = plot.center().y();
    }
    void Send(QEvent::Type type, double xPixels, Qt::MouseButton button, Qt::KeyboardModifiers keys)
    {
        FlpGrf& chart = control->Chart();
        const QPointF at(xPixels, y);
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
        QMouseEvent event(type, at, chart.mapToGlobal(at), type == QEvent::MouseMove ? Qt::NoButton : button, held,
                          keys);
        QCoreApplication::sendEvent(&chart, &event);
    }
    double left = 0, right = 0, y = 0;
    int step = 0;
};

void Report(benchmark::State& state, const Scene& scene)
{
    state.counters["samples/tag"] = static_cast<double>(scene.control->History().NumSamples());
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void SecondCursorDrag(benchmark::State& state, const char* window, int spacingSec)
{
    Scene scene(QString::fromLatin1(window), spacingSec);
    const double second = scene.left + (scene.right - scene.left) / 2;
    scene.Send(QEvent::MouseButtonPress, scene.left, Qt::LeftButton, Qt::NoModifier);
    scene.Send(QEvent::MouseButtonRelease, scene.left, Qt::LeftButton, Qt::NoModifier);
    scene.Send(QEvent::MouseButtonPress, second, Qt::LeftButton, Qt::ShiftModifier);
    if (!scene.control->Cursor().Second().Shown() || scene.control->Statistics().isEmpty())
        throw std::runtime_error("the second cursor was not placed");
    for (auto _ : state) {
        scene.step = (scene.step + 1) % kSweepSteps;
        scene.Send(QEvent::MouseMove, scene.left + 20 + (scene.right - scene.left - 20) * scene.step / (kSweepSteps - 1.0),
                   Qt::LeftButton, Qt::NoModifier);
    }
    Report(state, scene);
}

void PanDrag(benchmark::State& state, const char* window, int spacingSec)
{
    Scene scene(QString::fromLatin1(window), spacingSec);
    const double middle = (scene.left + scene.right) / 2;
    const double reach = (scene.right - scene.left) / 4;
    scene.Send(QEvent::MouseButtonPress, middle, Qt::LeftButton, Qt::ControlModifier);
    for (auto _ : state) {
        scene.step = (scene.step + 1) % kSweepSteps;
        scene.Send(QEvent::MouseMove, middle + reach * scene.step / (kSweepSteps - 1.0), Qt::LeftButton,
                   Qt::ControlModifier);
    }
    Report(state, scene);
}

} // namespace

BENCHMARK_CAPTURE(SecondCursorDrag, rule_2h_4x241, "2h", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(SecondCursorDrag, fixed_30d_4x100k, "30d", 26)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PanDrag, rule_2h_4x241, "2h", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PanDrag, fixed_30d_4x100k, "30d", 26)->Unit(benchmark::kMicrosecond);
