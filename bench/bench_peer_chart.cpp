// Our chart beside QCustomPlot, a general-purpose chart library, and beside a bare antialiased
// QPainter::drawPolyline: the same data sets (TraceGenerators.h), the same 1280x720 32-bit image, frames
// alternating between the sides inside one loop so that a busy machine weighs on all of them alike.
// Each side's frames are timed apart (process CPU time); the counters are milliseconds a frame per side
// and the ratio ours / QCustomPlot.
//
//   FlpGrf        through its public calls as the control drives it (ChartSetup; the points as one
//                 PutPoints block of rows, time on trace 0, as TracePlotter writes a pass), call record
//                 off, rendered with QWidget::render.
//   QCustomPlot   4 graphs with 1 px antialiased pens (its adaptive sampling on, as shipped), date-time
//                 ticker and grids, data handed over as vectors (setData / addData), replot() then
//                 QWidget::render.
//   bare          no axes, no grid, no decimation: the points mapped to pixels and drawn with one
//                 antialiased 1 px drawPolyline per run between missing values.
//
// Run: build-release/bench_peer_chart --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
// QUORVEL_BENCH_PNG_DIR=dir saves each side's last frame of every benchmark there; QUORVEL_BENCH_NO_BARE=1
// leaves the bare polyline out.
#include "RealTimeRig.h"
#include "TraceGenerators.h"

#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Date.h"
#include "chart/ChartPalette.h"
#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/RealTimeSampler.h"
#include "history/TracePlotter.h"
#include "interaction/Navigator.h"
#include "sources/HistoryDef.h"
#include "tags/TagTable.h"
#include "tags/TagDef.h"

#include <qcustomplot.h>

#include <QApplication>
#include <QDateTime>
#include <QDir>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <benchmark/benchmark.h>

#include <array>
#include <cmath>
#include <ctime>
#include <functional>
#include <memory>

using namespace quorvel;
using namespace quorvel::ChartDispid;
using namespace quorvel::bench;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr int kDivisions = 5;
constexpr double kPeerPenWidth = 1.0;
constexpr double kSecondsPerDay = 86400.0;
// The appended benchmark: points per trace added each frame.
constexpr int kAppendPerFrame = 1000;
// The live control's row of value boxes and clock under the chart.
constexpr int kBoxRowHeight = 28;
constexpr int kWindowMinutes = 5;

double CpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

QImage Target(int height = kHeight)
{
    QImage image(kWidth, height, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

// Time each side's frames apart; the iteration's time is the sum, the counters the per-side shares.
class SideClock {
public:
    enum Side { kOurs = 0, kPeer = 1, kBare = 2 };
    void Time(Side side, const std::function<void()>& frame)
    {
        const double start = CpuSeconds();
        frame();
        const double spent = CpuSeconds() - start;
        total_[side] += spent;
        iteration_ += spent;
    }
    // One frame of each side, the order swapped every other frame so neither always finds the caches warm
    // from the other.
    void TimeBoth(int frame, const std::function<void()>& ours, const std::function<void()>& peer)
    {
        if (frame % 2) {
            Time(kOurs, ours);
            Time(kPeer, peer);
        } else {
            Time(kPeer, peer);
            Time(kOurs, ours);
        }
    }
    // Ends an iteration: its time goes to the benchmark.
    void EndIteration(benchmark::State& state)
    {
        state.SetIterationTime(iteration_);
        iteration_ = 0.0;
    }
    void Report(benchmark::State& state, bool withBare) const
    {
        const auto perFrame = benchmark::Counter::kAvgIterations;
        state.counters["ours_ms"] = benchmark::Counter(total_[kOurs] * 1e3, perFrame);
        state.counters["qcp_ms"] = benchmark::Counter(total_[kPeer] * 1e3, perFrame);
        if (withBare)
            state.counters["bare_ms"] = benchmark::Counter(total_[kBare] * 1e3, perFrame);
        state.counters["ours/qcp"] = total_[kPeer] > 0.0 ? total_[kOurs] / total_[kPeer] : 0.0;
    }

private:
    std::array<double, 3> total_{};
    double iteration_ = 0.0;
};

// A picture's file name: the benchmark's short name and its arguments.
std::string PictureName(const char* what, const benchmark::State& state, int args)
{
    std::string name = what;
    for (int i = 0; i < args; ++i)
        name.append(1, '-').append(std::to_string(state.range(i)));
    return name;
}

void SavePictures(const std::string& name, const QImage& ours, const QImage& peer, const QImage* bare)
{
    if (!qEnvironmentVariableIsSet("QUORVEL_BENCH_PNG_DIR"))
        return;
    const QDir dir(qEnvironmentVariable("QUORVEL_BENCH_PNG_DIR"));
    QString base = QString::fromStdString(name);
    base.replace(u'/', u'-');
    ours.save(dir.filePath(base + QStringLiteral("-ours.png")));
    peer.save(dir.filePath(base + QStringLiteral("-qcp.png")));
    if (bare)
        bare->save(dir.filePath(base + QStringLiteral("-bare.png")));
}

// ---------------------------------------------------------------------------------------------------
// Our chart, configured as the control configures it: grids on, the first tag on the left axis in its
// units, the others on the right in percent (the generators' ranges make percent and units agree).

class OurChart {
public:
    OurChart(Date start, double spanSeconds, QWidget* parent = nullptr) : chart(parent)
    {
        chart.resize(kWidth, kHeight);
        ChartSetup::Startup(chart, ChartSetup::Colours{}, true, start.AddSeconds(spanSeconds));
        ChartSetup::Axes axes;
        for (int slot = 0; slot < kTraceTags; ++slot)
            axes.traces.push_back(ChartSetup::Trace{QStringLiteral("TAG%1").arg(slot + 1),
                                                    static_cast<float>(kTagLow[slot]),
                                                    static_cast<float>(kTagHigh[slot]), 1,
                                                    ChartPalette::TraceDefault(slot)});
        axes.selected = 0;
        axes.rightAxisTrace = 1;
        ChartSetup::ResetChart(chart, kTraceTags, ChartPalette::kBlack);
        ChartSetup::ScaleAxes(chart, axes);
        SetWindow(start, spanSeconds);
        chart.SetRecording(false);
    }

    void SetWindow(Date start, double spanSeconds)
    {
        chart.Put(kSelectAxis, 0);
        chart.Put(kAxisMinimum, start.Value());
        chart.Put(kSelectAxis, 0);
        chart.Put(kAxisMaximum, start.AddSeconds(spanSeconds).Value());
        ChartSetup::TimeLabels(chart, static_cast<qint64>(spanSeconds), kDivisions);
    }

    // Points first..first+count-1 (from 1), point p at `start` + (p - 1) * step, values from `offset`:
    // one block of rows (time, then the four tags), as the control's TracePlotter hands its pass over.
    void Write(const TraceData& data, Date start, double stepSeconds, int first, int count, std::size_t offset)
    {
        const double step = stepSeconds / kSecondsPerDay;
        const double* v[kTraceTags];
        for (int tag = 0; tag < kTraceTags; ++tag)
            v[tag] = data.values[static_cast<std::size_t>(tag)].data() + offset;
        block_.resize(static_cast<std::size_t>(count) * kTraces.size());
        double* out = block_.data();
        for (int k = 0; k < count; ++k) {
            *out++ = start.Value() + (first + k - 1) * step;
            for (int tag = 0; tag < kTraceTags; ++tag)
                *out++ = static_cast<float>(v[tag][k]);
        }
        chart.PutPoints(first, kTraces, block_);
    }

    QColor Colour(int tag) const { return chart.Palette().ToQColor(ChartPalette::TraceDefault(tag)); }

    FlpGrf chart;

private:
    static constexpr std::array<int, kTraceTags + 1> kTraces{0, 1, 2, 3, 4};
    std::vector<double> block_;
};

// ---------------------------------------------------------------------------------------------------
// QCustomPlot drawing the same: black plot, grey axes, dark grey grids, the same colours, 1 px pens.

class PeerChart {
public:
    PeerChart(const OurChart& ours, QWidget* parent = nullptr) : plot(parent)
    {
        plot.resize(kWidth, kHeight);
        plot.setBackground(Qt::black);
        plot.axisRect()->setBackground(Qt::black);
        const QColor axisColour(128, 128, 128);
        const QColor gridColour(64, 64, 64);
        for (QCPAxis* axis : {plot.xAxis, plot.yAxis, plot.yAxis2}) {
            axis->setBasePen(QPen(axisColour));
            axis->setTickPen(QPen(axisColour));
            axis->setSubTickPen(Qt::NoPen);
            axis->setTickLabelColor(axisColour);
            axis->grid()->setPen(QPen(gridColour));
        }
        plot.yAxis2->setVisible(true);
        plot.yAxis2->grid()->setVisible(true);
        QSharedPointer<QCPAxisTickerDateTime> ticker(new QCPAxisTickerDateTime);
        ticker->setDateTimeFormat(QStringLiteral("hh:mm:ss"));
        ticker->setTickCount(kDivisions);
        plot.xAxis->setTicker(ticker);
        plot.yAxis->setRange(kTagLow[0], kTagHigh[0]);
        plot.yAxis2->setRange(kTagLow[1], kTagHigh[1]);
        for (int tag = 0; tag < kTraceTags; ++tag) {
            QCPGraph* graph = plot.addGraph(plot.xAxis, tag == 0 ? plot.yAxis : plot.yAxis2);
            graph->setPen(QPen(ours.Colour(tag), kPeerPenWidth));
            graph->setAntialiased(true);
            graphs[static_cast<std::size_t>(tag)] = graph;
        }
    }

    static double Key(Date date) { return static_cast<double>(date.ToDateTime().toSecsSinceEpoch()); }

    // The same points as OurChart::Write, NaN for missing (the library knows no mark).
    void Fill(const TraceData& data, double startKey, double stepSeconds, int first, int count, std::size_t offset,
              bool append)
    {
        keys.resize(count);
        for (int k = 0; k < count; ++k)
            keys[k] = startKey + (first - 1 + k) * stepSeconds;
        for (int tag = 0; tag < kTraceTags; ++tag) {
            const double* v = data.values[static_cast<std::size_t>(tag)].data() + offset;
            values.resize(count);
            for (int k = 0; k < count; ++k)
                values[k] = v[k] == kDataMissing ? std::nan("") : static_cast<float>(v[k]);
            if (append)
                graphs[static_cast<std::size_t>(tag)]->addData(keys, values, true);
            else
                graphs[static_cast<std::size_t>(tag)]->setData(keys, values, true);
        }
    }

    void Paint(QImage& image)
    {
        plot.replot();
        plot.render(&image);
    }

    QCustomPlot plot;
    std::array<QCPGraph*, kTraceTags> graphs{};
    QVector<double> keys;
    QVector<double> values;
};

// ---------------------------------------------------------------------------------------------------
// The bare baseline: every point mapped and drawn, 1 px antialiased, into the plot rectangle our chart
// uses, so the pictures line up.

class BarePolyline {
public:
    BarePolyline(const OurChart& ours, QRect plot) : plot_(plot)
    {
        for (int tag = 0; tag < kTraceTags; ++tag)
            colours_[static_cast<std::size_t>(tag)] = ours.Colour(tag);
    }

    void Paint(QImage& image, const TraceData& data, std::size_t offset, std::size_t count)
    {
        image.fill(Qt::black);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing, true);
        painter.setClipRect(plot_);
        const double xScale = static_cast<double>(plot_.width()) / static_cast<double>(std::max<std::size_t>(1, count - 1));
        for (int tag = kTraceTags - 1; tag >= 0; --tag) {
            painter.setPen(QPen(colours_[static_cast<std::size_t>(tag)], 1.0));
            const double* v = data.values[static_cast<std::size_t>(tag)].data() + offset;
            const double low = kTagLow[tag];
            const double yScale = plot_.height() / (kTagHigh[tag] - low);
            points_.clear();
            auto flush = [&] {
                if (points_.size() > 1)
                    painter.drawPolyline(points_.data(), static_cast<int>(points_.size()));
                points_.clear();
            };
            for (std::size_t k = 0; k < count; ++k) {
                if (v[k] == kDataMissing) {
                    flush();
                    continue;
                }
                points_.emplace_back(plot_.left() + k * xScale, plot_.bottom() - (v[k] - low) * yScale);
            }
            flush();
        }
    }

private:
    QRect plot_;
    std::array<QColor, kTraceTags> colours_;
    std::vector<QPointF> points_;
};

const Date kStart = Date::FromParts(2024, 3, 4, 0, 0, 0);

// The frame whose cost the data sets are compared on: n points per trace written and painted, the
// values shifted each frame so nothing drawn before can be reused. Args: n, shape, slide (the time
// window moves a second each frame, as the live update runs).
void BM_WrittenAndPainted(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto shape = static_cast<TraceShape>(state.range(1));
    const bool slide = state.range(2) != 0;
    const double span = n <= 1000 ? n - 1.0 : kSecondsPerDay;
    const double step = span / (n - 1);
    const TraceData data(shape, 2 * static_cast<std::size_t>(n));
    OurChart ours(kStart, span);
    PeerChart peer(ours);
    BarePolyline bare(ours, ours.chart.PlotRect());
    QImage ourImage = Target(), peerImage = Target(), bareImage = Target();
    const double peerStart = PeerChart::Key(kStart);
    // The bare polyline of 4 x 100,000 points takes a quarter of a second a frame; QUORVEL_BENCH_NO_BARE
    // leaves it out while working on the other two.
    const bool withBare = !qEnvironmentVariableIsSet("QUORVEL_BENCH_NO_BARE");
    SideClock clock;
    int frame = 0;
    for (auto _ : state) {
        const std::size_t offset = static_cast<std::size_t>(++frame % n);
        const double shift = slide ? frame : 0.0;
        auto ourFrame = [&] {
            if (slide)
                ours.SetWindow(kStart.AddSeconds(shift), span);
            ours.Write(data, kStart.AddSeconds(shift), step, 1, n, offset);
            ours.chart.render(&ourImage);
        };
        auto peerFrame = [&] {
            peer.plot.xAxis->setRange(peerStart + shift, peerStart + shift + span);
            peer.Fill(data, peerStart + shift, step, 1, n, offset, false);
            peer.Paint(peerImage);
        };
        clock.TimeBoth(frame, ourFrame, peerFrame);
        if (withBare)
            clock.Time(SideClock::kBare, [&] { bare.Paint(bareImage, data, offset, static_cast<std::size_t>(n)); });
        clock.EndIteration(state);
    }
    clock.Report(state, withBare);
    SavePictures(PictureName("written", state, 3), ourImage, peerImage, withBare ? &bareImage : nullptr);
}
BENCHMARK(BM_WrittenAndPainted)
    ->ArgNames({"n", "shape", "slide"})
    ->Args({301, 0, 0})
    ->Args({301, 1, 0})
    ->Args({301, 0, 1})
    ->Args({301, 1, 1})
    ->Args({100'000, 0, 0})
    ->Args({100'000, 1, 0})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// Painting alone: the points stay, the time window moves a little each frame. Args: n, shape.
void BM_PaintOnly(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto shape = static_cast<TraceShape>(state.range(1));
    const double span = kSecondsPerDay;
    const double step = span / (n - 1);
    const TraceData data(shape, static_cast<std::size_t>(n));
    OurChart ours(kStart, span);
    PeerChart peer(ours);
    ours.Write(data, kStart, step, 1, n, 0);
    const double peerStart = PeerChart::Key(kStart);
    peer.Fill(data, peerStart, step, 1, n, 0, false);
    QImage ourImage = Target(), peerImage = Target();
    SideClock clock;
    int frame = 0;
    for (auto _ : state) {
        const int shift = ++frame % 60;
        auto ourFrame = [&] {
            ours.chart.Put(kSelectAxis, 0);
            ours.chart.Put(kAxisMinimum, kStart.AddSeconds(shift).Value());
            ours.chart.render(&ourImage);
        };
        auto peerFrame = [&] {
            peer.plot.xAxis->setRange(peerStart + shift, peerStart + span);
            peer.Paint(peerImage);
        };
        clock.TimeBoth(frame, ourFrame, peerFrame);
        clock.EndIteration(state);
    }
    clock.Report(state, false);
    // The bare polyline is not timed here (seconds a frame at a million points), but drawn once for the
    // picture, over the same points.
    QImage bareImage = Target();
    if (qEnvironmentVariableIsSet("QUORVEL_BENCH_PNG_DIR"))
        BarePolyline(ours, ours.chart.PlotRect()).Paint(bareImage, data, 0, static_cast<std::size_t>(n));
    SavePictures(PictureName("paint", state, 2), ourImage, peerImage, &bareImage);
}
BENCHMARK(BM_PaintOnly)
    ->ArgNames({"n", "shape"})
    ->Args({1'000, 0})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A long trace growing: n points per trace held, each frame appends kAppendPerFrame more per trace and
// the time window slides so it shows the newest n. Args: n, shape.
void BM_Appended(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const auto shape = static_cast<TraceShape>(state.range(1));
    const double step = 1.0;
    const double span = (n - 1) * step;
    const std::size_t cycle = 2 * static_cast<std::size_t>(n);
    const TraceData data(shape, cycle + kAppendPerFrame);
    OurChart ours(kStart, span);
    PeerChart peer(ours);
    ours.Write(data, kStart, step, 1, n, 0);
    const double peerStart = PeerChart::Key(kStart);
    peer.Fill(data, peerStart, step, 1, n, 0, false);
    QImage ourImage = Target(), peerImage = Target();
    SideClock clock;
    int count = n;
    int frame = 0;
    for (auto _ : state) {
        const int first = count + 1;
        const std::size_t offset = static_cast<std::size_t>(count) % cycle;
        count += kAppendPerFrame;
        const double windowStart = (count - n) * step;
        auto ourFrame = [&] {
            ours.Write(data, kStart, step, first, kAppendPerFrame, offset);
            ours.SetWindow(kStart.AddSeconds(windowStart), span);
            ours.chart.render(&ourImage);
        };
        auto peerFrame = [&] {
            peer.Fill(data, peerStart, step, first, kAppendPerFrame, offset, true);
            peer.plot.xAxis->setRange(peerStart + windowStart, peerStart + windowStart + span);
            peer.Paint(peerImage);
        };
        clock.TimeBoth(++frame, ourFrame, peerFrame);
        clock.EndIteration(state);
    }
    clock.Report(state, false);
    SavePictures(PictureName("appended", state, 2), ourImage, peerImage, nullptr);
}
BENCHMARK(BM_Appended)
    ->ArgNames({"n", "shape"})
    ->Args({1'000'000, 0})
    ->Args({1'000'000, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// ---------------------------------------------------------------------------------------------------
// The full real-time second as the live control runs it, beside the same second done the peer's way.
// Both draw the chart and, under it, the four value boxes and the clock, as widgets the control uses.

class ValueRow {
public:
    explicit ValueRow(QWidget* host)
    {
        const int width = kWidth / (kTraceTags + 1);
        for (int slot = 0; slot < kTraceTags; ++slot) {
            boxes[static_cast<std::size_t>(slot)] = new QLineEdit(host);
            boxes[static_cast<std::size_t>(slot)]->setGeometry(slot * width, kHeight, width - 4, kBoxRowHeight);
        }
        clock = new QLabel(host);
        clock->setGeometry(kTraceTags * width, kHeight, width, kBoxRowHeight);
    }
    std::array<QLineEdit*, kTraceTags> boxes{};
    QLabel* clock = nullptr;
};

// The value boxes and the clock drawn as the live control draws them; the navigation texts formatted.
class BenchView : public bench::UnseenView {
public:
    explicit BenchView(ValueRow& row) : row_(row) {}
    void ShowClock(const QString& text) override { row_.clock->setText(text); }
    void ShowValueText(int slot, const QString& text) override
    {
        if (slot >= 0 && slot < kTraceTags)
            row_.boxes[static_cast<std::size_t>(slot)]->setText(text);
    }

private:
    ValueRow& row_;
};

// The control's real-time pieces around the real chart, the ring already wrapped, so every second
// writes the full 301 samples; the pushed values come from a data set.
struct OurSecond {
    explicit OurSecond(const TraceData& data) : data_(data)
    {
        host.resize(kWidth, kHeight + kBoxRowHeight);
        chart.resize(kWidth, kHeight);
        tags.CreateTags(ChartPalette::kFirstTraceDefault);
        std::array<bench::TagRange, kTraceTags> ranges{};
        for (int i = 0; i < kTraceTags; ++i)
            ranges[static_cast<std::size_t>(i)] = {kTagLow[i], kTagHigh[i]};
        bench::SetUpRealTime(ranges, kWindowMinutes, kDivisions, tags, navigator, history, sampler, chart, scaler);
        chart.SetRecording(false);
        for (int i = 0; i < history.MaxLength() + 100; ++i)
            Second();
    }

    void Second()
    {
        const std::size_t k = static_cast<std::size_t>(phase++) % data_.values[0].size();
        for (int tag = 0; tag < kTraceTags; ++tag) {
            const double v = data_.values[static_cast<std::size_t>(tag)][k];
            values[static_cast<std::size_t>(tag)] = v == kDataMissing ? std::nanf("") : static_cast<float>(v);
        }
        Clock::Advance(1.0);
        sampler.Tick(history, RealTimeSampler::TickState{values, true, false, false, false, 0.0f, false});
    }

    const TraceData& data_;
    QWidget host;
    FlpGrf chart{&host};
    ValueRow row{&host};
    BenchView view{row};
    QObject tagOwner;
    TagTable tags{&tagOwner};
    Navigator navigator{chart, view};
    HistBuffer history;
    AxisScaler scaler{chart, view, navigator, tags};
    TracePlotter plotter{chart, view, navigator, tags, scaler};
    RealTimeSampler sampler{chart, view, navigator, tags, plotter};
    std::array<float, kTraceTags> values{};
    int phase = 0;
};

// The peer's second: the pushed values appended to its graphs, the oldest second dropped, the window
// moved, the boxes and clock set, a replot.
struct PeerSecond {
    PeerSecond(const TraceData& data, const OurChart& look) : data_(data), peer(look, &host)
    {
        host.resize(kWidth, kHeight + kBoxRowHeight);
        for (int i = 0; i < kWindowMinutes * 60 + 100; ++i)
            Second();
    }

    void Second()
    {
        const std::size_t k = static_cast<std::size_t>(phase++) % data_.values[0].size();
        const QDateTime now = Clock::Now().ToDateTime();
        const double key = static_cast<double>(now.toSecsSinceEpoch());
        for (int tag = 0; tag < kTraceTags; ++tag) {
            const double v = data_.values[static_cast<std::size_t>(tag)][k];
            const double value = v == kDataMissing ? std::nan("") : static_cast<float>(v);
            QCPGraph* graph = peer.graphs[static_cast<std::size_t>(tag)];
            graph->addData(key, value);
            graph->data()->removeBefore(key - kWindowMinutes * 60);
            row.boxes[static_cast<std::size_t>(tag)]->setText(std::isnan(value) ? QStringLiteral("---")
                                                                                 : QString::number(value, 'f', 1));
        }
        row.clock->setText(now.toString(QStringLiteral("HH:mm:ss")));
        peer.plot.xAxis->setRange(key - kWindowMinutes * 60, key);
        peer.plot.replot();
    }

    const TraceData& data_;
    QWidget host;
    PeerChart peer;
    ValueRow row{&host};
    int phase = 0;
};

// Arg: shape.
void BM_RealTimeSecond(benchmark::State& state)
{
    Clock::Pin(Date::FromParts(2026, 6, 10, 12, 0, 0));
    const TraceData data(static_cast<TraceShape>(state.range(0)), 4096);
    OurSecond ours(data);
    OurChart look(kStart, 60);
    PeerSecond peer(data, look);
    QImage ourImage = Target(kHeight + kBoxRowHeight), peerImage = Target(kHeight + kBoxRowHeight);
    SideClock clock;
    int frame = 0;
    for (auto _ : state) {
        // One clock second for both sides: the peer reads the clock the control's tick moved.
        auto ourFrame = [&] {
            ours.Second();
            ours.host.render(&ourImage);
        };
        auto peerFrame = [&] {
            peer.Second();
            peer.host.render(&peerImage);
        };
        clock.TimeBoth(++frame, ourFrame, peerFrame);
        clock.EndIteration(state);
    }
    clock.Report(state, false);
    SavePictures(PictureName("second", state, 1), ourImage, peerImage, nullptr);
    Clock::Unpin();
}
BENCHMARK(BM_RealTimeSecond)->ArgName("shape")->Arg(0)->Arg(1)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

#include "QtBenchmarkMain.h"
