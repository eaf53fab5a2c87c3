#include "ChartFixture.h"

#include <QPainter>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace charttest;

// The chart's unchanging part (background, plot, grids, frame, value labels) is written straight into a
// plain 32-bit image, its one-colour plot rows filled rather than copied; any other target gets it
// through the painter. The two must be the same picture, pixel for pixel, at any device pixel ratio,
// with and without grids and border.
TEST(StaticLayer, WrittenStraightIntoThePixelsItIsWhatThePainterDraws)
{
    struct Case {
        bool grid;
        int border;
        double dpr;
    };
    for (const Case c : {Case{true, 0, 1.0}, Case{false, 1, 1.0}, Case{true, 1, 2.0}, Case{true, 0, 1.5}}) {
        SCOPED_TRACE(testing::Message() << "grid " << c.grid << " border " << c.border << " dpr " << c.dpr);
        FlpGrf chart;
        chart.resize(640, 300);
        ChartScene scene(chart);
        scene.Startup(End(), c.grid);
        scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)},
                     {"TI205", 0, 100, 1, ChartPalette::TraceDefault(1)}},
                    0, 1);
        scene.TimeRange(Start(), End());
        chart.Put(kBorderStyle, c.border);
        const QImage direct = chart.Snapshot(c.dpr);
        ASSERT_EQ(direct.format(), QImage::Format_ARGB32_Premultiplied);
        // Not premultiplied: the pixels are not written directly, the painter draws everything.
        QImage painted(direct.size(), QImage::Format_ARGB32);
        painted.setDevicePixelRatio(c.dpr);
        painted.fill(Qt::transparent);
        chart.render(&painted);
        EXPECT_EQ(direct, painted.convertToFormat(QImage::Format_ARGB32_Premultiplied));
        // And a second frame into the same image lays the same layer again.
        QImage again = direct;
        again.fill(Qt::red);
        chart.render(&again);
        EXPECT_EQ(again, direct);
    }
}

} // namespace
} // namespace quorvel
