// The cursor dragged across the plot through the real control: each step is one mouse-move event on the
// chart, as the window system delivers it while the button is held. The control reads the plot's edges,
// moves the overlay line and refreshes the four value boxes and the cursor heading with the values at the
// cursor's time, interpolated in the buffer. "…Paint" also paints the chart's next frame, the overlay line
// at its new place over the cached traces.
//
// The buffer holds four tags of about 100,000 samples (thirty days at 26 s, from the simulator at a fixed
// spacing), or the 2-hour window the control's own rule gives (241 samples). The sweep crosses the whole
// plot, so the interpolation's walk from the oldest sample averages half the buffer.
// Run: build-release/bench_cursor --benchmark_counters_tabular=true
#include "QtBenchmarkMain.h"
#include "SimulatedTrend.h"

#include "chart/FlpGrf.h"
#include "common/Clock.h"
#include "common/Twips.h"
#include "control/GraphOCX.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdConnection.h"
#include "sources/PhdSimulator.h"

#include <QCoreApplication>
#include <QImage>
#include <QMouseEvent>
#include <QPainter>
#include <memory>
#include <stdexcept>

using namespace quorvel;

namespace {

using bench::kHeight;
using bench::kWidth;
// Positions of one sweep across the plot, left to right.
constexpr int kSweepSteps = 200;

// The control on the simulator, stopped, with the cursor placed at the plot's left edge and held for a drag.
struct Scene : bench::SimulatedTrend {
    Scene(const QString& window, int spacingSec) : bench::SimulatedTrend(window, spacingSec, QString(), true)
    {
        control->cmdStop_Click();

        FlpGrf& chart = control->Chart();
        const QRect plot = chart.PlotRect();
        left = plot.left() + 2;
        right = plot.right() - 2;
        y = plot.center().y();
        // A click places the cursor at the left edge, a press on it starts the drag.
        Send(QEvent::MouseButtonPress, left, Qt::LeftButton);
        Send(QEvent::MouseButtonRelease, left, Qt::NoButton);
        Send(QEvent::MouseButtonPress, left, Qt::LeftButton);
        if (!control->Cursor().CursorShown() || !control->Cursor().CursorDragging())
            throw std::runtime_error("the cursor was not placed");
    }
    void Send(QEvent::Type type, double xPixels, Qt::MouseButtons held)
    {
        FlpGrf& chart = control->Chart();
        const QPointF at(xPixels, y);
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, at, chart.mapToGlobal(at), button, held, Qt::NoModifier);
        QCoreApplication::sendEvent(&chart, &event);
    }
    // The next position of the sweep, as one drag move.
    void Step()
    {
        step = (step + 1) % kSweepSteps;
        Send(QEvent::MouseMove, left + (right - left) * step / (kSweepSteps - 1.0), Qt::LeftButton);
    }

    double left = 0, right = 0, y = 0;
    int step = 0;
};

void Report(benchmark::State& state, const Scene& scene)
{
    state.counters["samples/tag"] = static_cast<double>(scene.control->History().NumSamples());
    state.counters["moves/s"] = benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

void CursorDrag(benchmark::State& state, const char* window, int spacingSec)
{
    Scene scene(QString::fromLatin1(window), spacingSec);
    for (auto _ : state)
        scene.Step();
    Report(state, scene);
}

void CursorDragPaint(benchmark::State& state, const char* window, int spacingSec)
{
    Scene scene(QString::fromLatin1(window), spacingSec);
    FlpGrf& chart = scene.control->Chart();
    QImage frame(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        scene.Step();
        QPainter painter(&frame);
        chart.render(&painter);
    }
    Report(state, scene);
}

} // namespace

BENCHMARK_CAPTURE(CursorDrag, rule_2h_4x241, "2h", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CursorDrag, fixed_30d_4x100k, "30d", 26)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CursorDragPaint, rule_2h_4x241, "2h", 0)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(CursorDragPaint, fixed_30d_4x100k, "30d", 26)->Unit(benchmark::kMicrosecond);
