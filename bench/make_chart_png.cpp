// Draws the chart as a plant operator sees it (four tags over twelve hours, one with a gap in its data,
// engineering units on the left, the right axis answered in the right-axis tag's units) and saves it
// as a PNG: docs/chart.png. Usage: make_chart_png [file.png] [device-pixel-ratio]
#include "common/ChartDispid.h"
#include "common/Date.h"
#include "chart/ChartPalette.h"
#include "chart/ChartSetup.h"
#include "chart/ColourScience.h"
#include "chart/FlpGrf.h"

#include <QApplication>
#include <cmath>
#include <cstdio>
#include <vector>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

constexpr int kWidth = 1280;
constexpr int kHeight = 560;
constexpr int kSamples = 721;  // twelve hours of one-minute samples

struct Tag {
    const char* name;
    double lo, hi;
    int decimals;
    int colour;
};

const Tag kTags[] = {
    {"FIC101.PV", 0, 250, 1, ChartPalette::TraceDefault(0)},  // feed flow, t/h
    {"TIC205.PV", 0, 400, 0, ChartPalette::TraceDefault(1)},  // reactor temperature, degC
    {"PIC310.PV", 0, 16, 2, ChartPalette::TraceDefault(2)},   // header pressure, bar
    {"LIC400.PV", 0, 100, 1, ChartPalette::TraceDefault(3)},  // drum level, %
};
constexpr int kSelected = 0;
constexpr int kRightTag = 1;
// Twelve hours in six divisions: a grid line every two hours.
constexpr int kDivisions = 6;

// Deterministic measurement noise.
class Noise {
public:
    double Next()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) - 0.5;
    }

private:
    unsigned long long state_ = 0x9E3779B97F4A7C15ull;
};

// A first-order response to setpoint steps, as a flow loop under control looks.
std::vector<double> Flow(Noise& noise)
{
    std::vector<double> v;
    double pv = 92;
    for (int i = 0; i < kSamples; ++i) {
        const double sp = i < 170 ? 90 : i < 390 ? 125 : i < 560 ? 110 : 72;
        pv += (sp - pv) * 0.08 + noise.Next() * 3.2;
        v.push_back(pv + 1.4 * std::sin(i * 0.9));
    }
    return v;
}

std::vector<double> Temperature(Noise& noise)
{
    std::vector<double> v;
    double pv = 300;
    for (int i = 0; i < kSamples; ++i) {
        const double target = 302 + 22 * std::tanh((i - 190) / 45.0) - 18 * std::tanh((i - 600) / 30.0) + 6 * std::sin(i / 70.0);
        pv += (target - pv) * 0.05 + noise.Next() * 0.9;
        v.push_back(pv);
    }
    return v;
}

std::vector<double> Pressure(Noise& noise)
{
    std::vector<double> v;
    for (int i = 0; i < kSamples; ++i) {
        double p = 3.1 + 0.45 * std::sin(i / 55.0) + 0.18 * std::sin(i / 9.0) + noise.Next() * 0.2;
        if (i > 470 && i < 490)
            p += 1.9 * std::exp(-(i - 472) / 6.0);  // a relief event
        // The pressure transmitter dropped out for 45 minutes: no value.
        v.push_back(i >= 300 && i < 345 ? std::nan("") : p);
    }
    return v;
}

std::vector<double> Level(Noise& noise)
{
    std::vector<double> v;
    double level = 52;
    for (int i = 0; i < kSamples; ++i) {
        // The level controller chasing a swinging outflow.
        const double target = 54 + 11 * std::sin(i / 41.0) + 4 * std::sin(i / 13.0);
        level += (target - level) * 0.12 + noise.Next() * 0.5;
        v.push_back(level);
    }
    return v;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // make_chart_png --vision protan|deutan|tritan IN.png OUT.png: a picture as a colour-blind eye sees it.
    if (argc == 5 && QLatin1String(argv[1]) == QLatin1String("--vision")) {
        Vision vision = Vision::Normal;
        const QImage in(QString::fromLocal8Bit(argv[3]));
        if (!ColourScience::FromName(QString::fromLocal8Bit(argv[2]), vision) || in.isNull())
            return 2;
        return ColourScience::Simulate(in, vision).save(QString::fromLocal8Bit(argv[4])) ? 0 : 1;
    }
    const QString file = argc > 1 ? QString::fromLocal8Bit(argv[1]) : QStringLiteral("docs/chart.png");
    const double dpr = argc > 2 ? std::atof(argv[2]) : 1.0;

    FlpGrf chart;
    chart.resize(kWidth, kHeight);
    const Date start = Date::FromParts(2024, 3, 4, 6, 0, 0);
    const Date end = start.AddSeconds(12 * 3600);
    const int tagCount = static_cast<int>(std::size(kTags));

    // The right axis answers its labels in the right-axis tag's engineering units, as the control does.
    QObject::connect(&chart, &FlpGrf::AxisLabelRequest, [&](int code, double value, int axis) {
        if (code != 1 || axis != 2)
            return;
        const Tag& tag = kTags[kRightTag];
        chart.Call(kAnswerLabel, {QString::number(value * 0.01 * (tag.hi - tag.lo) + tag.lo, 'f', tag.decimals)});
    });

    // Start-up, the chart reset and the axis scaling, as the control sends them, with grids shown.
    ChartSetup::Startup(chart, ChartSetup::Colours{}, true, end);
    ChartSetup::Axes axes;
    for (const Tag& tag : kTags)
        axes.traces.push_back(ChartSetup::Trace{QString::fromLatin1(tag.name), static_cast<float>(tag.lo),
                                                static_cast<float>(tag.hi), tag.decimals, tag.colour});
    axes.selected = kSelected;
    axes.rightAxisTrace = kRightTag;
    ChartSetup::ResetChart(chart, tagCount, ChartPalette::kBlack);
    ChartSetup::ScaleAxes(chart, axes);

    // The time window and its labels, as navigation and the plotting set them.
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisMinimum, start.Value());
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisMaximum, end.Value());
    ChartSetup::TimeLabels(chart, start.SecondsTo(end), kDivisions);

    // The plotting pass: time on trace 0, the selected tag in its units, the others in percent.
    Noise noise;
    const std::vector<std::vector<double>> values = {Flow(noise), Temperature(noise), Pressure(noise), Level(noise)};
    for (int k = 0; k < kSamples; ++k) {
        chart.PutPoint(k + 1, 0, start.AddSeconds(k * 60.0).Value());
        for (int t = 1; t <= tagCount; ++t) {
            const Tag& tag = kTags[t - 1];
            const double v = values[static_cast<std::size_t>(t - 1)][static_cast<std::size_t>(k)];
            const double plotted = std::isnan(v)            ? kMissingMark
                                   : t - 1 == kSelected ? v
                                                            : (v - tag.lo) * 100.0 / (tag.hi - tag.lo);
            chart.PutPoint(k + 1, t, static_cast<float>(plotted));
        }
    }

    const QImage image = chart.Snapshot(dpr);
    if (!image.save(file)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file));
        return 1;
    }
    std::printf("wrote %s (%dx%d)\n", qPrintable(file), image.width(), image.height());
    return 0;
}
