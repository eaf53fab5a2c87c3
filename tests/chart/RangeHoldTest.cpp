/*
 * Tests RangeHold, which clamps trace polylines to a plot's rows. Points above the top or below
 * the bottom are held on that edge, and a crossing point is inserted wherever a segment leaves or
 * re-enters the range. Each stretch held on an edge gets one mark. Hold writes the new points, run
 * lengths and marks, and AnyBeyond is the quick check for whether Hold would change anything.
 */
#include "chart/RangeHold.h"

#include <gtest/gtest.h>
#include <string>

using namespace quorvel;

namespace {

// A plot whose rows run from 0 (top) to 100 (bottom) and columns from 0 to 200.
constexpr double kTop = 0.0;
constexpr double kBottom = 100.0;
constexpr double kLeft = 0.0;
constexpr double kRight = 200.0;
// A mark for a stretch ending past the right edge is drawn at kRight - kInset, 195 here.
constexpr double kInset = 5.0;
// Excursions whose marked points lie closer than this many columns share one mark: the points at
// 100 and 110 leave one mark at 110, while the point at 150 gets its own.
constexpr double kSpacing = 15.0;

// Joins the runs into one point list and records each run's length, the shape that Hold reads and
// writes.
TracePolylines Lines(std::vector<std::vector<QPointF>> runs)
{
    TracePolylines lines;
    for (const std::vector<QPointF>& run : runs) {
        lines.points.insert(lines.points.end(), run.begin(), run.end());
        lines.runs.push_back(static_cast<int>(run.size()));
    }
    return lines;
}

std::string Text(const std::vector<QPointF>& points)
{
    std::string text;
    for (const QPointF& p : points)
        text += "(" + std::to_string(p.x()) + "," + std::to_string(p.y()) + ")";
    return text;
}

struct Case {
    const char* name;
    TracePolylines in;
    std::vector<QPointF> held;
    std::vector<int> runs;
    std::vector<RangeHold::Mark> marks;
};

} // namespace

TEST(RangeHold, BeyondStretchesRunAlongTheEdgeFromTheirCrossingsWithOneMarkEach)
{
    // Crossings are interpolated: (0, 50) to (10, -20) meets row 0 at 50/70 of the step, x ≈ 7.14,
    // and (20, -30) to (30, 50) meets it at 30/80, x = 23.75. The mark sits at the last original
    // point beyond the edge, x = 20, not at a crossing.
    const Case cases[] = {
        {"inside, the limits themselves included",
         Lines({{{0, 0}, {50, 100}, {100, 40}}}),
         {{0, 0}, {50, 100}, {100, 40}},
         {3},
         {}},
        {"up and back: crossings inserted, the mark at the stretch's last point",
         Lines({{{0, 50}, {10, -20}, {20, -30}, {30, 50}}}),
         {{0, 50}, {10.0 * 50 / 70, 0}, {10, 0}, {20, 0}, {20 + 10.0 * 30 / 80, 0}, {30, 50}},
         {6},
         {{{20, kTop}, true}}},
        {"above to below in one step: both crossings in order, a mark on each edge",
         Lines({{{40, -10}, {50, 110}}}),
         {{40, 0}, {40 + 10.0 * 10 / 120, 0}, {40 + 10.0 * 110 / 120, 100}, {50, 100}},
         {4},
         {{{40, kTop}, true}, {{50, kBottom}, false}}},
        {"runs keep apart; a lone point beyond is marked too",
         Lines({{{60, 50}, {70, 150}}, {{90, -5}}}),
         {{60, 50}, {60 + 10.0 * 50 / 100, 100}, {70, 100}, {90, 0}},
         {3, 1},
         {{{70, kBottom}, false}, {{90, kTop}, true}}},
        {"a stretch ending left of the plot has no mark; one at the right edge stays whole",
         Lines({{{-10, -50}, {5, 50}, {195, 50}, {210, 130}}}),
         {{-10, 0}, {-10 + 15.0 * 50 / 100, 0}, {5, 50}, {195, 50}, {195 + 15.0 * 50 / 80, 100}, {210, 100}},
         {6},
         {{{kRight - kInset, kBottom}, false}}},
        {"excursions closer than the spacing leave one mark, at the latest",
         Lines({{{100, -10}, {105, 50}, {110, -10}, {140, 50}, {150, -10}}}),
         {{100, 0}, {100 + 5.0 * 10 / 60, 0}, {105, 50}, {110 - 5.0 * 10 / 60, 0}, {110, 0}, {110 + 30.0 * 10 / 60, 0},
          {140, 50}, {150 - 10.0 * 10 / 60, 0}, {150, 0}},
         {9},
         {{{110, kTop}, true}, {{150, kTop}, true}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        // AnyBeyond must be true exactly when Hold changes something, that is when it makes a mark
        // or inserts points.
        EXPECT_EQ(RangeHold::AnyBeyond(k.in, kTop, kBottom), !k.marks.empty() || k.held.size() != k.in.points.size());
        TracePolylines out;
        std::vector<RangeHold::Mark> marks;
        RangeHold::Hold(k.in, kTop, kBottom, kLeft, kRight, kInset, kSpacing, out, marks);
        ASSERT_EQ(out.points.size(), k.held.size()) << Text(out.points);
        for (std::size_t i = 0; i < k.held.size(); ++i) {
            EXPECT_NEAR(out.points[i].x(), k.held[i].x(), 1e-9) << i << " " << Text(out.points);
            EXPECT_NEAR(out.points[i].y(), k.held[i].y(), 1e-9) << i << " " << Text(out.points);
        }
        EXPECT_EQ(out.runs, k.runs);
        ASSERT_EQ(marks.size(), k.marks.size());
        for (std::size_t i = 0; i < marks.size(); ++i) {
            EXPECT_EQ(marks[i].tip, k.marks[i].tip) << i;
            EXPECT_EQ(marks[i].above, k.marks[i].above) << i;
        }
    }
}

TEST(RangeHold, TheCheapCheckSeesAnyPointBeyondEitherEdgeAndNoneOnThem)
{
    // Points on the limits, or just inside them, are not beyond, and an empty polyline has none.
    const TracePolylines onLimits = Lines({{{0, kTop}, {1, kBottom}, {2, kTop + 0.005}}});
    EXPECT_FALSE(RangeHold::AnyBeyond(onLimits, kTop, kBottom));
    EXPECT_FALSE(RangeHold::AnyBeyond(TracePolylines{}, kTop, kBottom));
    // A point half a row below the bottom counts even in a later run, and a point far above the
    // top counts too.
    EXPECT_TRUE(RangeHold::AnyBeyond(Lines({{{0, 50}}, {{1, 50}, {2, kBottom + 0.5}}}), kTop, kBottom));
    EXPECT_TRUE(RangeHold::AnyBeyond(Lines({{{0, -4096}, {1, 50}}}), kTop, kBottom));
}
