#include "ControlFixture.h"

#include "chart/EnvelopeLayer.h"
#include "display/ValueBox.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <cmath>
#include <vector>

using namespace quorvel;

// Normal-operating and alarm envelopes through the real control: limits set by name, the chart's band in
// the trace's axis units, the trace and the value box marked only while the shown value is outside.
class Envelopes : public ControlTest {
protected:
    // FIC101 on 0..200 (the selected tag, left axis), LIC205 on 50..150 (right axis, percent).
    void DefineTwoTags()
    {
        control->SetNumTags(2);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
        Connect();
        control->DefineTags();
        control->SetPVEULO(1, 0.0f);
        control->SetPVEUHI(1, 200.0f);
        control->SetPVEULO(2, 50.0f);
        control->SetPVEUHI(2, 150.0f);
    }
    void Push(float flow, float level)
    {
        control->PutValues(std::vector<float>{flow, level});
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    ValueBox* Box(int slot) { return qobject_cast<ValueBox*>(Children().txtValue[slot]); }
    const TraceEnvelope& ChartEnvelope(int trace) { return control->Chart().Envelopes().At(trace); }
};

TEST_F(Envelopes, TheShownValueOutsideMarksTheBoxAndTheTraceOnlyWhileItIsOutside)
{
    DefineTwoTags();
    control->SetNormalLimits(1, 80.0, 120.0);
    control->SetAlarmLimits(1, 40.0, 160.0);
    control->SetNormalLimits(2, 90.0, 110.0);
    ASSERT_NE(Box(0), nullptr);
    QSignalSpy changed(control.get(), &GraphOCX::LimitStateChanged);

    const float nan = control->NaN();
    struct Case {
        float flow;
        float level;
        EnvelopeState flowState;
        EnvelopeState levelState;
    };
    const Case cases[] = {
        {100.0f, 100.0f, EnvelopeState::Inside, EnvelopeState::Inside},
        {130.0f, 100.0f, EnvelopeState::OutsideNormal, EnvelopeState::Inside},
        {170.0f, 120.0f, EnvelopeState::BeyondAlarm, EnvelopeState::OutsideNormal},
        // Back inside: the marks go at once.
        {120.0f, 110.0f, EnvelopeState::Inside, EnvelopeState::Inside},
        {20.0f, 80.0f, EnvelopeState::BeyondAlarm, EnvelopeState::OutsideNormal},
        // No value is not outside: the box's own bad-value plate says it.
        {nan, nan, EnvelopeState::Inside, EnvelopeState::Inside},
    };
    // Counted from what the boxes show now (the values shown when the tags were defined).
    int expectedChanges = 0;
    EnvelopeState lastFlow = Box(0)->Envelope();
    EnvelopeState lastLevel = Box(1)->Envelope();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.flow);
        Push(k.flow, k.level);
        EXPECT_EQ(control->LimitState(1), static_cast<int>(k.flowState));
        EXPECT_EQ(control->LimitState(2), static_cast<int>(k.levelState));
        EXPECT_EQ(Box(0)->Envelope(), k.flowState);
        EXPECT_EQ(Box(1)->Envelope(), k.levelState);
        EXPECT_EQ(ChartEnvelope(1).highlighted, k.flowState != EnvelopeState::Inside);
        EXPECT_EQ(ChartEnvelope(2).highlighted, k.levelState != EnvelopeState::Inside);
        EXPECT_DOUBLE_EQ(control->Chart().Envelopes().WidthScale(1),
                         k.flowState != EnvelopeState::Inside ? EnvelopeLayer::kHighlightScale : 1.0);
        expectedChanges += (k.flowState != lastFlow) + (k.levelState != lastLevel);
        lastFlow = k.flowState;
        lastLevel = k.levelState;
    }
    EXPECT_EQ(changed.count(), expectedChanges);

    // The frame is painted on the box's edge: red beyond an alarm, amber outside the band, none inside.
    control->show();
    const auto edge = [&] {
        const QImage image = Box(0)->grab().toImage();
        return image.pixelColor(1, image.height() / 2);
    };
    Push(20.0f, 100.0f);
    const QColor alarmEdge = edge();
    EXPECT_GT(alarmEdge.red(), 200);
    EXPECT_LT(alarmEdge.green(), 60);
    Push(130.0f, 100.0f);
    const QColor bandEdge = edge();
    EXPECT_GT(bandEdge.red(), 200);
    EXPECT_GT(bandEdge.green(), 120);
    EXPECT_LT(bandEdge.blue(), 60);
    Push(100.0f, 100.0f);
    EXPECT_NE(edge(), bandEdge);
    EXPECT_NE(edge(), alarmEdge);

    // New limits judge the value shown now, without waiting for the next tick.
    Push(130.0f, 100.0f);
    ASSERT_EQ(control->LimitState(1), 1);
    control->SetNormalLimits(1, 80.0, 140.0);
    EXPECT_EQ(control->LimitState(1), 0);
    EXPECT_EQ(Box(0)->Envelope(), EnvelopeState::Inside);
    EXPECT_FALSE(ChartEnvelope(1).highlighted);
}

TEST_F(Envelopes, LimitsReachTheChartInTheUnitsOfTheAxisTheTraceIsOn)
{
    DefineTwoTags();
    control->SetNormalLimits(1, 80.0, 120.0);
    control->SetAlarmLimits(2, 60.0, NAN);
    control->SetNormalLimits(2, 75.0, 125.0);
    // The selected tag is in engineering units; the other in percent of its 50..150 range.
    EXPECT_DOUBLE_EQ(ChartEnvelope(1).normalLow, 80.0);
    EXPECT_DOUBLE_EQ(ChartEnvelope(1).normalHigh, 120.0);
    EXPECT_DOUBLE_EQ(ChartEnvelope(2).normalLow, 25.0);
    EXPECT_DOUBLE_EQ(ChartEnvelope(2).normalHigh, 75.0);
    EXPECT_DOUBLE_EQ(ChartEnvelope(2).alarmLow, 10.0);
    EXPECT_TRUE(std::isnan(ChartEnvelope(2).alarmHigh));

    // Choosing the other tag for the left axis swaps the units.
    control->optPoint_Click(1);
    EXPECT_DOUBLE_EQ(ChartEnvelope(1).normalLow, 40.0);
    EXPECT_DOUBLE_EQ(ChartEnvelope(1).normalHigh, 60.0);
    EXPECT_DOUBLE_EQ(ChartEnvelope(2).normalLow, 75.0);
    EXPECT_DOUBLE_EQ(ChartEnvelope(2).alarmLow, 60.0);
    // A new range rescales the percent band.
    control->SetPVEUHI(1, 400.0f);
    EXPECT_DOUBLE_EQ(ChartEnvelope(1).normalHigh, 30.0);

    // Read back in engineering units, whatever the axis.
    EXPECT_DOUBLE_EQ(control->NormalLo(QVariant(2)), 75.0);
    EXPECT_DOUBLE_EQ(control->AlarmLo(QVariant(2)), 60.0);
    EXPECT_TRUE(std::isnan(control->AlarmHi(QVariant(2))));

    // A deleted tag takes its envelope with it.
    control->DeleteTag(2);
    EXPECT_FALSE(ChartEnvelope(2).Any());
    EXPECT_TRUE(std::isnan(control->NormalLo(QVariant(2))));
}

TEST_F(Envelopes, RefusedLimitsChangeNothing)
{
    DefineTwoTags();
    control->SetNormalLimits(1, 80.0, 120.0);
    control->SetNormalLimits(1, 130.0, 120.0);              // low above high
    control->SetNormalLimits(1, 80.0, INFINITY);            // not a limit
    control->SetNormalLimits(3, 10.0, 20.0);                // beyond NumTags
    control->SetNormalLimits(0, 10.0, 20.0);
    EXPECT_DOUBLE_EQ(control->NormalLo(QVariant(1)), 80.0);
    EXPECT_DOUBLE_EQ(control->NormalHi(QVariant(1)), 120.0);
    EXPECT_TRUE(std::isnan(control->NormalLo(QVariant(3))));
    EXPECT_EQ(control->LimitState(QVariant(3)), -1);
    // By name, as a script calls it: a text is refused, null means no limit.
    ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), "SetNormalLimits", Q_ARG(QVariant, 1),
                                          Q_ARG(QVariant, QStringLiteral("low")), Q_ARG(QVariant, 90.0)));
    EXPECT_DOUBLE_EQ(control->NormalLo(QVariant(1)), 80.0);
    ASSERT_TRUE(QMetaObject::invokeMethod(control.get(), "SetNormalLimits", Q_ARG(QVariant, 1),
                                          Q_ARG(QVariant, QVariant::fromValue(nullptr)), Q_ARG(QVariant, 90.0)));
    EXPECT_TRUE(std::isnan(control->NormalLo(QVariant(1))));
    EXPECT_DOUBLE_EQ(control->NormalHi(QVariant(1)), 90.0);
}

// The picture: a faint band of the trace's colour behind it, dashed alarm lines, the trace twice as wide
// while outside; with every envelope removed the frame is the one drawn without any.
TEST_F(Envelopes, TheChartDrawsTheBandBehindTheTraceAndWidensItWhileOutside)
{
    DefineTwoTags();
    control->SetNumTags(1);
    control->show();
    QApplication::processEvents();
    for (int s = 0; s < 20; ++s)
        Push(100.0f, 100.0f);
    FlpGrf& chart = control->Chart();
    const QImage plain = chart.Snapshot(1.0);
    const QRect plot = chart.PlotRect();
    const ScaleMap left = chart.ValueMap(1);
    const int column = plot.right() - 5;   // the newest points, right of any time grid line
    const QColor back = plain.pixelColor(column, plot.top() + 3);
    const QColor traceColour = chart.Palette().ToQColor(chart.Model().Trace(1).colour);

    const auto distance = [](const QColor& a, const QColor& b) {
        return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
    };
    // How many rows' worth of the trace's colour cover the column around the trace's row (antialiased
    // edges count in part), and the row it covers most.
    const int traceRow = static_cast<int>(std::lround(left.ToPixel(100.0)));
    const auto coverage = [&](const QImage& image) {
        double rows = 0.0;
        for (int y = traceRow - 8; y <= traceRow + 8; ++y)
            rows += static_cast<double>(distance(image.pixelColor(column, y), back)) / distance(traceColour, back);
        return rows;
    };
    int centreRow = traceRow - 8;
    for (int y = traceRow - 8; y <= traceRow + 8; ++y)
        if (distance(plain.pixelColor(column, y), back) > distance(plain.pixelColor(column, centreRow), back))
            centreRow = y;
    const double plainCoverage = coverage(plain);
    ASSERT_GT(plainCoverage, 0.5);

    // Inside 40..160 with alarms at 20 and 180: a band, two dashed lines, the trace as before.
    control->SetNormalLimits(1, 40.0, 160.0);
    control->SetAlarmLimits(1, 20.0, 180.0);
    ASSERT_EQ(control->LimitState(1), 0);
    const QImage inside = chart.Snapshot(1.0);
    const int bandRow = static_cast<int>(std::lround(left.ToPixel(140.0)));
    const int outsideRow = static_cast<int>(std::lround(left.ToPixel(170.0)));
    const QColor band = inside.pixelColor(column, bandRow);
    EXPECT_NE(band, back) << "no band";
    // Faint: nearer the background than the trace, and tinted toward the trace's colour.
    EXPECT_LT(distance(band, back), distance(band, traceColour));
    EXPECT_LT(distance(band, traceColour), distance(back, traceColour));
    EXPECT_EQ(inside.pixelColor(column, outsideRow), plain.pixelColor(column, outsideRow));
    // A dashed line: along the alarm row some pixels carry the line and some do not.
    const int alarmRow = static_cast<int>(std::floor(left.ToPixel(180.0)));
    int lit = 0;
    int dark = 0;
    for (int x = plot.left() + 20; x < plot.left() + 80; ++x)
        (distance(inside.pixelColor(x, alarmRow), back) > 120 ? lit : dark) += 1;
    EXPECT_GT(lit, 10);
    EXPECT_GT(dark, 5);
    // Behind the trace: the trace's own row keeps the trace's colour.
    EXPECT_EQ(inside.pixelColor(column, centreRow), plain.pixelColor(column, centreRow));

    // The same value outside a narrower band: the trace is drawn wider.
    control->SetNormalLimits(1, 40.0, 90.0);
    ASSERT_EQ(control->LimitState(1), 1);
    EXPECT_GE(coverage(chart.Snapshot(1.0)), 1.7 * plainCoverage);

    // Every limit removed: the frame drawn without envelopes, pixel for pixel.
    control->SetNormalLimits(1, NAN, NAN);
    control->SetAlarmLimits(1, NAN, NAN);
    EXPECT_TRUE(chart.Envelopes().Empty());
    EXPECT_EQ(chart.Snapshot(1.0), plain);
}
