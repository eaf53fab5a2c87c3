#include "ChartFixture.h"

#include "common/Colour.h"
#include "chart/ChartOverlay.h"
#include "chart/ChartPainter.h"

#include <QScreen>
#include <QTest>
#include <QWidget>
#include <memory>

#include <gtest/gtest.h>

#include <cmath>

namespace quorvel {
namespace {

using namespace charttest;

constexpr int kWidth = 800;
constexpr int kHeight = 400;
// A chart set up by the control's start-up calls, two tags scaled, and a five-minute window.
class ChartPixels : public ::testing::TestWithParam<double> {
protected:
    void SetUp() override
    {
        chart.resize(kWidth, kHeight);
        scene.Startup(End(), gridVisible);
        scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)}, {"TI205", 0, 100, 1, ChartPalette::TraceDefault(1)}}, 0, 1);
        scene.TimeRange(Start(), End());
    }

    std::vector<Date> Times(int count, double everySeconds) const
    {
        std::vector<Date> times;
        for (int i = 0; i < count; ++i)
            times.push_back(Start().AddSeconds(i * everySeconds));
        return times;
    }

    QColor Palette(int index) const { return Colour::ToQColor(chart.Palette().ColourOf(index)); }
    QPoint Device(double x, double y, double dpr) const
    {
        return QPoint(static_cast<int>(std::floor(x * dpr)), static_cast<int>(std::floor(y * dpr)));
    }

    double dpr() const { return GetParam(); }

    bool gridVisible = false;
    FlpGrf chart;
    ChartScene scene{chart};
};

TEST_P(ChartPixels, TracesShowInTheirColoursWhereTheirPointsMap)
{
    const std::vector<Date> times = Times(31, 10);
    std::vector<double> flow, temperature;
    for (int i = 0; i < 31; ++i) {
        flow.push_back(100 + 60 * std::sin(i * 0.3));
        temperature.push_back(20 + i);  // percent of 0..100
    }
    scene.Plot(times, {flow, temperature});
    const QImage image = chart.Snapshot(dpr());
    ASSERT_EQ(image.width(), static_cast<int>(kWidth * dpr()));

    const ScaleMap x = chart.TimeMap();
    const ScaleMap left = chart.ValueMap(1);
    const ScaleMap right = chart.ValueMap(2);
    for (int i = 0; i < 31; ++i) {
        const QPoint a = Device(x.ToPixel(times[i].Value()), left.ToPixel(flow[i]), dpr());
        EXPECT_TRUE(InkNear(image, a.x(), a.y(), Palette(ChartPalette::kFirstTraceDefault))) << "flow point " << i;
        const QPoint b = Device(x.ToPixel(times[i].Value()), right.ToPixel(temperature[i]), dpr());
        EXPECT_TRUE(InkNear(image, b.x(), b.y(), Palette(ChartPalette::TraceDefault(1)))) << "temperature point " << i;
    }
    // Nothing of either trace far from the lines: the middle of the top rows stays background.
    const QPoint empty = Device(x.ToPixel(times[15].Value()), left.ToPixel(195), dpr());
    EXPECT_FALSE(InkNear(image, empty.x(), empty.y(), Palette(ChartPalette::kFirstTraceDefault), 2, 0.05));
    EXPECT_FALSE(InkNear(image, empty.x(), empty.y(), Palette(ChartPalette::TraceDefault(1)), 2, 0.05));
}

TEST_P(ChartPixels, MissingMarkLeavesAGapAndCanBeJoined)
{
    const std::vector<Date> times = Times(31, 10);
    std::vector<double> flow(31, 100.0);
    for (int i = 14; i <= 16; ++i)
        flow[static_cast<std::size_t>(i)] = std::nan("");
    scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)}}, 0, 0);
    scene.Plot(times, {flow});
    const ScaleMap x = chart.TimeMap();
    const double y = chart.ValueMap(1).ToPixel(100);
    const QPoint gap = Device(x.ToPixel(times[15].Value()), y, dpr());
    const QPoint line = Device(x.ToPixel(times[5].Value()), y, dpr());

    QImage image = chart.Snapshot(dpr());
    EXPECT_TRUE(InkNear(image, line.x(), line.y(), Palette(ChartPalette::kFirstTraceDefault)));
    EXPECT_FALSE(InkNear(image, gap.x(), gap.y(), Palette(ChartPalette::kFirstTraceDefault), 2, 0.05)) << "the line breaks at -999999";
    // Between the last point before and the first after the gap: background all the way.
    const int from = static_cast<int>(std::ceil((x.ToPixel(times[13].Value()) + 2) * dpr()));
    const int to = static_cast<int>(std::floor((x.ToPixel(times[17].Value()) - 2) * dpr()));
    for (int column = from; column <= to; ++column)
        EXPECT_EQ(image.pixelColor(column, gap.y()), QColor(0, 0, 0)) << column;

    // A trace told not to break joins its neighbours across the missing points.
    chart.Put(kSelectTrace, 1);
    chart.Put(kMissingBreaksLine, 0);
    image = chart.Snapshot(dpr());
    EXPECT_TRUE(InkNear(image, gap.x(), gap.y(), Palette(ChartPalette::kFirstTraceDefault)));
}

TEST_P(ChartPixels, GridLinesFallOnTheStepsAndVanishWhenHidden)
{
    const QColor grid = Palette(ChartPalette::kDarkGrey);
    const QRect plot = chart.PlotRect();
    const ScaleMap x = chart.TimeMap();
    const ScaleMap y = chart.ValueMap(1);
    const double midY = (plot.top() + plot.bottom()) / 2.0 + 3;
    const double midX = x.ToPixel(Start().AddSeconds(30).Value());

    auto columnOf = [&](double seconds) {
        return static_cast<int>(std::floor(x.ToPixel(Start().AddSeconds(seconds).Value()) * dpr() + 1e-9));
    };
    auto rowOf = [&](double value) { return static_cast<int>(std::floor(y.ToPixel(value) * dpr() + 1e-9)); };
    const int row = static_cast<int>(midY * dpr());
    const int column = static_cast<int>(midX * dpr());

    QImage image = chart.Snapshot(dpr());
    for (double seconds : {60.0, 120.0, 180.0, 240.0})
        EXPECT_NE(image.pixelColor(columnOf(seconds), row), grid) << "hidden grid at " << seconds;
    for (double value : {40.0, 80.0, 120.0, 160.0})
        EXPECT_NE(image.pixelColor(column, rowOf(value)), grid) << "hidden grid at " << value;

    for (int axis : {0, 1}) {
        chart.Put(kSelectAxis, axis);
        chart.Put(kGridShown, true);
    }
    image = chart.Snapshot(dpr());
    // Five divisions of the time axis (a 60-second step) and of the left axis (a step of 40).
    for (double seconds : {60.0, 120.0, 180.0, 240.0}) {
        const int c = columnOf(seconds);
        EXPECT_EQ(image.pixelColor(c, row), grid) << seconds;
        // One device pixel wide: crisp at any ratio.
        EXPECT_EQ(image.pixelColor(c - 1, row), QColor(0, 0, 0)) << seconds;
        EXPECT_EQ(image.pixelColor(c + 1, row), QColor(0, 0, 0)) << seconds;
    }
    for (double value : {40.0, 80.0, 120.0, 160.0}) {
        const int r = rowOf(value);
        EXPECT_EQ(image.pixelColor(column, r), grid) << value;
        EXPECT_EQ(image.pixelColor(column, r - 1), QColor(0, 0, 0)) << value;
        EXPECT_EQ(image.pixelColor(column, r + 1), QColor(0, 0, 0)) << value;
    }
    // Between the steps: plot background.
    EXPECT_EQ(image.pixelColor(columnOf(90), rowOf(100) + static_cast<int>(5 * dpr())), QColor(0, 0, 0));
    // The frame in its colour around the plot.
    EXPECT_EQ(image.pixelColor(static_cast<int>(plot.left() * dpr()), row), Palette(ChartPalette::kGrey));
    EXPECT_EQ(image.pixelColor(static_cast<int>(plot.right() * dpr()), row), Palette(ChartPalette::kGrey));
}

TEST_P(ChartPixels, CursorLineIsDrawnMovedAndRemoved)
{
    const QColor cursor = Palette(ChartPalette::kCursor);
    const double tppX = chart.Overlay().TwipsPerPixelX();
    const double tppY = chart.Overlay().TwipsPerPixelY();
    const double top = chart.Get(kPlotTop).toInt() * tppY;
    const double bottom = chart.Get(kPlotBottom).toInt() * tppY;
    // A line of width 1 is one widget pixel wide: dpr device columns from the one holding its x.
    auto expected = [&](int x) {
        std::vector<int> columns;
        for (int c = 0; c < static_cast<int>(dpr()); ++c)
            columns.push_back(static_cast<int>(x * dpr()) + c);
        return columns;
    };
    auto cursorColumns = [&](const QImage& image) {
        std::vector<int> columns;
        const int row = static_cast<int>((top + bottom) / 2 / tppY * dpr());
        for (int c = 0; c < image.width(); ++c)
            if (ColourDistance(image.pixelColor(c, row), cursor) < 30)
                columns.push_back(c);
        return columns;
    };

    // Placing the cursor, as the control does it.
    const double x1 = 300 * tppX;
    chart.Put(kOverlayShown, true);
    chart.Call(kOverlayPen, {ChartPalette::kCursor, 0, 0, 1, 1});
    const int handle = chart.Call(kCreateShape, {kShapeLine, x1, top + 30, x1, bottom - 20}).toInt();
    ASSERT_GT(handle, 0);
    EXPECT_EQ(cursorColumns(chart.Snapshot(dpr())), expected(300));

    const double x2 = 450 * tppX;
    chart.Call(kSelectShape, {handle});
    chart.Call(kMoveShape, {x2, top + 30});
    const QImage moved = chart.Snapshot(dpr());
    EXPECT_EQ(cursorColumns(moved), expected(450));
    // The line keeps its height: from 30 twips below the plot top to 20 above its bottom.
    const int column = static_cast<int>(450 * dpr());
    EXPECT_EQ(moved.pixelColor(column, static_cast<int>((top + 45) / tppY * dpr())), cursor);
    EXPECT_NE(moved.pixelColor(column, static_cast<int>((top - 15) / tppY * dpr())), cursor);

    // Removing it: overlay off, select, redraw. Not one cursor pixel stays.
    chart.Put(kOverlayShown, false);
    chart.Call(kSelectShape, {handle});
    chart.Call(kRedraw);
    const QImage removed = chart.Snapshot(dpr());
    int cursorPixels = 0;
    for (int y = 0; y < removed.height(); ++y)
        for (int x = 0; x < removed.width(); ++x)
            cursorPixels += ColourDistance(removed.pixelColor(x, y), cursor) < 30;
    EXPECT_EQ(cursorPixels, 0);
    EXPECT_TRUE(chart.Overlay().Shapes().empty());
}

TEST_P(ChartPixels, ZoomBoxFollowsItsCornerAndEndsWithTheRedraw)
{
    const QColor pen = Palette(ChartPalette::kZoomBox);
    const double tpp = chart.Overlay().TwipsPerPixelX();
    chart.Call(kOverlayPen, {ChartPalette::kZoomBox, 0, 0, 1, 1});
    const int box = chart.Call(kCreateShape, {kShapeBox, 200 * tpp, 100 * tpp, 260 * tpp, 160 * tpp}).toInt();
    chart.Call(kSelectShape, {box});
    chart.Call(kMoveBoxCorner, {kBoxCornerHandle, 400 * tpp, 250 * tpp});
    const QImage drawn = chart.Snapshot(dpr());
    auto at = [&](const QImage& image, int x, int y) {
        return image.pixelColor(static_cast<int>(x * dpr()), static_cast<int>(y * dpr()));
    };
    EXPECT_EQ(at(drawn, 200, 180), pen);  // left edge
    EXPECT_EQ(at(drawn, 400, 180), pen);  // right edge, at the moved corner
    EXPECT_EQ(at(drawn, 300, 250), pen);  // bottom edge
    EXPECT_NE(at(drawn, 260, 180), pen);  // where the first corner was: inside now
    chart.Call(kRedraw);
    const QImage cleared = chart.Snapshot(dpr());
    EXPECT_NE(at(cleared, 200, 180), pen);
    EXPECT_NE(at(cleared, 400, 180), pen);
}

TEST_P(ChartPixels, PositionQueryReadsBackTheTimeDrawnAtAPixel)
{
    // One spike at a known time; everything else at the bottom of the scale.
    const std::vector<Date> times = Times(301, 1);
    std::vector<double> flow(301, 0.0);
    const int spike = 137;
    flow[spike] = 200.0;
    scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)}}, 0, 0);
    scene.Plot(times, {flow});
    const QImage image = chart.Snapshot(dpr());

    // Where did the spike land? The trace colour in the rows near the top of the plot.
    const QRect plot = chart.PlotRect();
    const int row = static_cast<int>((plot.top() + 3) * dpr());
    int sum = 0, count = 0;
    for (int c = static_cast<int>((plot.left() + 2) * dpr()); c < static_cast<int>((plot.right() - 1) * dpr()); ++c)
        if (ColourDistance(image.pixelColor(c, row), Palette(ChartPalette::kFirstTraceDefault)) < 200) {
            sum += c;
            ++count;
        }
    ASSERT_GT(count, 0);
    const double column = static_cast<double>(sum) / count / dpr();  // widget pixels
    const double twips = column * chart.Overlay().TwipsPerPixelX();
    const double value = chart.Call(kPositionToValue, {twips, 0}).toDouble();
    const double onePixel = (End().Value() - Start().Value()) / (plot.right() - plot.left());
    EXPECT_NEAR(value, times[spike].Value(), onePixel);

    // And the value axes: the plot's top row reads the maximum, its bottom row the minimum.
    const double tppY = chart.Overlay().TwipsPerPixelY();
    EXPECT_NEAR(chart.Call(kPositionToValue, {plot.top() * tppY, 1}).toDouble(), 200.0, 1e-9);
    EXPECT_NEAR(chart.Call(kPositionToValue, {plot.bottom() * tppY, 2}).toDouble(), 0.0, 1e-9);
}

// Zigzags from nearly flat to nearly vertical: walking along every segment, each pixel under the line
// carries it, so joints and steep runs show no holes.
TEST_P(ChartPixels, SegmentsOfEverySlopeJoinWithoutGaps)
{
    const int count = 41;
    const std::vector<Date> times = Times(count, 300.0 / (count - 1));
    std::vector<double> flow;
    for (int i = 0; i < count; ++i)
        flow.push_back(100 + (i % 2 ? 1 : -1) * (1.0 + 2.4 * i));
    scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)}}, 0, 0);
    scene.Plot(times, {flow});
    const QImage image = chart.Snapshot(dpr());
    const ScaleMap x = chart.TimeMap();
    const ScaleMap y = chart.ValueMap(1);
    const QColor colour = Palette(ChartPalette::kFirstTraceDefault);
    for (int i = 1; i < count; ++i) {
        const QPointF a(x.ToPixel(times[i - 1].Value()), y.ToPixel(flow[i - 1]));
        const QPointF b(x.ToPixel(times[i].Value()), y.ToPixel(flow[i]));
        const int steps = static_cast<int>(std::hypot(b.x() - a.x(), b.y() - a.y()) * dpr() * 3) + 1;
        for (int k = 0; k <= steps; ++k) {
            const QPointF p = a + (b - a) * (static_cast<double>(k) / steps);
            const QPoint d = Device(p.x(), p.y(), dpr());
            ASSERT_TRUE(InkNear(image, d.x(), d.y(), colour, 0, 0.4))
                << "segment " << i << " (slope " << (b.y() - a.y()) / (b.x() - a.x()) << ") at " << k << "/" << steps;
        }
    }
}

// A long trace, denser than the pixels, that keeps growing: a one-sample spike and dip show at full
// height, and a stretch of missing values a few pixels wide stays empty, in the points first written
// and in those appended since.
TEST_P(ChartPixels, ALongGrowingTraceKeepsItsSpikesAndGaps)
{
    constexpr int kFirst = 150'000;
    constexpr int kAppended = 50'000;
    constexpr double kSpacing = 300.0 / (kFirst + kAppended);  // seconds
    scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)}}, 0, 0);
    struct Mark {
        int point;
        double value;
    };
    const Mark marks[] = {{61'729, 190.0}, {117'283, 10.0}, {172'839, 185.0}, {194'444, 15.0}};
    const int gapFrom = 75'000, gapTo = 77'500;  // about 3.7 s: some 10 pixels
    const int laterGapFrom = 180'000, laterGapTo = 182'500;
    auto value = [&](int p) {
        for (const Mark& m : marks)
            if (m.point == p)
                return m.value;
        if ((p >= gapFrom && p < gapTo) || (p >= laterGapFrom && p < laterGapTo))
            return static_cast<double>(kMissingMark);
        return 100.0 + ((p * 7919) % 13) * 0.1;
    };
    auto write = [&](int from, int to) {
        for (int p = from; p <= to; ++p) {
            chart.PutPoint(p, 0, Start().Value() + (p - 1) * kSpacing / Date::kSecondsPerDay);
            chart.PutPoint(p, 1, value(p));
        }
    };
    const QColor colour = Palette(ChartPalette::kFirstTraceDefault);
    auto expectDrawn = [&](int upTo, const char* when) {
        const QImage image = chart.Snapshot(dpr());
        const ScaleMap x = chart.TimeMap();
        const ScaleMap y = chart.ValueMap(1);
        auto at = [&](int p) { return x.ToPixel(Start().AddSeconds((p - 1) * kSpacing).Value()); };
        for (const Mark& m : marks) {
            if (m.point > upTo)
                continue;
            const QPoint d = Device(at(m.point), y.ToPixel(m.value), dpr());
            EXPECT_TRUE(InkNear(image, d.x(), d.y(), colour)) << when << ": the sample at point " << m.point;
        }
        for (auto [from, to] : {std::pair{gapFrom, gapTo}, std::pair{laterGapFrom, laterGapTo}}) {
            if (to > upTo)
                continue;
            const int first = static_cast<int>(std::ceil((at(from) + 2) * dpr()));
            const int last = static_cast<int>(std::floor((at(to) - 2) * dpr()));
            ASSERT_LT(first, last);
            for (int column = first; column <= last; ++column)
                for (int row = static_cast<int>(y.ToPixel(120) * dpr()); row <= y.ToPixel(80) * dpr(); ++row)
                    ASSERT_EQ(image.pixelColor(column, row), QColor(0, 0, 0))
                        << when << ": gap from point " << from << ", column " << column << " row " << row;
        }
    };

    write(1, kFirst);
    expectDrawn(kFirst, "written");
    scene.TimeRange(Start().AddSeconds(1), End());
    expectDrawn(kFirst, "window moved");
    write(kFirst + 1, kFirst + kAppended);
    scene.TimeRange(Start().AddSeconds(2), End());
    expectDrawn(kFirst + kAppended, "appended");
}

INSTANTIATE_TEST_SUITE_P(DevicePixelRatios, ChartPixels, ::testing::Values(1.0, 2.0),
                         [](const ::testing::TestParamInfo<double>& ratio) {
                             return ratio.param == 1.0 ? std::string("Ratio1") : std::string("Ratio2");
                         });

} // namespace
} // namespace quorvel

namespace quorvel {
namespace {

using namespace charttest;

// The chart draws traces straight into the pixels when it paints a plain 32-bit image, and through the
// painter otherwise; either way, and wherever the chart sits in its window, the same picture.
class ChartTargets : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart->resize(800, 400);
        ChartScene scene(*chart);
        scene.Startup(Date::FromParts(2024, 3, 4, 10, 5, 0), true);
        scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)}, {"TI205", 0, 100, 1, ChartPalette::TraceDefault(1)}}, 0, 1);
        const Date start = Date::FromParts(2024, 3, 4, 10, 0, 0);
        scene.TimeRange(start, start.AddSeconds(300));
        for (int i = 0; i < 301; ++i) {
            times.push_back(start.AddSeconds(i));
            flow.push_back(100 + 70 * std::sin(i * 0.05) + (i % 7) * 2.0);
            level.push_back(i >= 150 && i < 170 ? std::nan("") : 40 + 20 * std::cos(i * 0.03));
        }
        scene.Plot(times, {flow, level});
    }

    void ExpectTraces(const QImage& image, QPoint offset)
    {
        const ScaleMap x = chart->TimeMap();
        const ScaleMap left = chart->ValueMap(1);
        const ScaleMap right = chart->ValueMap(2);
        const QColor flowColour = Colour::ToQColor(chart->Palette().ColourOf(ChartPalette::kFirstTraceDefault));
        const QColor levelColour = Colour::ToQColor(chart->Palette().ColourOf(ChartPalette::TraceDefault(1)));
        for (int i = 0; i < 301; i += 10) {
            const int px = static_cast<int>(x.ToPixel(times[i].Value())) + offset.x();
            EXPECT_TRUE(InkNear(image, px, static_cast<int>(left.ToPixel(flow[i])) + offset.y(), flowColour)) << i;
            if (!std::isnan(level[i])) {
                EXPECT_TRUE(InkNear(image, px, static_cast<int>(right.ToPixel(level[i])) + offset.y(), levelColour)) << i;
            }
        }
        const int gap = static_cast<int>(x.ToPixel(times[160].Value())) + offset.x();
        EXPECT_FALSE(InkNear(image, gap, static_cast<int>(right.ToPixel(40 + 20 * std::cos(160 * 0.03))) + offset.y(),
                             levelColour, 2, 0.05));
    }

    std::unique_ptr<QWidget> parent = std::make_unique<QWidget>();
    FlpGrf* chart = new FlpGrf(parent.get());
    std::vector<Date> times;
    std::vector<double> flow, level;
};

TEST_F(ChartTargets, PixelsAndPainterDrawTheSameTraces)
{
    const QImage direct = chart->Snapshot();  // premultiplied 32-bit: straight into the pixels
    ExpectTraces(direct, QPoint());
    QImage painted(chart->size(), QImage::Format_ARGB32);  // not premultiplied: through the painter
    painted.fill(Qt::transparent);
    chart->render(&painted);
    ExpectTraces(painted, QPoint());
    // Nearly pixel for pixel: the two antialias a little differently, nothing more.
    int different = 0;
    for (int y = 0; y < direct.height(); ++y)
        for (int x = 0; x < direct.width(); ++x)
            different += ColourDistance(direct.pixelColor(x, y), painted.pixelColor(x, y)) > 120;
    EXPECT_LT(different, 200);
}

TEST_F(ChartTargets, AChartInsideAWindowDrawsAtItsPlace)
{
    parent->resize(900, 500);
    parent->setStyleSheet(QStringLiteral("background: rgb(200, 200, 200)"));
    const QPoint at(37, 23);
    chart->move(at);
    const QImage window = parent->grab().toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
    ExpectTraces(window, at);
    // The chart's part of the window is exactly the chart drawn alone.
    EXPECT_EQ(window.copy(QRect(at, chart->size())), chart->Snapshot().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

TEST_F(ChartTargets, TheWindowOnScreenShowsTheSameChart)
{
    // The real paint path: the window's backing store, the chart a child at an offset in it.
    parent->resize(900, 500);
    const QPoint at(37, 23);
    chart->move(at);
    parent->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(parent.get()));
    parent->repaint();
    const QImage screen = parent->screen()->grabWindow(parent->winId()).toImage().convertToFormat(
        QImage::Format_ARGB32_Premultiplied);
    ASSERT_EQ(screen.size(), parent->size());
    ExpectTraces(screen, at);
    EXPECT_EQ(screen.copy(QRect(at, chart->size())), chart->Snapshot().convertToFormat(QImage::Format_ARGB32_Premultiplied));
}

} // namespace
} // namespace quorvel
