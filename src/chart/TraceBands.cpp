#include "chart/TraceBands.h"

#include <algorithm>

namespace quorvel {

void TraceBands::Clear()
{
    marks_.clear();
    traces_.clear();
}

void TraceBands::BeginTrace(QRgb premultiplied)
{
    traces_.push_back(Trace{premultiplied, marks_.size(), marks_.size()});
}

void TraceBands::Add(const Mark& mark)
{
    if (traces_.empty())
        BeginTrace(0xff000000u);
    marks_.push_back(mark);
    traces_.back().end = marks_.size();
}

void TraceBands::AddLine(QPointF a, QPointF b, double width)
{
    // Half the width reaches past each end (square caps) and across the line: a whole width and a pixel
    // is a safe margin.
    const double reach = width + 1.0;
    Add(Mark{a, b, width, std::min(a.y(), b.y()) - reach, std::max(a.y(), b.y()) + reach, false});
}

void TraceBands::AddColumn(int x, double top, double bottom, double width)
{
    const double reach = width + 1.0;
    Add(Mark{QPointF(x, top), QPointF(x, bottom), width, std::min(top, bottom) - reach, std::max(top, bottom) + reach,
             true});
}

void TraceBands::Draw(std::uint8_t* bits, std::ptrdiff_t stride, QRect clip, int bandRows,
                      const std::function<void(int first, int last)>& under) const
{
    if (clip.isEmpty() || bandRows < 1)
        return;
    // One rasterizer a trace: each makes its colour's blend table once, not once a band.
    std::vector<TraceRasterizer> rasterizers;
    rasterizers.reserve(traces_.size());
    for (const Trace& trace : traces_) {
        rasterizers.emplace_back(bits, stride, clip);
        rasterizers.back().SetColour(trace.colour);
    }
    for (int top = clip.top(); top <= clip.bottom(); top += bandRows) {
        const int bottom = std::min(top + bandRows - 1, clip.bottom());
        if (under)
            under(top, bottom);
        const QRect band(QPoint(clip.left(), top), QPoint(clip.right(), bottom));
        // Marks whose rows miss the band are passed over without a look at their pixels.
        const double low = top;
        const double high = bottom + 1.0;
        for (std::size_t t = 0; t < traces_.size(); ++t) {
            TraceRasterizer& rasterizer = rasterizers[t];
            rasterizer.SetClip(band);
            // Dense columns side by side are drawn together, row by row; a line between them is drawn
            // after the columns before it, so the marks keep their order.
            ColumnRun run;
            auto flush = [&] {
                if (run.count > 0)
                    rasterizer.Columns(run.x, run.tops.data(), run.bottoms.data(), run.count, run.width);
                run.count = 0;
            };
            for (std::size_t m = traces_[t].first; m < traces_[t].end; ++m) {
                const Mark& mark = marks_[m];
                if (mark.high < low || mark.low > high)
                    continue;
                if (!mark.column) {
                    flush();
                    rasterizer.Line(mark.a, mark.b, mark.width);
                    continue;
                }
                const int x = static_cast<int>(mark.a.x());
                if (run.count > 0 &&
                    (x != run.x + run.count || mark.width != run.width || run.count == TraceRasterizer::kColumnsMost))
                    flush();
                if (run.count == 0) {
                    run.x = x;
                    run.width = mark.width;
                }
                run.tops[static_cast<std::size_t>(run.count)] = mark.a.y();
                run.bottoms[static_cast<std::size_t>(run.count)] = mark.b.y();
                ++run.count;
            }
            flush();
        }
    }
}

} // namespace quorvel
