#pragma once

#include "chart/ChartPainter.h"
#include "chart/RangeHold.h"

#include <QColor>
#include <QRect>
#include <cstddef>
#include <vector>

class QPainter;

namespace quorvel {

// The traces of one frame as the plot shows them when values go beyond the axes (RangeHold): the held
// copies of the traces that need one, and the marks to draw over them. A frame with nothing beyond
// costs one pass over each trace's drawn points and draws the decimated polylines unchanged.
class RangeMarkLayer {
public:
    // Pixels between two marks of one trace on one edge before the later replaces the earlier.
    static constexpr double kMarkSpacing = 3.0 * ChartPainter::kRangeMarkHalfWidth;

    void SetShown(bool shown) { shown_ = shown; }
    bool Shown() const { return shown_; }

    // Starts a frame of `traces` traces; forgets the last frame's marks.
    void Begin(std::size_t traces);
    // The polylines to draw for `trace`: `lines` itself when hidden or nothing is beyond the plot's rows,
    // else a held copy that lasts until the next Begin. Records the trace's marks in `colour`.
    const TracePolylines& Lines(std::size_t trace, const TracePolylines& lines, const QRect& plot,
                                const QColor& colour);
    const std::vector<RangeMarkScene>& Marks() const { return scenes_; }
    void Paint(QPainter& painter) const;

private:
    bool shown_ = false;
    std::vector<TracePolylines> held_;
    std::vector<RangeHold::Mark> marks_;
    std::vector<RangeMarkScene> scenes_;
};

} // namespace quorvel
