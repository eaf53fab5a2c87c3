/*
 * Drives CursorZoom with mouse presses, moves and releases given in twips over a real FlpGrf sized
 * 800x400. Each test checks the state CursorZoom reports, the overlay shapes it leaves on the
 * chart, and what it tells its host. RecordingHost stands in for the host, counting value
 * refreshes and keeping every caption, zoom box, pointer and pan stage it is handed. The fixture
 * converts the plot rectangle to twips so that positions can be given relative to the plot's
 * edges. It also drains the chart's recorded calls, so each test sees only the calls it caused.
 * ValueZoomTest reuses the fixture to check how a zoom box becomes fixed ranges on the two value
 * axes.
 */
#include "chart/ChartOverlay.h"
#include "chart/FlpGrf.h"
#include "common/ChartDispid.h"
#include "common/Twips.h"
#include "interaction/CursorZoom.h"
#include "interaction/ValueZoom.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

// Fake host. Twips per pixel come from the chart itself, so its conversions match the cursor's
// own, and every other callback is only recorded for the assertions.
class RecordingHost : public CursorZoomHost {
public:
    explicit RecordingHost(const QWidget& chart) : chart_(chart) {}
    double TwipsPerPixelX() const override { return Twips::PerPixelX(chart_); }
    double TwipsPerPixelY() const override { return Twips::PerPixelY(chart_); }
    void ShowValues() override { ++valueRefreshes; }
    void ShowCursorCaption(const QString& text) override { captions.push_back(text); }
    void Zoom(const ZoomBox& box) override { zooms.push_back(box); }
    void ShowPointer(Pointer pointer) override { pointers.push_back(pointer); }
    void Pan(PanStage stage, double x) override { pans.push_back({stage, x}); }

    int valueRefreshes = 0;
    std::vector<QString> captions;
    std::vector<ZoomBox> zooms;
    std::vector<Pointer> pointers;
    std::vector<std::pair<PanStage, double>> pans;

private:
    // Held by reference, so the host must not outlive the chart it reads.
    const QWidget& chart_;
};

// A chart of the size the control gives it, with the plot's edges in twips as the cursor reads them.
class CursorZoomTest : public ::testing::Test {
protected:
    // Each edge is the pixel plot rectangle times the twips-per-pixel factor; with a factor of 15,
    // for instance, a plot left at 50 px becomes 750 twips.
    void SetUp() override
    {
        chart.resize(800, 400);
        const QRect plot = chart.PlotRect();
        const double tx = Twips::PerPixelX(chart);
        const double ty = Twips::PerPixelY(chart);
        left = plot.left() * tx;
        right = plot.right() * tx;
        top = plot.top() * ty;
        bottom = plot.bottom() * ty;
        midY = (top + bottom) / 2;
        // Drops the calls made while resizing and reading the plot, so Dispids starts counting
        // from here.
        chart.TakeCalls();
    }

    // A press and release at the same spot with button 1 and no shift keys, which is what the
    // tests treat as a plain click.
    void Click(double x, double y)
    {
        cz.MouseDown(1, 0, x, y);
        cz.MouseUp(1, 0, x, y);
    }
    std::vector<int> Dispids()
    {
        std::vector<int> ids;
        // Taking the calls also clears them; ids from kPlotTop to kPlotBottom are the edge reads
        // and are skipped.
        for (const ChartCall& call : chart.TakeCalls())
            if (call.dispid < kPlotTop || call.dispid > kPlotBottom)  // the edges are read at every event
                ids.push_back(call.dispid);
        return ids;
    }
    // Returns nullptr when no shape with that handle is on the overlay, which the tests use to
    // check that a shape is gone.
    const ChartOverlay::Shape* Shape(int handle)
    {
        const auto& shapes = chart.Overlay().Shapes();
        auto it = std::find_if(shapes.begin(), shapes.end(), [handle](const auto& s) { return s.handle == handle; });
        return it == shapes.end() ? nullptr : &*it;
    }

    FlpGrf chart;
    RecordingHost host{chart};
    // Member order matters: chart is built before host and cz, which both hold it.
    CursorZoom cz{chart, host};
    double left = 0, right = 0, top = 0, bottom = 0, midY = 0;
};

TEST_F(CursorZoomTest, AClickOnEmptyPlotPlacesAVerticalCursorThatTheValuesColumnReads)
{
    const double x = (left + right) / 2;
    Click(x, midY);
    ASSERT_TRUE(cz.CursorShown());
    EXPECT_FALSE(cz.CursorDragging());
    EXPECT_FALSE(cz.ZoomArmed());
    EXPECT_EQ(cz.CursorX(), qRound(x));
    // The line runs from 30 twips below the plot top to 20 twips above its bottom; a click halfway
    // across gives a fraction of 0.5.
    EXPECT_EQ(cz.CursorTop(), qRound(top + 30));
    EXPECT_EQ(cz.CursorBottom(), qRound(bottom - 20));
    EXPECT_NEAR(cz.CursorFraction(), 0.5, 1e-3);
    EXPECT_FALSE(cz.CursorAtNow());
    const ChartOverlay::Shape* line = Shape(cz.CursorHandle());
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->kind, ChartOverlay::kShapeLine);
    EXPECT_EQ(line->colour, CursorZoom::kCursorPen);
    EXPECT_DOUBLE_EQ(line->p1.x(), x);
    EXPECT_DOUBLE_EQ(line->p1.y(), cz.CursorTop());
    EXPECT_DOUBLE_EQ(line->p2.y(), cz.CursorBottom());
    EXPECT_TRUE(chart.Overlay().Shown());
    // The heading is emptied, then the column shows the values at the cursor.
    ASSERT_FALSE(host.captions.empty());
    EXPECT_EQ(host.captions.back(), "");
    EXPECT_EQ(host.valueRefreshes, 1);
    // The chart calls come in exactly this order: show the overlay, set the pen, then create,
    // select and move the line.
    EXPECT_EQ(Dispids(), (std::vector<int>{kOverlayShown, kOverlayPen, kCreateShape, kSelectShape, kMoveShape}));
    // The pointer over the line says a drag moves it.
    EXPECT_EQ(host.pointers.back(), CursorZoomHost::Pointer::OnCursor);
}

TEST_F(CursorZoomTest, APlainClickOnTheCursorRemovesItAndTheColumnReadsCurrentValues)
{
    const double x = (left + right) / 2;
    Click(x, midY);
    host.valueRefreshes = 0;
    chart.TakeCalls();
    // This click is 40 twips right of the line and inside the hit distance, so it removes the
    // cursor instead of placing a new one.
    Click(x + 40, midY);  // within 50 twips of the line
    EXPECT_FALSE(cz.CursorShown());
    EXPECT_EQ(host.captions.back(), "Current Values");
    EXPECT_EQ(host.valueRefreshes, 1);
    EXPECT_TRUE(chart.Overlay().Shapes().empty());
    EXPECT_FALSE(chart.Overlay().Shown());
    EXPECT_EQ(Dispids(), (std::vector<int>{kOverlayShown, kSelectShape, kRedraw}));
    EXPECT_EQ(host.pointers.back(), CursorZoomHost::Pointer::Plain);
}

TEST_F(CursorZoomTest, TheCursorIsHitWithin50TwipsAndInsideItsHeightOnly)
{
    const double x = (left + right) / 2;
    Click(x, midY);
    // Both bounds are strict: 49 twips hits and 50 does not, and the top end of the line is inside
    // while the bottom end is outside.
    EXPECT_TRUE(cz.HitsCursor(x + 49, midY));
    EXPECT_TRUE(cz.HitsCursor(x - 49, cz.CursorTop()));
    EXPECT_FALSE(cz.HitsCursor(x + 50, midY));
    EXPECT_FALSE(cz.HitsCursor(x, cz.CursorBottom()));
    EXPECT_FALSE(cz.HitsCursor(x, cz.CursorTop() - 1));
}

TEST_F(CursorZoomTest, DraggedToTheRightEdgeTheCursorStays30TwipsInsideAndReadsTheNewestValues)
{
    const double x = (left + right) / 2;
    Click(x, midY);
    cz.MouseDown(1, 0, x, midY);
    EXPECT_TRUE(cz.CursorDragging());
    // Far past the right edge the cursor is clamped to right - 30 and counts as at now. Its
    // fraction is then (right - 30 - left) / (right - left), just under 1.
    cz.MouseMove(1, 0, right + 2000, midY);
    EXPECT_TRUE(cz.CursorAtNow());
    EXPECT_EQ(cz.CursorX(), qRound(right - 30));
    EXPECT_DOUBLE_EQ(Shape(cz.CursorHandle())->p1.x(), right - 30);
    EXPECT_NEAR(cz.CursorFraction(), (right - 30 - left) / (right - left), 1e-6);
    cz.MouseUp(1, 0, right + 2000, midY);
    // Dragged away from where it was pressed: it stays.
    EXPECT_TRUE(cz.CursorShown());
    EXPECT_FALSE(cz.CursorDragging());

    // And to the left edge: 30 twips inside, no longer at the present.
    cz.MouseDown(1, 0, cz.CursorX(), midY);
    // Pressed on the cursor again and dragged to a negative x, it clamps to left + 30, which gives
    // a fraction of 30 / (right - left).
    cz.MouseMove(1, 0, -500, midY);
    EXPECT_FALSE(cz.CursorAtNow());
    EXPECT_EQ(cz.CursorX(), qRound(left + 30));
    EXPECT_NEAR(cz.CursorFraction(), 30 / (right - left), 1e-6);
}

TEST_F(CursorZoomTest, EveryMoveOfTheCursorRefreshesTheValuesAndMovesOnlyTheOverlayLine)
{
    // The cursor is placed 600 twips into the plot and then pressed on, so the moves below are a
    // drag.
    Click(left + 600, midY);
    cz.MouseDown(1, 0, left + 600, midY);
    chart.TakeCalls();
    host.valueRefreshes = 0;
    // Ten moves of 100 twips each. Each move should give one value refresh and one select and move
    // pair, with no create or redraw.
    for (int step = 1; step <= 10; ++step)
        cz.MouseMove(1, 0, left + 600 + step * 100, midY);
    EXPECT_EQ(host.valueRefreshes, 10);
    std::vector<int> expected;
    for (int step = 0; step < 10; ++step) {
        expected.push_back(kSelectShape);
        expected.push_back(kMoveShape);
    }
    EXPECT_EQ(Dispids(), expected);
}

TEST_F(CursorZoomTest, APressElsewhereRemovesTheCursorAndADragDrawsTheZoomBoxThatFollowsTheMouse)
{
    // The cursor is 3000 twips in, far from the press below, so that press misses it.
    Click(left + 3000, midY);
    chart.TakeCalls();
    const double x0 = left + 600, y0 = top + 500;
    // The press removes the cursor, restores the caption and arms a zoom, but nothing is drawn
    // until the mouse moves.
    cz.MouseDown(1, 0, x0, y0);
    EXPECT_FALSE(cz.CursorShown());
    EXPECT_TRUE(cz.ZoomArmed());
    EXPECT_EQ(host.captions.back(), "Current Values");
    EXPECT_EQ(host.pointers.back(), CursorZoomHost::Pointer::Zooming);

    // The first move creates the box, running from the press point to the mouse.
    cz.MouseMove(1, 0, x0 + 900, y0 + 600);
    EXPECT_TRUE(cz.ZoomBoxActive());
    EXPECT_FALSE(cz.ZoomArmed());
    const ChartOverlay::Shape* box = Shape(cz.ZoomBoxHandle());
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->kind, ChartOverlay::kShapeBox);
    EXPECT_EQ(box->colour, CursorZoom::kBoxPen);
    EXPECT_EQ(box->p1, QPointF(x0, y0));
    EXPECT_EQ(box->p2, QPointF(x0 + 900, y0 + 600));
    // Dragged beyond the plot, the corner stays 30 twips inside.
    cz.MouseMove(1, 0, right + 5000, bottom + 5000);
    EXPECT_EQ(Shape(cz.ZoomBoxHandle())->p2, QPointF(right - 30, bottom - 30));
    cz.MouseMove(1, 0, x0 + 1500, y0 + 700);
    EXPECT_EQ(Shape(cz.ZoomBoxHandle())->p2, QPointF(x0 + 1500, y0 + 700));
    // The calls begin with the cursor removal (show, select, redraw), then the box creation, then
    // one select and corner move for each later mouse move.
    EXPECT_EQ(Dispids(), (std::vector<int>{kOverlayShown, kSelectShape, kRedraw, kOverlayPen, kCreateShape,
                                           kSelectShape, kMoveBoxCorner, kSelectShape, kMoveBoxCorner}));

    // Released the other way round: the box is ordered, zoomed, and the overlay cleared.
    cz.MouseUp(1, 0, x0 - 300, y0 - 200);
    // Released up and left of the press, the box comes back with its corners swapped so that x1 <=
    // x2 and y1 <= y2, while ReleaseX keeps the release x.
    ASSERT_EQ(host.zooms.size(), 1u);
    const ZoomBox zoomed = host.zooms[0];
    EXPECT_EQ(zoomed.x1, qRound(x0 - 300));
    EXPECT_EQ(zoomed.x2, qRound(x0));
    EXPECT_EQ(zoomed.y1, qRound(y0 - 200));
    EXPECT_EQ(zoomed.y2, qRound(y0));
    EXPECT_EQ(cz.ReleaseX(), qRound(x0 - 300));
    EXPECT_FALSE(cz.ZoomBoxActive());
    EXPECT_FALSE(cz.ZoomArmed());
    EXPECT_TRUE(chart.Overlay().Shapes().empty());
    EXPECT_EQ(Dispids(), (std::vector<int>{kSelectShape, kMoveBoxCorner, kRedraw}));
    EXPECT_EQ(host.pointers.back(), CursorZoomHost::Pointer::Plain);
}

TEST_F(CursorZoomTest, AFlatBoxZoomsNothingButIsSelectedAndRedrawn)
{
    struct Case {
        double dx, dy;
    };
    // At release the box has zero width in one case and zero height in the other. No zoom reaches
    // the host, but the box corner is still moved and the chart redrawn.
    for (const Case c : {Case{0, 600}, Case{900, 0}}) {
        const double x0 = left + 600, y0 = top + 500;
        cz.MouseDown(1, 0, x0, y0);
        cz.MouseMove(1, 0, x0 + 300, y0 + 300);
        chart.TakeCalls();
        cz.MouseUp(1, 0, x0 + c.dx, y0 + c.dy);
        EXPECT_TRUE(host.zooms.empty());
        EXPECT_EQ(Dispids(), (std::vector<int>{kSelectShape, kMoveBoxCorner, kRedraw}));
        EXPECT_TRUE(chart.Overlay().Shapes().empty());
        EXPECT_FALSE(cz.ZoomBoxActive());
    }
}

TEST_F(CursorZoomTest, TheFurtherChartEventStartsOrStopsACursorDrag)
{
    // kEventOnLine begins a cursor drag, and any other event code, here 0 and 7, ends it.
    cz.ChartEvent(CursorZoom::kEventOnLine);
    EXPECT_TRUE(cz.CursorDragging());
    cz.ChartEvent(0);
    EXPECT_FALSE(cz.CursorDragging());
    cz.ChartEvent(CursorZoom::kEventOnLine);
    cz.ChartEvent(7);
    EXPECT_FALSE(cz.CursorDragging());
}

TEST_F(CursorZoomTest, OnACollapsedPlotTheMouseDoesNothing)
{
    // At zero size there is no plot area, so every mouse event is ignored and no chart call is
    // made.
    chart.resize(0, 0);
    chart.TakeCalls();
    cz.MouseDown(1, 0, 100, 100);
    cz.MouseMove(1, 0, 400, 400);
    cz.MouseUp(1, 0, 400, 400);
    EXPECT_FALSE(cz.CursorShown());
    EXPECT_FALSE(cz.ZoomArmed());
    EXPECT_TRUE(host.zooms.empty());
    EXPECT_EQ(host.valueRefreshes, 0);
    EXPECT_TRUE(Dispids().empty());
}

TEST_F(CursorZoomTest, RemovingTheCursorWithoutResetLeavesTheColumnAlone)
{
    Click(left + 600, midY);
    host.valueRefreshes = 0;
    const std::size_t captions = host.captions.size();
    // With false, the caption and the values column stay as they were; only the overlay line goes.
    cz.RemoveCursor(false);
    EXPECT_FALSE(cz.CursorShown());
    EXPECT_EQ(host.valueRefreshes, 0);
    EXPECT_EQ(host.captions.size(), captions);
    EXPECT_TRUE(chart.Overlay().Shapes().empty());
}

// ------------------------------------------------------------------------------------------------ value axes

class ValueZoomTest : public CursorZoomTest {
protected:
    // y (twips) of a value on an axis as laid out now.
    int YOf(int axis, double value) { return qRound(chart.ValueMap(axis).ToPixel(value) * Twips::PerPixelY(chart)); }
    // Fixes axis 1 to lo..hi and axis 2 to 0..100, standing in for the full scaling that a replot
    // puts back.
    void FullScale(double lo, double hi)
    {
        chart.Put(kSelectAxis, 1);
        chart.Put(kAxisRangeFixed, true);
        chart.Put(kAxisMinimum, lo);
        chart.Put(kAxisMaximum, hi);
        chart.Put(kSelectAxis, 2);
        chart.Put(kAxisRangeFixed, true);
        chart.Put(kAxisMinimum, 0);
        chart.Put(kAxisMaximum, 100);
    }
    ValueZoom zoom;
};

TEST_F(ValueZoomTest, BothAxesTakeTheBoxRoundedOutwardTo5PercentStepsWithFiveDivisions)
{
    FullScale(0, 250);
    // From 37 % (92.5) to 61 % (152.5) of the range.
    zoom.Apply(chart, YOf(1, 152.5), YOf(1, 92.5), 0, 250);
    // 35 % to 65 % of 0..250 is 87.5..162.5, and 75 spread over five divisions is a step of 15.
    // The percent axis gets 35..65 in steps of 6.
    const ChartAxis& leftAxis = chart.Model().Axis(1);
    EXPECT_NEAR(leftAxis.minimum, 87.5, 1e-9);
    EXPECT_NEAR(leftAxis.maximum, 162.5, 1e-9);
    EXPECT_NEAR(leftAxis.step, 15.0, 1e-9);
    const ChartAxis& rightAxis = chart.Model().Axis(2);
    EXPECT_NEAR(rightAxis.minimum, 35, 1e-9);
    EXPECT_NEAR(rightAxis.maximum, 65, 1e-9);
    EXPECT_NEAR(rightAxis.step, 6, 1e-9);
}

TEST_F(ValueZoomTest, AReplotShowsTheSamePartOfTheRangeOfTheTagOnTheLeftAxisNow)
{
    FullScale(0, 250);
    zoom.Apply(chart, YOf(1, 152.5), YOf(1, 92.5), 0, 250);
    // The scaling puts the full ranges back; the zoom follows with the tag now on the left, 0..1000.
    FullScale(0, 1000);
    // Reapply scales the kept 35 %..65 % onto the new range 0..1000, which gives 350..650, while
    // the right axis stays at 35..65.
    zoom.Reapply(chart, 0, 1000);
    EXPECT_NEAR(chart.Model().Axis(1).minimum, 350, 1e-6);
    EXPECT_NEAR(chart.Model().Axis(1).maximum, 650, 1e-6);
    EXPECT_NEAR(chart.Model().Axis(2).minimum, 35, 1e-9);
    EXPECT_NEAR(chart.Model().Axis(2).maximum, 65, 1e-9);
    // After Forget, Reapply leaves the full scale as set.
    zoom.Forget();
    FullScale(0, 1000);
    zoom.Reapply(chart, 0, 1000);
    EXPECT_DOUBLE_EQ(chart.Model().Axis(1).maximum, 1000);
}

TEST_F(ValueZoomTest, ABoxAtTheVeryTopKeepsOneStepOfHeight)
{
    FullScale(0, 100);
    // 99.7..99.9 rounds out to 95..100, one 5 % step, rather than to a box with no height.
    zoom.Apply(chart, YOf(1, 99.9), YOf(1, 99.7), 0, 100);
    EXPECT_NEAR(chart.Model().Axis(1).minimum, 95, 1e-9);
    EXPECT_NEAR(chart.Model().Axis(1).maximum, 100, 1e-9);
}

} // namespace
