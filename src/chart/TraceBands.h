#pragma once

#include "chart/TraceRasterizer.h"

#include <QPointF>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorvel {

// The marks of several traces in device pixels, drawn band by band: what lies under the traces is laid
// into a band of rows (the caller's `under`), then every trace's marks that reach the band are drawn
// into it, before the next band is begun. A steep line moves one image row at each step, so drawn over
// a whole frame laid beforehand nearly every pixel costs a cache line fetched from the shared cache; a
// band stays in the core's own cache from being laid until its traces are drawn.
//
// Each pixel belongs to one band and gets its marks in the order they were added.
class TraceBands {
public:
    // 128 rows of a 1280-pixel image are 640 KB: a band fits in a core's own cache.
    static constexpr int kBandRows = 128;

    // Room for this many marks, so a frame's marks are stored without regrowing.
    void Reserve(std::size_t marks) { marks_.reserve(marks); }
    void Clear();
    // The marks added next belong to a trace of this premultiplied colour, drawn over those before.
    void BeginTrace(QRgb premultiplied);
    // As TraceRasterizer::Line and TraceRasterizer::Column.
    void AddLine(QPointF a, QPointF b, double width);
    void AddColumn(int x, double top, double bottom, double width);

    // Draws the traces into the pixels (as TraceRasterizer's constructor takes them) within `clip`, in
    // bands of `bandRows` rows from the clip's top; `under` is called with each band's first and last row
    // before its marks are drawn.
    void Draw(std::uint8_t* bits, std::ptrdiff_t stride, QRect clip, int bandRows,
              const std::function<void(int first, int last)>& under) const;

private:
    struct Mark {
        QPointF a;  // a line's ends, or a column's x (a.x) and its top and bottom (a.y, b.y)
        QPointF b;
        double width;
        double low;  // the rows the mark can touch, for picking a band's marks
        double high;
        bool column;
    };
    // Neighbouring dense columns gathered to be drawn together.
    struct ColumnRun {
        int x = 0;
        int count = 0;
        double width = 0.0;
        std::array<double, TraceRasterizer::kColumnsMost> tops{};
        std::array<double, TraceRasterizer::kColumnsMost> bottoms{};
    };
    struct Trace {
        QRgb colour;
        std::size_t first;  // its marks: marks_[first, end)
        std::size_t end;
    };

    void Add(const Mark& mark);

    std::vector<Mark> marks_;
    std::vector<Trace> traces_;
};

} // namespace quorvel
