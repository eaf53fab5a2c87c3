#pragma once

#include "chart/TraceDecimator.h"

#include <QPointF>
#include <vector>

namespace quorvel {

// Where a trace goes beyond its value axis. Rather than leave the plot with no trace of where it went,
// the line is held at the plot's edge (it runs along the edge where the value is beyond, and meets the
// edge where it really crosses it), and each stretch beyond the edge gets a mark pointing the way the
// value went. Pure mapping on the pixel polylines the decimator made; painting is ChartPainter's.
class RangeHold {
public:
    // A point this far (pixels) past an edge is beyond it; a value on the axis limit is not.
    static constexpr double kTolerance = 0.01;

    struct Mark {
        QPointF tip;  // on the edge, where the stretch beyond it ends (its latest point)
        bool above = true;
    };

    // The cheap check every frame makes: whether any point lies above `top` or below `bottom`.
    static bool AnyBeyond(const TracePolylines& lines, double top, double bottom);

    // `out` = `in` with every y kept within [top, bottom] and the edge crossings inserted, runs kept.
    // `marks` gets one mark per stretch of points beyond one edge, at the x of its last point held within
    // [left + inset, right - inset] so the whole mark shows; a stretch ending left of the plot gets none.
    // A mark closer than `spacing` to the previous one on the same edge replaces it, so a value hovering
    // at the limit leaves one mark at its latest excursion rather than a row of them.
    static void Hold(const TracePolylines& in, double top, double bottom, double left, double right, double inset,
                     double spacing, TracePolylines& out, std::vector<Mark>& marks);
};

} // namespace quorvel
