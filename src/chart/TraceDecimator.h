#pragma once

#include "chart/ScaleMap.h"
#include "chart/TraceSummary.h"

#include <QPointF>
#include <cstddef>
#include <vector>

namespace quorvel {

// The polylines of one trace, ready to draw: points in widget pixels, cut into runs at the gaps.
struct TracePolylines {
    std::vector<QPointF> points;
    std::vector<int> runs;  // lengths of consecutive runs of `points`
    void Clear()
    {
        points.clear();
        runs.clear();
    }
};

// Turns a trace's points into what the eye needs. The data rules live here, not in the painter:
// - a NaN value, or one equal to the trace's missing mark, is no value: the line breaks there (or,
//   when the trace says so, joins the neighbours across it); a point without a finite time always
//   breaks it;
// - points outside the time range are not drawn, except the one next to the range on either side, so
//   the line runs to the plot edge instead of stopping short of it;
// - when points outnumber pixel columns, each column keeps only its first, lowest, highest and last
//   point, in their order, so a one-sample spike still shows at full height. One pass, no allocation
//   beyond the output.
class TraceDecimator {
public:
    struct Rules {
        bool missingEnabled = true;
        bool missingBreaks = true;
        double missingMark = -999999.0;
    };
    // Values this far beyond the plot (pixels) are pulled in: the raster engine's fixed-point coordinates
    // would overflow on a -999999 plotted literally, and nothing past the edge is seen anyway.
    static constexpr double kFarBeyond = 4096.0;

    // xs: each point's x in widget pixels (NaN for no time); values: the trace's values; n points.
    // [left, right] is the visible x range in pixels; y maps values to pixels; dpr gives the pixel
    // columns (device pixels) that decimation works in. xsAscend: the caller knows the xs finite and
    // ascending, which lets dense columns be found by searching instead of point by point.
    static void Decimate(const double* xs, const double* values, std::size_t n, double left, double right,
                         const ScaleMap& y, const Rules& rules, double dpr, TracePolylines& out,
                         bool xsAscend = false);

    // The points a summarized pass reads, gathered before the ordinary pass runs over them.
    struct Scratch {
        std::vector<double> xs;
        std::vector<double> values;
    };
    // The same polylines as Decimate, for a long trace whose times ascend and whose summary covers its n
    // values: only the points that decide what is drawn are read (in each pixel column and stretch
    // between gaps its first, lowest, highest and last point, the gaps themselves, and the neighbours
    // just outside the range), found by searching the times and asking the summary. The cost follows
    // the plot's width, not the point count. times: the time trace; x: times to widget pixels, ascending.
    static void DecimateSummarized(const double* times, const double* values, std::size_t n, const ScaleMap& x,
                                   const TraceSummary& summary, double left, double right, const ScaleMap& y,
                                   const Rules& rules, double dpr, TracePolylines& out, Scratch& scratch);
};

} // namespace quorvel
