/*
 * Tests how the chart raises its events and answers them: axis label requests answered through
 * kAnswerLabel, where labels are drawn and how crowded ones are thinned, the point label asked for
 * when the pointer rests on a point, mouse events reported in twips, and the event raised by a
 * press on a shape line. Each ChartEvents test starts from an 800 by 400 chart that has had the
 * control's start-up with a visible grid and shows the window from Start() to End(). Handlers
 * connected to the chart's signals answer inside the signal, as the control does.
 */
#include "ChartFixture.h"

#include "common/Colour.h"
#include "chart/ChartOverlay.h"

#include <QHelpEvent>
#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <cmath>

namespace quorvel {
namespace {

using namespace charttest;

// Functions, not constants: dates made during static initialisation are not safe.
Date Start() { return Date::FromParts(2024, 3, 4, 10, 0, 0); }
// Five minutes after Start(): the window SetUp shows.
Date End() { return Date::FromParts(2024, 3, 4, 10, 5, 0); }

class ChartEvents : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Sized before start-up so every later layout uses the 800 by 400 area that the label
        // bounds checks test against.
        chart.resize(800, 400);
        scene.Startup(End(), true);
        scene.TimeRange(Start(), End());
    }

    // Joins the lines of a label with '|', so a two-line time label reads as one string such as
    // "a|b".
    QStringList Texts(int axis)
    {
        QStringList texts;
        for (const AxisLabel& label : chart.AxisLabels(axis))
            texts.append(label.lines.join(u'|'));
        return texts;
    }

    FlpGrf chart;
    ChartScene scene{chart};
};

TEST_F(ChartEvents, AnsweredAxisLabelsReplaceTheNumbers)
{
    // The control answers right-axis requests with the tag's engineering values (0..100 % of 0..500).
    std::vector<std::tuple<int, double, int>> requests;
    // Records every request but answers only code 1 on axis 2, so the left axis keeps its own
    // numbers.
    QObject::connect(&chart, &FlpGrf::AxisLabelRequest, [&](int code, double value, int axis) {
        requests.emplace_back(code, value, axis);
        // Right-axis ticks are percent: a tick at 40 gives 40 * 0.01 * 500 = "200.0".
        if (code == 1 && axis == 2)
            chart.Call(kAnswerLabel, {QString::number(value * 0.01 * 500, 'f', 1)});
    });
    // FIC101 is selected, so it is on the left axis in its own units with no decimals, and PI300
    // is on the right axis in percent.
    scene.Scale({{"FIC101", 0, 250, 0, 22}, {"PI300", 0, 500, 1, 20}}, 0, 1);
    // Drains the calls made by scaling; the six answers read back below come after this, so
    // requests are raised when AxisLabels lays the labels out, not during Scale.
    chart.TakeCalls();

    EXPECT_EQ(Texts(1), (QStringList{"0", "50", "100", "150", "200", "250"}));
    EXPECT_EQ(Texts(2), (QStringList{"0.0", "100.0", "200.0", "300.0", "400.0", "500.0"}));
    // One request per numeric label, code 1, with the tick's value.
    ASSERT_EQ(requests.size(), 12u);
    EXPECT_EQ(requests[6], std::make_tuple(1, 0.0, 2));
    EXPECT_EQ(requests[11], std::make_tuple(1, 100.0, 2));
    // The answers are the control's calls; the requests themselves are not.
    const std::vector<ChartCall> calls = chart.TakeCalls();
    // Only the six right-axis requests are answered, so there are six answers.
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, "call");
    EXPECT_EQ(calls[0].dispid, kAnswerLabel);

    // Points alone do not lay the axes out again: no new requests on the once-a-second update.
    requests.clear();
    chart.PutPoint(1, 0, Start().Value());
    chart.PutPoint(1, 1, 10.0);
    chart.Snapshot();
    EXPECT_TRUE(requests.empty());
    // Nor does moving the time window.
    scene.TimeRange(Start().AddSeconds(1), End().AddSeconds(1));
    chart.Snapshot();
    EXPECT_TRUE(requests.empty());

    // One valid tag: the right axis shows no labels and asks for none.
    scene.Scale({{"FIC101", 0, 250, 0, 22}}, 0, 0);
    requests.clear();
    // The clear comes after Scale, so these six requests are all raised by this layout, and all of
    // them are for the left axis.
    EXPECT_TRUE(Texts(2).isEmpty());
    EXPECT_EQ(requests.size(), 6u);
    for (const auto& request : requests)
        EXPECT_EQ(std::get<2>(request), 1);
}

TEST_F(ChartEvents, AnswerOutsideARequestChangesNothing)
{
    chart.Call(kAnswerLabel, {QStringLiteral("stray")});
    // With no scaling, the right axis keeps its numeric labels 0 to 100 in steps of 20, and the
    // stray answer does not replace one.
    EXPECT_EQ(Texts(2), (QStringList{"0", "20", "40", "60", "80", "100"}));
}

TEST_F(ChartEvents, LabelsSitInTheirAxisColoursWithoutOverlapping)
{
    scene.Scale({{"FIC101", 0, 250, 0, 22}, {"PI300", 0, 500, 1, 21}}, 0, 1);
    scene.TimeRange(Start(), Start().AddSeconds(12 * 3600));  // two-line labels
    const QImage image = chart.Snapshot();
    const QColor leftColour = Colour::ToQColor(chart.Palette().ColourOf(22));
    const QColor rightColour = Colour::ToQColor(chart.Palette().ColourOf(21));
    const QColor timeColour = Colour::ToQColor(chart.Palette().ColourOf(8));
    auto inkOf = [&](const AxisLabel& label, QColor colour) {
        int ink = 0;
        const QRect r = label.rect.toAlignedRect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += ColourDistance(image.pixelColor(x, y), colour) < 90;
        return ink;
    };
    for (int axis : {0, 1, 2}) {
        const QColor colour = axis == 0 ? timeColour : axis == 1 ? leftColour : rightColour;
        const std::vector<AxisLabel> labels = chart.AxisLabels(axis);
        ASSERT_FALSE(labels.empty());
        // A null rect overlaps nothing, so the first shown label passes the overlap check.
        QRectF previous;
        for (const AxisLabel& label : labels) {
            if (!label.shown)
                continue;
            EXPECT_GT(inkOf(label, colour), 5) << "axis " << axis << " " << label.lines.join(' ').toStdString();
            EXPECT_FALSE(label.rect.intersects(previous)) << axis;
            EXPECT_TRUE(QRectF(0, 0, 800, 400).contains(label.rect)) << axis;
            previous = label.rect;
        }
    }
    // Time labels: two lines each, centred under their grid lines.
    const ScaleMap x = chart.TimeMap();
    for (const AxisLabel& label : chart.AxisLabels(0)) {
        EXPECT_EQ(label.lines.size(), 2);
        // Labels that touch an edge of the widget are left out of the centring check.
        if (label.rect.left() > 0 && label.rect.right() < 800)
            EXPECT_NEAR(label.rect.center().x(), x.ToPixel(label.value), 1e-6);
        EXPECT_GT(label.rect.top(), chart.PlotRect().bottom());
    }
}

TEST_F(ChartEvents, CrowdedTimeLabelsAreThinnedNotOverlapped)
{
    // 20 hours in 10 divisions on a 260-pixel width gives more labels than fit, so some must be
    // hidden.
    chart.resize(260, 200);
    scene.TimeRange(Start(), Start().AddSeconds(20 * 3600), 10);
    const std::vector<AxisLabel> labels = chart.AxisLabels(0);
    int shown = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].shown)
            continue;
        ++shown;
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (labels[j].shown)
                EXPECT_FALSE(labels[i].rect.adjusted(-2, 0, 2, 0).intersects(labels[j].rect)) << i << " " << j;
    }
    EXPECT_GE(shown, 2);
    // At least one label is hidden, so the labels were thinned.
    EXPECT_LT(shown, static_cast<int>(labels.size()));
}

TEST_F(ChartEvents, RestingOnAPointAsksForItsLabelAndShowsTheAnswer)
{
    scene.Scale({{"FIC101", 0, 200, 1, 22}, {"TI205", 0, 100, 1, 21}}, 0, 1);
    std::vector<Date> times;
    std::vector<double> flow, temperature;
    // 31 points 10 s apart fill the five-minute window; flow rises by 5 a point, so index 12 is 20
    // + 60 = 80.
    for (int i = 0; i < 31; ++i) {
        times.push_back(Start().AddSeconds(i * 10));
        flow.push_back(20 + i * 5);
        temperature.push_back(90);
    }
    scene.Plot(times, {flow, temperature});
    QObject::connect(&chart, &FlpGrf::PointLabelRequest, [&](int trace, int point) {
        // kPointValue takes the point number first and then the trace.
        const double value = chart.Get(kPointValue, {point, trace}).toDouble();
        chart.Call(kAnswerLabel, {QStringLiteral("FIC101.PV, %1 t/h").arg(value)});
    });
    QSignalSpy spy(&chart, &FlpGrf::PointLabelRequest);

    // Pixel position of index 12 on the left axis, where the selected tag FIC101 is drawn.
    const QPointF at(chart.TimeMap().ToPixel(times[12].Value()), chart.ValueMap(1).ToPixel(flow[12]));
    // The rest is 2 pixels right of and 1 above the point, and still picks it.
    QHelpEvent rest(QEvent::ToolTip, (at + QPointF(2, -1)).toPoint(), chart.mapToGlobal(at.toPoint()));
    QCoreApplication::sendEvent(&chart, &rest);
    ASSERT_EQ(spy.count(), 1);
    EXPECT_EQ(spy[0][0].toInt(), 1);
    // Point numbers start at 1, so index 12 is point 13.
    EXPECT_EQ(spy[0][1].toInt(), 13);
    EXPECT_EQ(chart.Overlay().LastToolTip(), "FIC101.PV, 80 t/h");

    // Empty plot area: no request, no tip.
    QHelpEvent empty(QEvent::ToolTip, QPoint(static_cast<int>(at.x()), chart.PlotRect().top() + 60),
                     chart.mapToGlobal(QPoint(0, 0)));
    QCoreApplication::sendEvent(&chart, &empty);
    EXPECT_EQ(spy.count(), 1);
    EXPECT_TRUE(chart.Overlay().LastToolTip().isEmpty());
}

TEST(ChartMouse, EventsComeInTwipsOnceTheControlAsksForThem)
{
    FlpGrf chart;
    chart.resize(600, 300);
    QSignalSpy down(&chart, &FlpGrf::MouseDown);
    QSignalSpy move(&chart, &FlpGrf::MouseMove);
    QSignalSpy up(&chart, &FlpGrf::MouseUp);
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(100, 120));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(100, 120));
    // Before kEnableMouseEvents, presses raise no MouseDown.
    EXPECT_EQ(down.count(), 0);

    chart.Call(kEnableMouseEvents, {1, 1});
    const double tpp = chart.Overlay().TwipsPerPixelX();
    QTest::mousePress(&chart, Qt::LeftButton, Qt::ShiftModifier, QPoint(100, 120));
    QTest::mouseMove(&chart, QPoint(140, 150));
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(160, 170));
    ASSERT_EQ(down.count(), 1);
    // The first two arguments are 1 for the left button and 1 for the Shift key.
    EXPECT_EQ(down[0][0].toInt(), 1);
    EXPECT_EQ(down[0][1].toInt(), 1);
    // Positions are the widget pixel times twips per pixel: 100 pixels gives 100 * tpp.
    EXPECT_DOUBLE_EQ(down[0][2].toDouble(), 100 * tpp);
    EXPECT_DOUBLE_EQ(down[0][3].toDouble(), 120 * chart.Overlay().TwipsPerPixelY());
    ASSERT_GE(move.count(), 1);
    EXPECT_DOUBLE_EQ(move.last()[2].toDouble(), 140 * tpp);
    ASSERT_EQ(up.count(), 1);
    EXPECT_DOUBLE_EQ(up[0][2].toDouble(), 160 * tpp);
}

TEST(ChartMouse, APressOnTheCursorLineRaisesEvent32BeforeTheMouseDown)
{
    FlpGrf chart;
    chart.resize(600, 300);
    chart.Call(kEnableMouseEvents, {1, 1});
    const double tpp = chart.Overlay().TwipsPerPixelX();
    // The plot edges are read in pixels and turned into twips for the shape.
    const double top = chart.Get(kPlotTop).toInt() * tpp;
    const double bottom = chart.Get(kPlotBottom).toInt() * tpp;
    chart.Put(kOverlayShown, true);
    // Vertical line at x = 300 pixels, from 30 twips below the plot top to 20 twips above the
    // bottom.
    chart.Call(kCreateShape, {kShapeLine, 300 * tpp, top + 30, 300 * tpp, bottom - 20});

    QStringList order;
    QObject::connect(&chart, &FlpGrf::ChartEvent, [&](int code) { order << QStringLiteral("event %1").arg(code); });
    QObject::connect(&chart, &FlpGrf::MouseDown, [&](int, int, double, double) { order << QStringLiteral("down"); });
    // Halfway down the line, turned back from twips to pixels.
    const int midY = static_cast<int>((top + bottom) / 2 / tpp);
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(302, midY));  // 30 twips off: on the line
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(302, midY));
    QTest::mousePress(&chart, Qt::LeftButton, {}, QPoint(304, midY));  // 60 twips off: beside it
    QTest::mouseRelease(&chart, Qt::LeftButton, {}, QPoint(304, midY));
    // Each press raises ChartEvent before MouseDown: code 32 when it lands on the line and 0 when
    // it does not.
    EXPECT_EQ(order, (QStringList{"event 32", "down", "event 0", "down"}));
}

} // namespace
} // namespace quorvel
