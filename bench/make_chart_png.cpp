// Draws the chart as a plant operator sees it (four tags over twelve hours, one with a gap in its data,
// engineering units on the left, the right axis answered in the right-axis tag's units) and saves it
// as a PNG: docs/chart.png. Usage: make_chart_png [file.png] [device-pixel-ratio]
#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Date.h"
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
    {"FIC101.PV", 0, 250, 1, 22},   // feed flow, t/h
    {"TIC205.PV", 0, 400, 0, 21},   // reactor temperature, degC
    {"PIC310.PV", 0, 16, 2, 20},    // header pressure, bar
    {"LIC400.PV", 0, 100, 1, 19},   // drum level, %
};
constexpr int kSelected = 0;
constexpr int kRightTag = 1;

QVariant Index(int i) { return PaletteIndexArg(i); }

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

    // Start-up, as the control configures the chart.
    chart.Put(kTraceCount, 2);
    chart.Put(kFrameColour, Index(8));
    chart.Put(kBorderStyle, 0);
    for (int dispid : {kBackColour, kPlotBackColour, kStockBackColour})
        chart.Put(dispid, Index(0));
    chart.Call(kEnableMouseEvents, {1, 1});
    chart.Call(kEnableOverlay, {1});
    chart.Call(kOverlayPen, {12, 0, 0, 1, 1});
    chart.Put(kFont, QStringLiteral("Verdana,20"));

    // Axes: time with its grid, the selected tag on the left, percent on the right.
    chart.Put(kTraceCount, tagCount + 1);
    chart.Put(kSelectTrace, 0);
    chart.Put(kTraceAxis, 0);
    chart.Put(kSelectAxis, 0);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisColour, Index(8));
    chart.Put(kGridShown, true);
    chart.Put(kGridColour, Index(4));
    chart.Put(kAxisMinimum, start.Value());
    chart.Put(kAxisMaximum, end.Value());
    chart.Put(kStepUnit, kStepUnitMinutes);
    chart.Put(kGridStep, 12 * 60 / 6.0);
    chart.Put(kLabelFormat, QStringLiteral("%D %C %Y\r\n%H:%N"));
    const Tag& selected = kTags[kSelected];
    chart.Put(kSelectAxis, 1);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisMaximum, selected.hi);
    chart.Put(kAxisMinimum, selected.lo);
    chart.Put(kGridStep, (selected.hi - selected.lo) * 0.2);
    chart.Put(kAxisColour, Index(selected.colour));
    chart.Put(kAxisDecimals, selected.decimals);
    chart.Put(kGridShown, true);
    chart.Put(kGridColour, Index(4));
    chart.Put(kSelectAxis, 2);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisMaximum, 100);
    chart.Put(kAxisMinimum, 0);
    chart.Put(kGridStep, 20);
    chart.Put(kAxisColour, Index(kTags[kRightTag].colour));
    chart.Put(kAxisHidden, false);
    chart.Put(kRightAxisInUse, 1);
    for (int t = 1; t <= tagCount; ++t) {
        const Tag& tag = kTags[t - 1];
        chart.Put(kSelectTrace, t);
        chart.Put(kTraceAxis, t - 1 == kSelected ? 1 : 2);
        chart.Put(kTraceLineWidth, 1);
        chart.Put(kTraceLineStyle, 0);
        chart.Put(kTraceColour, Index(tag.colour));
        chart.Put(kTraceName, QString::fromLatin1(tag.name));
        chart.Put(kMissingEnabled, 1);
        chart.Put(kMissingValue, kMissingMark);
        chart.Put(kMissingBreaksLine, 1);
    }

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
