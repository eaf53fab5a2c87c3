#include "chart/EnvelopeBands.h"
#include "chart/EnvelopeLayer.h"

#include <gtest/gtest.h>

#include <limits>

using namespace quorvel;

namespace {
constexpr double kNone = TraceEnvelope::kNone;
// A plot whose rows 10 (top) .. 210 (bottom) show 100 .. 0: two rows per unit.
const QRect kPlot(QPoint(50, 10), QPoint(450, 210));
const ScaleMap kAxis(0.0, 100.0, 210.0, 10.0);

std::optional<double> Row(double value) { return value; }
} // namespace

TEST(EnvelopeBands, PlacesTheBandAndAlarmRowsInTheAxisScaleClippedToThePlot)
{
    struct Case {
        const char* name;
        TraceEnvelope envelope;
        std::optional<double> bandTop;
        std::optional<double> bandBottom;
        std::optional<double> alarmHigh;
        std::optional<double> alarmLow;
    };
    const Case cases[] = {
        {"both limits", {40, 60, 20, 80}, Row(90), Row(130), Row(50), Row(170)},
        {"high only: open to the bottom", {kNone, 60, kNone, kNone}, Row(90), Row(210), {}, {}},
        {"low only: open to the top", {40, kNone, kNone, kNone}, Row(10), Row(130), {}, {}},
        {"partly above the axis", {50, 150, kNone, kNone}, Row(10), Row(110), {}, {}},
        {"wholly above the axis", {120, 150, kNone, 120}, {}, {}, {}, {}},
        {"wholly below the axis", {-50, -10, -5, kNone}, {}, {}, {}, {}},
        {"band over the whole axis", {-50, 150, -60, 160}, Row(10), Row(210), {}, {}},
        {"limits on the axis ends", {0, 100, 0, 100}, Row(10), Row(210), Row(10), Row(210)},
        {"alarms only", {kNone, kNone, 25, 75}, {}, {}, Row(60), Row(160)},
        {"a band of no height", {50, 50, kNone, kNone}, Row(110), Row(110), {}, {}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        const EnvelopeRows rows = EnvelopeBands::Place(k.envelope, kAxis, kPlot);
        EXPECT_EQ(rows.bandTop, k.bandTop);
        EXPECT_EQ(rows.bandBottom, k.bandBottom);
        EXPECT_EQ(rows.alarmHighRow, k.alarmHigh);
        EXPECT_EQ(rows.alarmLowRow, k.alarmLow);
    }
}

TEST(EnvelopeLayer, KnowsWhenItHasNothingToDrawAndWhichTracesStandOut)
{
    EnvelopeLayer layer;
    EXPECT_TRUE(layer.Empty());
    EXPECT_DOUBLE_EQ(layer.WidthScale(1), 1.0);

    EXPECT_TRUE(layer.Set(2, TraceEnvelope{40, 60, kNone, kNone, true}));
    // The same envelope again is no change (absent limits compare equal).
    EXPECT_FALSE(layer.Set(2, TraceEnvelope{40, 60, kNone, kNone, true}));
    EXPECT_TRUE(layer.Set(3, TraceEnvelope{kNone, kNone, 10, kNone, false}));
    EXPECT_FALSE(layer.Empty());
    EXPECT_DOUBLE_EQ(layer.WidthScale(2), EnvelopeLayer::kHighlightScale);
    EXPECT_DOUBLE_EQ(layer.WidthScale(3), 1.0);
    EXPECT_DOUBLE_EQ(layer.WidthScale(9), 1.0);

    // Trace 0 carries time and never has an envelope.
    EXPECT_FALSE(layer.Set(0, TraceEnvelope{1, 2, 3, 4, true}));

    EXPECT_TRUE(layer.Set(2, TraceEnvelope{}));
    EXPECT_FALSE(layer.Empty());
    EXPECT_TRUE(layer.Set(3, TraceEnvelope{}));
    EXPECT_TRUE(layer.Empty());
}
