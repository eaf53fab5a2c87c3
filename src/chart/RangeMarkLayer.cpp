/*
 * Runs once per frame. Begin drops the last frame's marks, then Lines, called per trace, either
 * passes the polylines through or returns a held copy and queues its marks. Paint draws the queued
 * marks.
 */
#include "chart/RangeMarkLayer.h"

namespace quorvel {

void RangeMarkLayer::Begin(std::size_t traces)
{
    scenes_.clear();
    // The held copies only grow, reusing their buffers across frames; none are made while hidden.
    if (shown_ && held_.size() < traces)
        held_.resize(traces);
}

const TracePolylines& RangeMarkLayer::Lines(std::size_t trace, const TracePolylines& lines, const QRect& plot,
                                            const QColor& colour)
{
    const double top = plot.top();
    const double bottom = plot.bottom();
    // A trace index past the held copies also gets its lines unchanged.
    if (!shown_ || trace >= held_.size() || !RangeHold::AnyBeyond(lines, top, bottom))
        return lines;
    marks_.clear();
    RangeHold::Hold(lines, top, bottom, plot.left(), plot.right(), ChartPainter::kRangeMarkHalfWidth, kMarkSpacing,
                    held_[trace], marks_);
    for (const RangeHold::Mark& mark : marks_)
        scenes_.push_back(RangeMarkScene{mark.tip, mark.above, colour});
    return held_[trace];
}

void RangeMarkLayer::Paint(QPainter& painter) const { ChartPainter::PaintRangeMarks(painter, scenes_); }

} // namespace quorvel
