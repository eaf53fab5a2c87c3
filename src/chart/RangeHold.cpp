/*
 * Clamps a trace's pixel polylines into the plot's vertical band and records a mark for each
 * stretch that leaves it. Hold walks each run point by point, inserting interpolated edge
 * crossings between neighbours, clamping each point and tracking which side the current stretch is
 * on. A change of side, or the end of a run, closes the stretch and adds a mark at its last point.
 * AnyBeyond is the cheap test callers run first to decide whether Hold is needed.
 */
#include "chart/RangeHold.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quorvel {

namespace {

enum class Side { Inside, Above, Below };

Side SideOf(double y, double top, double bottom)
{
    if (y < top - RangeHold::kTolerance)
        return Side::Above;
    if (y > bottom + RangeHold::kTolerance)
        return Side::Below;
    return Side::Inside;
}

// Appends the points where the segment p->q crosses the two edges, in the order met along it.
void AppendCrossings(QPointF p, QPointF q, double top, double bottom, std::vector<QPointF>& out)
{
    std::array<double, 2> at{};
    int count = 0;
    for (double edge : {top, bottom}) {
        const double from = p.y() - edge;
        const double to = q.y() - edge;
        // The signs are strict, so a segment that starts or ends on an edge adds no crossing; that
        // point is emitted itself. Example: p.y −10, q.y 30, edge 0 gives t = −10 / −40 = 0.25.
        if ((from < 0.0 && to > 0.0) || (from > 0.0 && to < 0.0))
            at[static_cast<std::size_t>(count++)] = from / (from - to);
    }
    // A segment crossing both edges emits them in the order met along it.
    if (count == 2 && at[0] > at[1])
        std::swap(at[0], at[1]);
    for (int i = 0; i < count; ++i) {
        const double t = at[static_cast<std::size_t>(i)];
        // Keeps a rounded interpolated y inside the band.
        const double y = std::clamp(p.y() + (q.y() - p.y()) * t, top, bottom);
        out.emplace_back(p.x() + (q.x() - p.x()) * t, y);
    }
}

} // namespace

bool RangeHold::AnyBeyond(const TracePolylines& lines, double top, double bottom)
{
    // Branch-free so the loop vectorises: a frame with nothing beyond pays one pass over its points.
    double lowest = top;
    // Starting from top and bottom rather than infinities makes empty input report false.
    double highest = bottom;
    for (const QPointF& point : lines.points) {
        lowest = std::min(lowest, point.y());
        highest = std::max(highest, point.y());
    }
    return lowest < top - kTolerance || highest > bottom + kTolerance;
}

void RangeHold::Hold(const TracePolylines& in, double top, double bottom, double left, double right, double inset,
                     double spacing, TracePolylines& out, std::vector<Mark>& marks)
{
    out.Clear();
    // Leaves room for crossings of up to a quarter of the points; more just reallocates.
    out.points.reserve(in.points.size() + in.points.size() / 4);
    const double markLeft = left + inset;
    const double markRight = std::max(markLeft, right - inset);
    auto addMark = [&](const QPointF& last, bool above) {
        if (last.x() < left)
            return;
        const QPointF tip(std::clamp(last.x(), markLeft, markRight), above ? top : bottom);
        // On the same edge and within spacing, the previous mark moves to the new tip. Example:
        // spacing 3 with tips at x 10 then 12 leaves one mark at 12.
        if (!marks.empty() && marks.back().above == above && tip.x() - marks.back().tip.x() < spacing)
            marks.back().tip = tip;
        else
            marks.push_back(Mark{tip, above});
    };

    // The index in in.points where the current run starts, advanced by each run's length.
    std::size_t first = 0;
    for (int length : in.runs) {
        const std::size_t end = first + static_cast<std::size_t>(length);
        const std::size_t runStart = out.points.size();
        Side stretch = Side::Inside;
        for (std::size_t i = first; i < end; ++i) {
            const QPointF& point = in.points[i];
            if (i > first)
                AppendCrossings(in.points[i - 1], point, top, bottom, out.points);
            out.points.emplace_back(point.x(), std::clamp(point.y(), top, bottom));
            const Side side = SideOf(point.y(), top, bottom);
            // The stretch changed side, so the previous point was its last beyond that edge.
            if (stretch != Side::Inside && side != stretch)
                addMark(in.points[i - 1], stretch == Side::Above);
            stretch = side;
        }
        if (stretch != Side::Inside)
            addMark(in.points[end - 1], stretch == Side::Above);
        // The output run's length includes the inserted crossings.
        out.runs.push_back(static_cast<int>(out.points.size() - runStart));
        first = end;
    }
}

} // namespace quorvel
