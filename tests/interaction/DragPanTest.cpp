/*
 * Checks DragPan, which turns a horizontal drag distance in twips into a shifted time range of the
 * same span. It also checks DragPan's test of whether a range runs beyond the data held in a
 * HistBuffer. The last fixture acts as its own host and drives the pan through CursorZoom. It
 * checks that a middle-button drag or a Ctrl-left drag reports Begin, Move and End stages with the
 * mouse x and leaves the cursor and zoom untouched.
 */
#include "chart/FlpGrf.h"
#include "common/Twips.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"
#include "interaction/DragPan.h"

#include <gtest/gtest.h>

#include <vector>

using namespace quorvel;

namespace {

// Times are seconds after a fixed morning, so the expected starts are plain second counts.
Date At(double second) { return Date::FromParts(2026, 12, 5, 10, 0, 0).AddSeconds(second); }

TEST(DragPan, TheTimeUnderThePointerStaysUnderItAndTheSpanIsKept)
{
    DragPan pan;
    // An hour across a plot 6000 twips wide, the present far ahead.
    pan.Begin(3000, DragPan::Range{At(0), At(3600)}, 6000);
    ASSERT_TRUE(pan.Active());
    const Date present = At(100000);
    struct Case {
        double x;
        double start;
    };
    // Moving right shifts the range earlier: 1500 twips right is 1500 × 0.6 = 900 s earlier, and
    // 6000 twips is the whole 3600 s.
    const Case cases[] = {
        {3000, 0},       // not moved
        {4500, -900},    // a quarter of the plot right: a quarter of the span earlier
        {1500, 900},     // left: later
        {9000, -3600},   // a whole plot width past the press
    };
    for (const Case& k : cases) {
        const DragPan::Range r = pan.At(k.x, present);
        EXPECT_NEAR(At(0).SecondsTo(r.start), k.start, 1) << k.x;
        EXPECT_EQ(r.start.SecondsTo(r.end), 3600) << k.x;
    }
    // The range stops at the present, keeping its span.
    const DragPan::Range r = pan.At(-100000, At(5000));
    EXPECT_EQ(r.end.SecondsTo(At(5000)), 0);
    EXPECT_EQ(r.start.SecondsTo(r.end), 3600);
    pan.End();
    EXPECT_FALSE(pan.Active());
}

TEST(DragPan, NothingToPanOnAnEmptyPlotOrRange)
{
    DragPan pan;
    // A plot width of 0, or a range with no length, leaves the pan inactive.
    pan.Begin(100, DragPan::Range{At(0), At(60)}, 0);
    EXPECT_FALSE(pan.Active());
    pan.Begin(100, DragPan::Range{At(60), At(60)}, 6000);
    EXPECT_FALSE(pan.Active());
    // While inactive, At hands back the range it was given, so the start stays At(60).
    EXPECT_EQ(pan.At(5000, At(1000)).start.SecondsTo(At(60)), 0);
}

TEST(DragPan, TheBufferRunsOutBeyondItsFirstOrLastSampleAndTheSlack)
{
    HistBuffer history;
    history.SetNumTags(1);
    // Before Initialise the buffer holds nothing, so any range runs out.
    EXPECT_TRUE(DragPan::RunsOutOfData(history, DragPan::Range{At(0), At(10)}, 5));
    history.Initialise();
    // Samples every 5 s from 100 to 200, 21 in all.
    for (int s = 100; s <= 200; s += 5)
        history.AddVal(std::vector<float>{1.0f}, At(s));
    struct Case {
        double start;
        double end;
        bool runsOut;
    };
    // A range runs out when it starts more than the slack before the first sample or ends more
    // than the slack after the last. 95 is 5 s early and passes; 85 is 15 s early and fails.
    const Case cases[] = {
        {100, 200, false}, {120, 180, false}, {95, 200, false},  // within the slack of 10 s
        {85, 185, true},                                        // before the first sample
        {115, 215, true},                                       // after the last
        {50, 250, true},
    };
    for (const Case& k : cases)
        EXPECT_EQ(DragPan::RunsOutOfData(history, DragPan::Range{At(k.start), At(k.end)}, 10), k.runsOut)
            << k.start << ".." << k.end;
}

// The gesture as the mouse brings it: the middle button or Ctrl with the left one pans, and leaves the
// cursor and zoom alone.
class PanGesture : public ::testing::Test, protected CursorZoomHost {
protected:
    void SetUp() override
    {
        chart.resize(800, 400);
        const QRect plot = chart.PlotRect();
        x = (plot.left() + plot.right()) / 2.0 * Twips::PerPixelX(chart);
        y = (plot.top() + plot.bottom()) / 2.0 * Twips::PerPixelY(chart);
    }
    double TwipsPerPixelX() const override { return Twips::PerPixelX(chart); }
    double TwipsPerPixelY() const override { return Twips::PerPixelY(chart); }
    void ShowValues() override {}
    void ShowCursorCaption(const QString&) override {}
    void Zoom(const ZoomBox&) override { ++zooms; }
    void ShowPointer(Pointer pointer) override { pointers.push_back(pointer); }
    void Pan(PanStage stage, double at) override { pans.push_back({stage, at}); }

    FlpGrf chart;
    // The fixture is its own host, so pans, zooms and pointers land in its own members.
    CursorZoom cz{chart, *this};
    double x = 0, y = 0;
    int zooms = 0;
    std::vector<std::pair<PanStage, double>> pans;
    std::vector<Pointer> pointers;
};

TEST_F(PanGesture, AMiddleOrCtrlDragPansInsteadOfZoomingOrPlacingACursor)
{
    using Stage = CursorZoomHost::PanStage;
    struct Case {
        int button;
        int shift;
    };
    // Both gestures must give the same result, and pans is cleared each time so the expected list
    // holds one gesture only.
    for (const Case k : {Case{CursorZoom::kButtonMiddle, 0}, Case{1, CursorZoom::kCtrlKey}}) {
        pans.clear();
        cz.MouseDown(k.button, k.shift, x, y);
        EXPECT_TRUE(cz.Panning());
        EXPECT_EQ(pointers.back(), Pointer::Panning);
        cz.MouseMove(k.button, k.shift, x + 600, y + 900);
        cz.MouseUp(k.button, k.shift, x + 900, y + 900);
        EXPECT_FALSE(cz.Panning());
        // Each stage carries the mouse x at press, move and release, and y plays no part.
        const std::vector<std::pair<Stage, double>> expected{{Stage::Begin, x}, {Stage::Move, x + 600}, {Stage::End, x + 900}};
        EXPECT_EQ(pans, expected);
        EXPECT_FALSE(cz.CursorShown());
        EXPECT_FALSE(cz.ZoomBoxActive());
        EXPECT_EQ(zooms, 0);
        EXPECT_EQ(pointers.back(), Pointer::Plain);
    }
    // A cursor already shown stays through a pan.
    cz.MouseDown(1, 0, x, y);
    cz.MouseUp(1, 0, x, y);
    ASSERT_TRUE(cz.CursorShown());
    // A middle press 2000 twips from the cursor pans, and it neither removes nor moves the cursor.
    cz.MouseDown(CursorZoom::kButtonMiddle, 0, x + 2000, y);
    cz.MouseUp(CursorZoom::kButtonMiddle, 0, x + 2500, y);
    EXPECT_TRUE(cz.CursorShown());
    EXPECT_EQ(cz.CursorX(), qRound(x));
}

} // namespace
