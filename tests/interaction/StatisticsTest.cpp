#include "chart/ChartOverlay.h"
#include "chart/FlpGrf.h"
#include "common/ChartDispid.h"
#include "common/Nan.h"
#include "common/Twips.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"
#include "interaction/SpanStatistics.h"
#include "interaction/StatisticsText.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

using namespace quorvel;

namespace {

Date At(double second) { return Date::FromParts(2026, 12, 5, 10, 0, 0).AddSeconds(second); }

// Two tags sampled each second from 10:00:00 to 10:00:09. The flow reads 2 s + 1, but is missing at 4 s
// (NaN) and at 6 s (the chart's missing mark pushed as a value); the level falls from 50 by one a second.
class SpanFigures : public ::testing::Test {
protected:
    void SetUp() override
    {
        history.SetNumTags(2);
        history.Initialise();
        for (int s = 0; s < 10; ++s) {
            float flow = 2.0f * static_cast<float>(s) + 1.0f;
            if (s == 4)
                flow = Nan::Value();
            if (s == 6)
                flow = static_cast<float>(ChartDispid::kMissingMark);
            history.AddVal(std::vector<float>{flow, 50.0f - static_cast<float>(s)}, At(s));
        }
    }
    HistBuffer history;
};

TEST_F(SpanFigures, MissingValuesAreLeftOutOfEveryFigureAndCounted)
{
    const std::vector<SpanStatistics::Tag> f = SpanStatistics::Compute(history, At(2), At(8));
    ASSERT_EQ(f.size(), 2u);
    // Flow: 5, 7, (missing), 11, (missing), 15, 17.
    EXPECT_EQ(f[0].samples, 5);
    EXPECT_EQ(f[0].missing, 2);
    EXPECT_FLOAT_EQ(f[0].minimum, 5.0f);
    EXPECT_FLOAT_EQ(f[0].maximum, 17.0f);
    EXPECT_FLOAT_EQ(f[0].mean, 11.0f);
    EXPECT_FLOAT_EQ(f[0].first, 5.0f);
    EXPECT_FLOAT_EQ(f[0].last, 17.0f);
    EXPECT_FLOAT_EQ(f[0].change, 12.0f);
    // Level: 48 down to 42, a fall.
    EXPECT_EQ(f[1].samples, 7);
    EXPECT_EQ(f[1].missing, 0);
    EXPECT_FLOAT_EQ(f[1].minimum, 42.0f);
    EXPECT_FLOAT_EQ(f[1].maximum, 48.0f);
    EXPECT_FLOAT_EQ(f[1].mean, 45.0f);
    EXPECT_FLOAT_EQ(f[1].first, 48.0f);
    EXPECT_FLOAT_EQ(f[1].last, 42.0f);
    EXPECT_FLOAT_EQ(f[1].change, -6.0f);
}

TEST_F(SpanFigures, TheSpanTakesTheSamplesInsideItBothEndsIncluded)
{
    struct Case {
        double from;
        double to;
        int levelSamples;
        float levelFirst;
    };
    const Case cases[] = {
        {0, 9, 10, 50.0f},     // the whole buffer
        {2.5, 3.5, 1, 47.0f},  // between samples: the one inside
        {3, 3, 1, 47.0f},      // a span of one instant on a sample
        {-100, 0, 1, 50.0f},   // ends on the oldest sample
        {9, 100, 1, 41.0f},    // starts on the newest
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << k.from << ".." << k.to);
        const std::vector<SpanStatistics::Tag> f = SpanStatistics::Compute(history, At(k.from), At(k.to));
        EXPECT_EQ(f[1].samples, k.levelSamples);
        EXPECT_FLOAT_EQ(f[1].first, k.levelFirst);
    }
    // Nothing inside: no figure, nothing counted missing.
    for (const auto& [from, to] : {std::pair{20.0, 30.0}, std::pair{-30.0, -20.0}, std::pair{4.2, 4.8}}) {
        const std::vector<SpanStatistics::Tag> f = SpanStatistics::Compute(history, At(from), At(to));
        EXPECT_EQ(f[0].samples + f[0].missing + f[1].samples + f[1].missing, 0);
        EXPECT_TRUE(std::isnan(f[1].mean));
        EXPECT_TRUE(std::isnan(f[1].change));
    }
}

TEST(SpanStatistics, AWrappedRingIsReadInTimeOrder)
{
    HistBuffer history;
    history.SetNumTags(1);
    history.SetWindowMin(1);
    history.Initialise();
    for (int s = 0; s < 150; ++s)
        history.AddVal(std::vector<float>{static_cast<float>(s)}, At(s));
    ASSERT_TRUE(history.Wrapped());
    const std::vector<SpanStatistics::Tag> f = SpanStatistics::Compute(history, At(100), At(140));
    EXPECT_EQ(f[0].samples, 41);
    EXPECT_FLOAT_EQ(f[0].first, 100.0f);
    EXPECT_FLOAT_EQ(f[0].last, 140.0f);
    EXPECT_FLOAT_EQ(f[0].minimum, 100.0f);
    EXPECT_FLOAT_EQ(f[0].maximum, 140.0f);
}

TEST(SpanStatistics, TwoCursorsInEitherOrderElseTheZoomElseNothing)
{
    const Date start = At(0);
    const Date end = At(1000);
    using Kind = SpanStatistics::Span::Kind;
    struct Case {
        std::optional<double> a;
        std::optional<double> b;
        bool zoomed;
        std::optional<Kind> kind;
        double from;
        double to;
    };
    const Case cases[] = {
        {0.25, 0.75, false, Kind::Cursors, 250, 750},
        {0.75, 0.25, true, Kind::Cursors, 250, 750},  // the cursors win over a zoom
        {0.25, std::nullopt, true, Kind::Zoom, 0, 1000},
        {std::nullopt, std::nullopt, true, Kind::Zoom, 0, 1000},
        {0.25, std::nullopt, false, std::nullopt, 0, 0},
        {std::nullopt, std::nullopt, false, std::nullopt, 0, 0},
    };
    for (const Case& k : cases) {
        const std::optional<SpanStatistics::Span> span = SpanStatistics::SpanFor(k.a, k.b, k.zoomed, start, end);
        ASSERT_EQ(span.has_value(), k.kind.has_value());
        if (!span)
            continue;
        EXPECT_EQ(span->kind, *k.kind);
        EXPECT_NEAR(start.SecondsTo(span->from), k.from, 1);
        EXPECT_NEAR(start.SecondsTo(span->to), k.to, 1);
    }
}

TEST(StatisticsText, EachDefinedTagInItsDecimalsWithTheSpanInTheTitle)
{
    QObject owner;
    TagTable tags(&owner);
    tags.CreateTags(22);
    tags.SetNumTags(3);
    tags.SetTagParameter(0, QStringLiteral("FIC101.PV"));
    tags.SetTagParameter(2, QStringLiteral("TIC310.PV"));
    tags.Tag(0)->SetIsValidTag(true);
    tags.Tag(2)->SetIsValidTag(true);
    tags.Tag(0)->SetNumDecimals(2);
    SpanStatistics::Tag flow{4, 1, 1.5f, 3.25f, 2.125f, 1.5f, 3.25f, 1.75f};
    SpanStatistics::Tag none{0, 3, Nan::Value(), Nan::Value(), Nan::Value(), Nan::Value(), Nan::Value(), Nan::Value()};
    const std::vector<SpanStatistics::Tag> figures{flow, flow, none};

    const SpanStatistics::Span cursors{At(0), At(90061), SpanStatistics::Span::Kind::Cursors};
    const StatisticsText::Sheet sheet = StatisticsText::Build(cursors, figures, tags);
    EXPECT_EQ(sheet.title, "Between cursors  1d  01:01:01");
    ASSERT_EQ(sheet.rows.size(), 2u);  // the middle slot holds no tag
    EXPECT_EQ(StatisticsText::ToText(sheet),
              "Between cursors  1d  01:01:01\n"
              "Tag\tMin\tMax\tMean\tFirst\tLast\tChange\tMissing\n"
              "FIC101.PV\t1.50\t3.25\t2.13\t1.50\t3.25\t1.75\t1\n"
              "TIC310.PV\t---\t---\t---\t---\t---\t---\t3\n");
    const SpanStatistics::Span zoom{At(10), At(0), SpanStatistics::Span::Kind::Zoom};
    EXPECT_EQ(StatisticsText::Title(zoom), "Zoomed range  00:00:10");
}

// The second cursor on a chart of the size the control gives it.
class SecondCursorTest : public ::testing::Test, protected CursorZoomHost {
protected:
    void SetUp() override
    {
        chart.resize(800, 400);
        const QRect plot = chart.PlotRect();
        left = plot.left() * Twips::PerPixelX(chart);
        right = plot.right() * Twips::PerPixelX(chart);
        midY = (plot.top() + plot.bottom()) / 2.0 * Twips::PerPixelY(chart);
    }
    void Click(double x, int shift = 0)
    {
        cz.MouseDown(1, shift, x, midY);
        cz.MouseUp(1, shift, x, midY);
    }
    std::vector<const ChartOverlay::Shape*> Lines() const
    {
        std::vector<const ChartOverlay::Shape*> lines;
        for (const ChartOverlay::Shape& s : chart.Overlay().Shapes())
            if (s.kind == ChartOverlay::kShapeLine)
                lines.push_back(&s);
        return lines;
    }
    double X(double fraction) const { return left + (right - left) * fraction; }

    double TwipsPerPixelX() const override { return Twips::PerPixelX(chart); }
    double TwipsPerPixelY() const override { return Twips::PerPixelY(chart); }
    void ShowValues() override { ++refreshes; }
    void ShowCursorCaption(const QString&) override {}
    void Zoom(const ZoomBox&) override { ++zooms; }
    void ShowPointer(Pointer) override {}
    void Pan(PanStage, double) override {}

    FlpGrf chart;
    CursorZoom cz{chart, *this};
    double left = 0, right = 0, midY = 0;
    int refreshes = 0;
    int zooms = 0;
};

TEST_F(SecondCursorTest, ShiftAndAClickPlacesItBesideTheFirstInItsOwnPen)
{
    // Without a first cursor, Shift and a click is a click: it places the first.
    Click(X(0.25), CursorZoom::kShiftKey);
    ASSERT_TRUE(cz.CursorShown());
    EXPECT_FALSE(cz.Second().Shown());

    refreshes = 0;
    Click(X(0.75), CursorZoom::kShiftKey);
    ASSERT_TRUE(cz.CursorShown());
    ASSERT_TRUE(cz.Second().Shown());
    EXPECT_NEAR(cz.CursorFraction(), 0.25, 1e-3);
    EXPECT_NEAR(cz.Second().Fraction(), 0.75, 1e-3);
    EXPECT_GE(refreshes, 1);
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0]->colour, CursorZoom::kCursorPen);
    EXPECT_EQ(lines[1]->colour, SecondCursor::kPen);
    EXPECT_DOUBLE_EQ(lines[1]->p1.x(), cz.Second().X());

    // Shift and a click elsewhere brings the second line there rather than drawing a third.
    Click(X(0.6), CursorZoom::kShiftKey);
    EXPECT_EQ(Lines().size(), 2u);
    EXPECT_NEAR(cz.Second().Fraction(), 0.6, 1e-3);
    EXPECT_NEAR(cz.CursorFraction(), 0.25, 1e-3);
}

TEST_F(SecondCursorTest, ItDragsAsTheFirstAndAPlainClickOnItRemovesItAlone)
{
    Click(X(0.25));
    Click(X(0.5), CursorZoom::kShiftKey);
    const double x = cz.Second().X();

    // A press on the line takes hold of it without a jump, and it follows the mouse inside the plot.
    cz.MouseDown(1, 0, x + 20, midY);
    EXPECT_EQ(cz.Second().X(), qRound(x));
    cz.MouseMove(1, 0, x + 1500, midY);
    cz.MouseUp(1, 0, x + 1500, midY);
    EXPECT_EQ(cz.Second().X(), qRound(x + 1500));
    EXPECT_DOUBLE_EQ(Lines().back()->p1.x(), x + 1500);
    cz.MouseDown(1, 0, cz.Second().X(), midY);
    cz.MouseMove(1, 0, right + 5000, midY);
    cz.MouseUp(1, 0, right + 5000, midY);
    EXPECT_EQ(cz.Second().X(), qRound(right - CursorZoom::kEdgeInset));
    EXPECT_TRUE(cz.CursorShown());
    EXPECT_EQ(zooms, 0);

    // A plain click on it: the second line goes, the first stays drawn where it was.
    Click(cz.Second().X() - 10);
    EXPECT_FALSE(cz.Second().Shown());
    ASSERT_TRUE(cz.CursorShown());
    const auto lines = Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]->colour, CursorZoom::kCursorPen);
    EXPECT_DOUBLE_EQ(lines[0]->p1.x(), cz.CursorX());
    // The first still drags and its handle is the line drawn again.
    cz.MouseDown(1, 0, cz.CursorX(), midY);
    cz.MouseMove(1, 0, X(0.4), midY);
    cz.MouseUp(1, 0, X(0.4), midY);
    EXPECT_NEAR(cz.CursorFraction(), 0.4, 1e-3);
    EXPECT_DOUBLE_EQ(Lines()[0]->p1.x(), X(0.4));
}

TEST_F(SecondCursorTest, APressAwayFromBothLinesOrOnTheFirstsClickTakesBothAway)
{
    Click(X(0.25));
    Click(X(0.75), CursorZoom::kShiftKey);
    Click(X(0.5));  // a plain click elsewhere: both go, and the click places a new first cursor
    EXPECT_FALSE(cz.Second().Shown());
    EXPECT_TRUE(cz.CursorShown());
    EXPECT_EQ(Lines().size(), 1u);

    Click(X(0.75), CursorZoom::kShiftKey);
    ASSERT_TRUE(cz.Second().Shown());
    Click(cz.CursorX());  // a click on the first removes it, and the second with it
    EXPECT_FALSE(cz.CursorShown());
    EXPECT_FALSE(cz.Second().Shown());
    EXPECT_TRUE(chart.Overlay().Shapes().empty());
}

} // namespace
