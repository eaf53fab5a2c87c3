#include "chart/TraceBands.h"

#include <QImage>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace quorvel {
namespace {

// Drawn band by band, the traces give the picture they give drawn whole, whatever the band height:
// every slope and width of line, dots, dense columns, lines ending on a band's edge, translucent
// colours over each other; and every band is laid (`under`) before its traces, once.
TEST(TraceBands, DrawBandByBandWhatTheyDrawWhole)
{
    TraceBands bands;
    const QRgb colours[] = {qPremultiply(qRgba(255, 80, 40, 255)), qPremultiply(qRgba(40, 200, 255, 160)),
                            qPremultiply(qRgba(250, 250, 90, 90))};
    for (int t = 0; t < 3; ++t) {
        bands.BeginTrace(colours[t]);
        for (int k = 0; k < 60; ++k) {
            const double x = 12.0 + k * 6.1 + t;
            const double y = 100.0 + 90.0 * std::sin(k * 0.7 + t) + (k % 3) * 13.3;
            const double y2 = 100.0 + 90.0 * std::sin((k + 1) * 0.7 + t);
            bands.AddLine(QPointF(x, y), QPointF(x + 6.1, y2), 1.0 + 0.5 * t);
        }
        bands.AddLine(QPointF(40.5, 64.0), QPointF(300.25, 63.0), 1.5);  // along a band edge
        bands.AddLine(QPointF(50.0, 20.0), QPointF(50.0, 20.0), 2.0);    // a dot
        for (int x = 380; x < 395; ++x)
            bands.AddColumn(x, 30.0 + x % 7, 170.0 - x % 5, 1.5);
    }
    const QRect clip(5, 3, 400, 200);
    auto draw = [&](int bandRows) {
        QImage image(420, 210, QImage::Format_ARGB32_Premultiplied);
        image.fill(qRgb(10, 20, 30));
        std::vector<int> laid(static_cast<std::size_t>(image.height()), 0);
        bands.Draw(image.bits(), image.bytesPerLine(), clip, bandRows, [&](int first, int last) {
            for (int y = first; y <= last; ++y)
                ++laid[static_cast<std::size_t>(y)];
        });
        for (int y = 0; y < image.height(); ++y)
            EXPECT_EQ(laid[static_cast<std::size_t>(y)], clip.top() <= y && y <= clip.bottom() ? 1 : 0) << y;
        return image;
    };
    const QImage whole = draw(clip.height());
    for (int rows : {1, 7, 64, TraceBands::kBandRows}) {
        SCOPED_TRACE(rows);
        const QImage banded = draw(rows);
        int different = 0, largest = 0;
        for (int y = 0; y < whole.height(); ++y)
            for (int x = 0; x < whole.width(); ++x) {
                const QRgb a = whole.pixel(x, y), b = banded.pixel(x, y);
                const int d = std::max({std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)),
                                        std::abs(qBlue(a) - qBlue(b))});
                different += d > 0;
                largest = std::max(largest, d);
            }
        EXPECT_EQ(different, 0) << "largest difference " << largest;
    }
}

} // namespace
} // namespace quorvel
