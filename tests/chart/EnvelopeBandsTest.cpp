/*
 * Checks that EnvelopeBands::Place turns a TraceEnvelope's band and alarm limits into plot rows
 * through the axis ScaleMap, clipped to the plot rectangle. It also checks that EnvelopeLayer
 * keeps envelopes per trace, reports when it is empty and which traces are highlighted, and caches
 * its backdrop image. The backdrop is redrawn only when the limits, the axis range, the trace
 * colour or the base image change.
 */
#include "chart/EnvelopeBands.h"
#include "chart/ChartModel.h"
#include "chart/ChartPalette.h"
#include "chart/EnvelopeLayer.h"

#include <QColor>
#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace quorvel;

namespace {
constexpr double kNone = TraceEnvelope::kNone;
// A plot whose rows 10 (top) .. 210 (bottom) show 100 .. 0: two rows per unit.
const QRect kPlot(QPoint(50, 10), QPoint(450, 210));
// Value 0 maps to row 210 and 100 to row 10, so a value v lands on row 210 - 2v; for example, 60
// gives row 90.
const ScaleMap kAxis(0.0, 100.0, 210.0, 10.0);

// Wraps an expected row so the table reads as rows; an empty optional means nothing is placed for
// that limit.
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
    // The envelope fields run band low, band high, alarm low, alarm high. So {40, 60, 20, 80} puts
    // the band from row 90 (60) to row 130 (40), the high alarm at row 50 and the low alarm at row
    // 170. Band ends past the axis clip to rows 10 and 210, but an alarm off the axis gets no row
    // at all.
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

    // The fifth field marks the trace as highlighted, and Set returns whether anything changed.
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

    // A default TraceEnvelope clears a trace; the layer is empty only once both traces are
    // cleared.
    EXPECT_TRUE(layer.Set(2, TraceEnvelope{}));
    EXPECT_FALSE(layer.Empty());
    EXPECT_TRUE(layer.Set(3, TraceEnvelope{}));
    EXPECT_TRUE(layer.Empty());
}

// The backdrop is the static layer with the envelopes on it, drawn again only when what it shows changes:
// a stale one would show old limits or an old background, a needless one would cost every frame.
TEST(EnvelopeLayer, DrawsTheBackdropAgainOnlyWhenWhatItShowsChanges)
{
    ChartModel model;
    model.SetTraceCount(2);
    model.SetTraceAxis(1, ChartModel::kLeftAxis);
    const ChartPalette palette;
    QImage base(500, 250, QImage::Format_ARGB32_Premultiplied);
    base.fill(Qt::black);
    EnvelopeLayer layer;
    ASSERT_TRUE(layer.Set(1, TraceEnvelope{40, 60, kNone, kNone, false}));

    // Returns the image's cacheKey, so an equal key means the same cached backdrop came back
    // without being drawn again.
    const auto draw = [&](const ScaleMap& axis) {
        return layer.Backdrop(base, kPlot, model, palette, axis, kAxis, 1.0).cacheKey();
    };
    const qint64 first = draw(kAxis);
    const QImage drawn = layer.Backdrop(base, kPlot, model, palette, kAxis, kAxis, 1.0);
    // Rows 90..130 hold the band, the rest is the base.
    EXPECT_NE(drawn.pixelColor(100, 110), QColor(Qt::black));
    EXPECT_EQ(drawn.pixelColor(100, 150), QColor(Qt::black));
    EXPECT_EQ(draw(kAxis), first) << "drawn again with nothing changed";

    // Only the highlight: the trace widens, the backdrop stays.
    ASSERT_TRUE(layer.Set(1, TraceEnvelope{40, 60, kNone, kNone, true}));
    EXPECT_EQ(draw(kAxis), first);

    struct Change {
        const char* name;
        std::function<void()> apply;
        ScaleMap axis;
    };
    // The changes build on one another, and the axis stays at 0..50 after the second one. Each
    // later entry must therefore change the key through its own change alone.
    const Change changes[] = {
        {"limits", [&] { layer.Set(1, TraceEnvelope{30, 60, kNone, kNone, true}); }, kAxis},
        {"axis range", [] {}, ScaleMap(0.0, 50.0, 210.0, 10.0)},
        {"trace colour", [&] { model.SetTraceColour(1, ChartPalette::kCursor); }, ScaleMap(0.0, 50.0, 210.0, 10.0)},
        {"static layer", [&] { base.fill(Qt::darkGray); }, ScaleMap(0.0, 50.0, 210.0, 10.0)},
    };
    qint64 previous = first;
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        change.apply();
        const qint64 now = draw(change.axis);
        EXPECT_NE(now, previous);
        EXPECT_EQ(draw(change.axis), now);
        previous = now;
    }
    // With the axis at 0..50, row 205 shows the value 1.25, which lies below the 30..60 band, so
    // the dark grey base must show through there.
    EXPECT_EQ(layer.Backdrop(base, kPlot, model, palette, changes[3].axis, kAxis, 1.0).pixelColor(100, 205),
              QColor(Qt::darkGray));
}
