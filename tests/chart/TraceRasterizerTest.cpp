#include "chart/TraceRasterizer.h"

#include <QImage>
#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace quorvel {
namespace {

// White on black: a pixel's red channel is its coverage.
class Coverage {
public:
    Coverage(int width, int height, QRect clip = {}) : image_(width, height, QImage::Format_ARGB32_Premultiplied)
    {
        image_.fill(Qt::black);
        raster_ = std::make_unique<TraceRasterizer>(image_.bits(), image_.bytesPerLine(),
                                                    clip.isNull() ? image_.rect() : clip);
        raster_->SetColour(0xffffffffu);
    }
    TraceRasterizer& Raster() { return *raster_; }
    double At(int x, int y) const { return qRed(image_.pixel(x, y)) / 255.0; }
    double Column(int x) const
    {
        double sum = 0;
        for (int y = 0; y < image_.height(); ++y)
            sum += At(x, y);
        return sum;
    }
    double Row(int y) const
    {
        double sum = 0;
        for (int x = 0; x < image_.width(); ++x)
            sum += At(x, y);
        return sum;
    }
    double Total() const
    {
        double sum = 0;
        for (int y = 0; y < image_.height(); ++y)
            sum += Row(y);
        return sum;
    }

private:
    QImage image_;
    std::unique_ptr<TraceRasterizer> raster_;
};

constexpr double kQuantum = 1.5 / 255.0;  // coverage is stored in 8 bits

TEST(TraceRasterizer, HorizontalLineCoversItsWidthInEveryColumn)
{
    Coverage c(40, 20);
    c.Raster().Line(QPointF(10, 10.5), QPointF(30, 10.5), 1.5);
    for (int x = 10; x < 30; ++x) {
        EXPECT_NEAR(c.Column(x), 1.5, 2 * kQuantum) << x;
        EXPECT_NEAR(c.At(x, 10), 1.0, kQuantum);
        EXPECT_NEAR(c.At(x, 9), 0.25, kQuantum);
        EXPECT_NEAR(c.At(x, 11), 0.25, kQuantum);
    }
    // Square ends: three quarters of a pixel past each end point, and no further.
    EXPECT_NEAR(c.Column(9), 1.5 * 0.75, 2 * kQuantum);
    EXPECT_NEAR(c.Column(30), 1.5 * 0.75, 2 * kQuantum);
    EXPECT_EQ(c.Column(8), 0.0);
    EXPECT_EQ(c.Column(31), 0.0);
}

TEST(TraceRasterizer, SteepAndSlantedLinesCoverTheirArea)
{
    Coverage vertical(20, 40);
    vertical.Raster().Line(QPointF(10.5, 5), QPointF(10.5, 35), 1.5);
    EXPECT_NEAR(vertical.Row(20), 1.5, 2 * kQuantum);
    EXPECT_NEAR(vertical.At(9, 20), vertical.At(11, 20), kQuantum) << "centred";

    struct Case {
        QPointF a, b;
    };
    const Case cases[] = {{{5, 5}, {35, 20}}, {{5, 35}, {20, 5}}, {{30, 5}, {6, 33}}, {{5.3, 7.9}, {36.1, 8.4}}};
    for (const Case& k : cases) {
        Coverage c(40, 40);
        c.Raster().Line(k.a, k.b, 2.0);
        const double length = std::hypot(k.b.x() - k.a.x(), k.b.y() - k.a.y());
        // Area of a 2-pixel line with its square ends: (length + 2) x 2.
        EXPECT_NEAR(c.Total(), (length + 2.0) * 2.0, (length + 2.0) * 2.0 * 0.04) << k.a.x() << "," << k.a.y();
        EXPECT_NEAR(c.At(static_cast<int>((k.a.x() + k.b.x()) / 2), static_cast<int>((k.a.y() + k.b.y()) / 2)), 1.0,
                    0.35);
    }
}

TEST(TraceRasterizer, WritesOnlyInsideTheClip)
{
    Coverage c(40, 40, QRect(10, 10, 20, 20));
    c.Raster().Line(QPointF(-1000, 20.5), QPointF(1000, 20.5), 3);
    c.Raster().Line(QPointF(20.5, -1e6), QPointF(20.5, 1e6), 3);  // a value plotted far off-scale
    c.Raster().Column(25, -50, 90, 1.5);
    // Wholly beyond the clip, far off-scale at both ends: nothing.
    c.Raster().Line(QPointF(15.5, 1e300), QPointF(16.5, 2e300), 1.5);
    c.Raster().Line(QPointF(1e300, 15.5), QPointF(2e300, 16.5), 1.5);
    c.Raster().Line(QPointF(-2e300, 15.5), QPointF(-1e300, 16.5), 1.5);
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            if (x < 10 || x >= 30 || y < 10 || y >= 30) {
                ASSERT_EQ(c.At(x, y), 0.0) << x << "," << y;
            }
    EXPECT_NEAR(c.At(12, 20), 1.0, kQuantum);
    EXPECT_NEAR(c.At(20, 12), 1.0, kQuantum);
    EXPECT_EQ(c.At(15, 12), 0.0);
    EXPECT_EQ(c.At(12, 15), 0.0);
}

TEST(TraceRasterizer, ColumnsAndDots)
{
    Coverage c(20, 40);
    c.Raster().Column(7, 10.25, 20.0, 1.5);  // spans 9.5 .. 20.75
    EXPECT_NEAR(c.Column(7), 11.25, 2 * kQuantum);
    EXPECT_EQ(c.Column(6) + c.Column(8), 0.0) << "one device column, no side fringes";
    EXPECT_NEAR(c.At(7, 9), 0.5, kQuantum);
    EXPECT_NEAR(c.At(7, 15), 1.0, kQuantum);
    EXPECT_NEAR(c.At(7, 20), 0.75, kQuantum);

    Coverage dot(20, 20);
    dot.Raster().Line(QPointF(10, 10), QPointF(10, 10), 1.5);
    EXPECT_NEAR(dot.Total(), 2.25, 4 * kQuantum);  // a 1.5 x 1.5 square
    EXPECT_NEAR(dot.At(9, 9), 0.5625, 0.01);  // [9.25, 10] squared
}

// Dense columns side by side are drawn row by row, pixel for pixel as one by one: ends cut anywhere,
// one- and two-pixel spans, spans reaching past the clip, an opaque and a translucent colour.
TEST(TraceRasterizer, NeighbouringColumnsDrawnTogetherAreTheColumnsOneByOne)
{
    QImage background(60, 60, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 60; ++y)
        for (int x = 0; x < 60; ++x)
            background.setPixel(x, y, qPremultiply(qRgba((x * 37) % 256, (y * 53) % 256, 90, 255)));
    constexpr int kCount = TraceRasterizer::kColumnsMost - 1;  // a last group of fewer than four
    std::array<double, kCount> tops{}, bottoms{};
    for (std::size_t i = 0; i < tops.size(); ++i) {
        tops[i] = 5.3 + static_cast<double>((i * 7) % 23) + static_cast<double>(i % 3) * 0.31;
        bottoms[i] = i % 5 == 0 ? tops[i] + 0.2 * static_cast<double>(i % 10) : 20.7 + static_cast<double>((i * 11) % 41);
    }
    for (const QRgb colour : {qRgba(255, 196, 40, 255), qRgba(40, 200, 255, 140)}) {
        QImage together = background.copy(), alone = background.copy();
        const QRect clip(3, 8, 50, 45);
        TraceRasterizer a(together.bits(), together.bytesPerLine(), clip);
        TraceRasterizer b(alone.bits(), alone.bytesPerLine(), clip);
        a.SetColour(qPremultiply(colour));
        b.SetColour(qPremultiply(colour));
        a.Columns(1, tops.data(), bottoms.data(), kCount, 1.5);
        for (int i = 0; i < kCount; ++i)
            b.Column(1 + i, tops[static_cast<std::size_t>(i)], bottoms[static_cast<std::size_t>(i)], 1.5);
        EXPECT_NE(together, background);
        EXPECT_EQ(together, alone) << qAlpha(colour);
        EXPECT_EQ(a.Touched(), b.Touched());
    }
}

TEST(TraceRasterizer, BlendsOverWhatIsThere)
{
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(0, 0, 255));
    TraceRasterizer raster(image.bits(), image.bytesPerLine(), image.rect());
    raster.SetColour(qPremultiply(qRgb(255, 0, 0)));
    raster.Line(QPointF(0, 5.5), QPointF(10, 5.5), 1.5);
    EXPECT_EQ(image.pixelColor(5, 5), QColor(255, 0, 0));
    const QColor edge = image.pixelColor(5, 4);  // a quarter red over blue
    EXPECT_NEAR(edge.red(), 64, 2);
    EXPECT_NEAR(edge.blue(), 191, 2);
    EXPECT_EQ(qAlpha(image.pixel(5, 4)), 255);
}


// A segment clear of the clip is drawn by its fast paths (a steep line's rows and a shallow line's
// columns four pixels at once), one beside the clip's edge by clamping each span pixel by pixel; both must
// give the same bytes over any background and colour, translucent included, and nothing beyond the edge.
TEST(TraceRasterizer, LinesGiveTheSameBytesBesideTheClipEdgeAsAwayFromIt)
{
    QImage background(64, 64, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            background.setPixel(x, y, qPremultiply(qRgba((x * 37) % 256, (y * 53) % 256, (x * y) % 256, 255)));
    enum class Edge { Right, Bottom };
    struct Case {
        QPointF a, b;
        double width;
        QRgb colour;
        Edge edge;
        int at;  // the last column or row inside the clip; -1: through the middle of the line
    };
    const QRgb amber = qRgba(255, 196, 40, 255), sky = qRgba(60, 200, 255, 255), clear = qRgba(255, 40, 90, 128);
    const Case cases[] = {
        {{20.3, 2.2}, {24.9, 60.7}, 1.5, amber, Edge::Right, -1},
        {{26.0, 3.0}, {20.0, 61.0}, 1.0, sky, Edge::Right, -1},
        {{22.7, 5.5}, {25.1, 40.25}, 2.0, clear, Edge::Right, -1},
        {{23.5, 1.0}, {23.5, 63.0}, 1.5, qRgba(255, 255, 255, 255), Edge::Right, -1},
        // Clear of the edge, but closer than four pixels: rows that cannot be blended four at once.
        {{20.3, 2.2}, {22.9, 60.7}, 1.5, amber, Edge::Right, 25},
        {{2.2, 20.3}, {60.7, 24.9}, 1.5, amber, Edge::Bottom, -1},
        {{3.0, 26.0}, {61.0, 20.0}, 1.0, sky, Edge::Bottom, -1},
        {{5.5, 22.7}, {40.25, 25.1}, 2.0, clear, Edge::Bottom, -1},
        {{1.0, 23.5}, {63.0, 23.5}, 1.5, sky, Edge::Bottom, -1},
        {{2.0, 10.0}, {61.0, 50.0}, 1.5, amber, Edge::Bottom, -1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.a.x() << "," << k.a.y() << " width " << k.width);
        const bool right = k.edge == Edge::Right;
        const double middle = right ? (k.a.x() + k.b.x()) / 2.0 : (k.a.y() + k.b.y()) / 2.0;
        const int edge = k.at >= 0 ? k.at : static_cast<int>(middle);
        const QRect inside = right ? QRect(0, 0, edge + 1, 64) : QRect(0, 0, 64, edge + 1);
        QImage away = background.copy(), beside = background.copy();
        TraceRasterizer wide(away.bits(), away.bytesPerLine(), away.rect());
        TraceRasterizer narrow(beside.bits(), beside.bytesPerLine(), inside);
        wide.SetColour(qPremultiply(k.colour));
        narrow.SetColour(qPremultiply(k.colour));
        wide.Line(k.a, k.b, k.width);
        narrow.Line(k.a, k.b, k.width);
        EXPECT_NE(away, background);
        if (k.at < 0) {
            EXPECT_NE(away, beside);
        }
        EXPECT_EQ(beside.copy(right ? QRect(edge + 1, 0, 63 - edge, 64) : QRect(0, edge + 1, 64, 63 - edge)),
                  background.copy(right ? QRect(edge + 1, 0, 63 - edge, 64) : QRect(0, edge + 1, 64, 63 - edge)));
        EXPECT_EQ(away.copy(inside), beside.copy(inside));
    }
}

// The hot loops run in 256-bit vectors where the processor has them and in 128-bit ones elsewhere: the
// two must give the same bytes for lines of every slope, width and place.
TEST(TraceRasterizer, WideAndNarrowVectorsDrawTheSameBytes)
{
    QImage background(200, 200, QImage::Format_ARGB32_Premultiplied);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 200; ++x)
            background.setPixel(x, y, qPremultiply(qRgba((x * 37) % 256, (y * 53) % 256, (x * y) % 256, 255)));
    TraceRasterizer probe(background.bits(), background.bytesPerLine(), background.rect());
    probe.SetWide(true);
    if (!probe.Wide())
        GTEST_SKIP() << "no 256-bit vectors on this processor";
    QImage wide = background.copy(), narrow = background.copy();
    TraceRasterizer a(wide.bits(), wide.bytesPerLine(), QRect(10, 10, 180, 180));
    TraceRasterizer b(narrow.bits(), narrow.bytesPerLine(), QRect(10, 10, 180, 180));
    a.SetWide(true);
    b.SetWide(false);
    for (TraceRasterizer* r : {&a, &b}) {
        r->SetColour(qPremultiply(qRgba(255, 196, 40, 255)));
        // A zigzag of mostly steep segments at fractional places, in three widths.
        for (int k = 0; k < 60; ++k) {
            const double x = 12.3 + k * 2.9;
            const QPointF from(x, 100.0 + 80.0 * std::sin(k * 1.3));
            const QPointF to(x + 2.9 + (k % 4) * 3.1, 100.0 + 80.0 * std::sin((k + 1) * 1.3) + (k % 3) * 0.37);
            r->Line(from, to, k % 3 == 0 ? 1.0 : k % 3 == 1 ? 1.5 : 2.0);
        }
        // Gentle slopes, ends at every fraction of a pixel.
        for (int k = 0; k < 20; ++k)
            r->Line(QPointF(15.1 + k * 8.37, 30.3 + k * 0.91), QPointF(26.8 + k * 8.37, 33.6 - k * 0.77),
                    k % 2 ? 1.5 : 1.0);
        // Dense columns side by side, more than a vector's width and not a whole number of them.
        std::array<double, TraceRasterizer::kColumnsMost> tops{}, bottoms{};
        for (std::size_t i = 0; i < tops.size(); ++i) {
            tops[i] = 40.2 + static_cast<double>((i * 13) % 37);
            bottoms[i] = tops[i] + static_cast<double>((i * 29) % 61) * 0.9;
        }
        r->Columns(60, tops.data(), bottoms.data(), TraceRasterizer::kColumnsMost - 3, 1.5);
    }
    EXPECT_NE(wide, background);
    EXPECT_EQ(wide, narrow);
    EXPECT_EQ(a.Touched(), b.Touched());
}

} // namespace
} // namespace quorvel
