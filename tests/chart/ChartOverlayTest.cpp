/*
 * Tests the chart's mouse and tooltip overlay through FlpGrf's control interface. Resting on a
 * plotted point raises PointLabelRequest with the trace and the 1-based point. The text the
 * handler returns through kAnswerLabel becomes the tooltip, and a rest away from any point raises
 * nothing and clears the tip. Mouse signals start only after kEnableMouseEvents and carry
 * positions in twips. A press close enough to an overlay line raises ChartEvent 32 before
 * MouseDown; other presses raise event 0 first.
 */
#include "ChartFixture.h"

#include "chart/ChartOverlay.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

namespace quorvel {
namespace {

using namespace charttest;

// A chart started as the control starts it, showing five minutes.
class ChartOverlayPlot : public ::testing::Test {
protected:
    // Startup followed by TimeRange gives the five-minute window that the fixture's Start() and
    // End() bound.
    void SetUp() override
    {
        chart.resize(800, 400);
        scene.Startup(End(), true);
        scene.TimeRange(Start(), End());
    }

    FlpGrf chart;
    ChartScene scene{chart};
};

TEST_F(ChartOverlayPlot, RestingOnAPointAsksForItsLabelAndShowsTheAnswer)
{
    scene.Scale({{"FIC101", 0, 200, 1, ChartPalette::TraceDefault(0)}, {"TI205", 0, 100, 1, ChartPalette::TraceDefault(1)}}, 0, 1);
    std::vector<Date> times;
    std::vector<double> flow, temperature;
    for (int i = 0; i < 31; ++i) {
        times.push_back(Start().AddSeconds(i * 10));
        flow.push_back(20 + i * 5);
        temperature.push_back(90);
    }
    scene.Plot(times, {flow, temperature});
    // The handler answers synchronously inside the signal, reading the value back through
    // kPointValue with the point first and the trace second.
    QObject::connect(&chart, &FlpGrf::PointLabelRequest, [&](int trace, int point) {
        const double value = chart.Get(kPointValue, {point, trace}).toDouble();
        chart.Call(kAnswerLabel, {QStringLiteral("FIC101.PV, %1 t/h").arg(value)});
    });
    QSignalSpy spy(&chart, &FlpGrf::PointLabelRequest);

    // Pixel position of sample 12, where flow is 20 + 12 * 5 = 80, hence the expected "80 t/h".
    const QPointF at(chart.TimeMap().ToPixel(times[12].Value()), chart.ValueMap(1).ToPixel(flow[12]));
    // The rest lands 2 px right of and 1 px above the point, so hit-testing must allow a small
    // offset.
    QHelpEvent rest(QEvent::ToolTip, (at + QPointF(2, -1)).toPoint(), chart.mapToGlobal(at.toPoint()));
    QCoreApplication::sendEvent(&chart, &rest);
    ASSERT_EQ(spy.count(), 1);
    // Trace 1 is FIC101 (trace 0 holds the times), and sample 12 is point 13.
    EXPECT_EQ(spy[0][0].toInt(), 1);
    EXPECT_EQ(spy[0][1].toInt(), 13);
    EXPECT_EQ(chart.Overlay().LastToolTip(), "FIC101.PV, 80 t/h");

    // Empty plot area: no request, no tip.
    QHelpEvent empty(QEvent::ToolTip, QPoint(static_cast<int>(at.x()), chart.PlotRect().top() + 60),
                     chart.mapToGlobal(QPoint(0, 0)));
    // The spy count stays at 1: no point is hit, so no request is sent and the earlier tip is
    // cleared.
    QCoreApplication::sendEvent(&chart, &empty);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(chart.Overlay().LastToolTip().isEmpty());
}

TEST(ChartOverlay, EventsComeInTwipsOnceTheControlAsksForThem)
{
    FlpGrf chart;
    chart.resize(600, 300);
    QSignalSpy down(&chart, &FlpGrf::MouseDown);
    QSignalSpy move(&chart, &FlpGrf::MouseMove);
    QSignalSpy up(&chart, &FlpGrf::MouseUp);
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(100, 120));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(100, 120));
    // Before the control enables mouse events, a press raises no signal.
    EXPECT_EQ(down.count(), 0);

    chart.Call(kEnableMouseEvents, {1, 1});
    const double tpp = chart.Overlay().TwipsPerPixelX();
    QTest::mousePress(&chart, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 120));
    QTest::mouseMove(&chart, QPoint(140, 150));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(160, 170));
    ASSERT_EQ(down.count(), 1);
    // MouseDown carries the button, the shift state, then x and y in twips; the left button reads
    // 1 and Shift reads 1.
    EXPECT_EQ(down[0][0].toInt(), 1);
    EXPECT_EQ(down[0][1].toInt(), 1);
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 100 * tpp);
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 120 * chart.Overlay().TwipsPerPixelY());
    // A move may fire more than once, so only the last one is checked.
    ASSERT_GE(move.count(), 1);
    EXPECT_DOUBLE_EQ(move.last()[2].toDouble(), 140 * tpp);
    ASSERT_EQ(up.count(), 1);
    EXPECT_DOUBLE_EQ(up[0][2].toDouble(), 160 * tpp);
}

TEST(ChartOverlay, APressOnTheCursorLineRaisesEvent32BeforeTheMouseDown)
{
    FlpGrf chart;
    chart.resize(600, 300);
    chart.Call(kEnableMouseEvents, {1, 1});
    const double tpp = chart.Overlay().TwipsPerPixelX();
    // kPlotTop and kPlotBottom come in pixels and are converted to twips here; the line runs from
    // 30 twips below the top to 20 twips above the bottom.
    const double top = chart.Get(kPlotTop).toInt() * tpp;
    const double bottom = chart.Get(kPlotBottom).toInt() * tpp;
    chart.Put(kOverlayShown, true);
    // A vertical line at x = 300 px, given in twips.
    chart.Call(kCreateShape, {kShapeLine, 300 * tpp, top + 30, 300 * tpp, bottom - 20});

    QStringList order;
    QObject::connect(&chart, &FlpGrf::ChartEvent, [&](int code) { order << QStringLiteral("event %1").arg(code); });
    QObject::connect(&chart, &FlpGrf::MouseDown, [&](int, int, double, double) { order << QStringLiteral("down"); });
    // The plot's vertical middle in pixels, well inside the line's extent.
    const int midY = static_cast<int>((top + bottom) / 2 / tpp);
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(302, midY));  // 30 twips off: on the line
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(302, midY));
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(304, midY));  // 60 twips off: beside it
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(304, midY));
    // Each press gives its ChartEvent before MouseDown; event 0 marks a press that missed the
    // line.
    EXPECT_EQ(order, (QStringList{"event 32", "down", "event 0", "down"}));

    // The second press of a quick double click on the line is a press on it too.
    order.clear();
    QTest::mouseDClick(&chart, Qt::LeftButton, {}, QPoint(302, midY));
    EXPECT_EQ(order, (QStringList{"event 32", "down"}));
}

} // namespace
} // namespace quorvel
