#include "ChartFixture.h"

#include "chart/ColourScience.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace charttest;

// The best contrast any pixel in `area` makes with `back`: the ink of the labels drawn there.
double InkContrast(const QImage& image, const QRect& area, const QColor& back)
{
    double best = 1.0;
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            best = std::max(best, ColourScience::Contrast(image.pixelColor(x, y), back));
    return best;
}

// Axis labels in a trace's colour on the plot's background: as given on black, shaded in their hue to
// read on a grey (ISA-101) one, where amber labels would otherwise all but vanish.
TEST(AxisLabelColour, LabelsReadOnBlackAndOnSilver)
{
    struct Case {
        int back;
        double minimum;
    };
    // Antialiased glyphs never reach their full ink on every pixel; the darkest stroke pixels do.
    const Case cases[] = {{ChartPalette::kBlack, 4.5}, {ChartPalette::kSilver, 4.0}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.back);
        FlpGrf chart;
        chart.resize(800, 400);
        ChartScene scene(chart);
        scene.Startup(End(), true);
        scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)},
                     {"LIC205", 0, 100, 1, ChartPalette::TraceDefault(1)}},
                    0, 1);
        scene.TimeRange(Start(), End());
        for (int dispid : {kBackColour, kPlotBackColour, kStockBackColour})
            chart.Put(dispid, static_cast<int>(chart.Palette().ColourOf(k.back)));
        const QColor back = chart.Palette().ToQColor(k.back);
        const QImage image = chart.Snapshot().convertToFormat(QImage::Format_RGB32);
        const QRect plot = chart.PlotRect();
        const QRect leftLabels(0, plot.top(), plot.left() - ChartPainter::kTickLength - 1, plot.height());
        const QRect rightLabels(plot.right() + ChartPainter::kTickLength + 1, plot.top(),
                                image.width() - plot.right() - ChartPainter::kTickLength - 2, plot.height());
        const QRect timeLabels(plot.left(), plot.bottom() + ChartPainter::kTickLength + 1, plot.width(),
                               image.height() - plot.bottom() - ChartPainter::kTickLength - 2);
        EXPECT_GE(InkContrast(image, leftLabels, back), k.minimum);
        EXPECT_GE(InkContrast(image, rightLabels, back), k.minimum);
        EXPECT_GE(InkContrast(image, timeLabels, back), k.minimum);
    }
}

} // namespace
} // namespace quorvel
