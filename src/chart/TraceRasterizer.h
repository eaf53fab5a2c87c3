#pragma once

#include "chart/OpaqueBlend.h"

#include <QPointF>
#include <QRect>
#include <QRgb>
#include <array>
#include <cstdint>

namespace quorvel {

// Antialiased lines of any width, blended straight into 32-bit premultiplied pixels (QImage formats
// ARGB32_Premultiplied and RGB32). A line is swept across its major axis one pixel column (or row) at a
// time; in each, the line covers a span of the thickness it has along the minor axis, and each pixel
// gets exactly the share of it that lies inside: a box-filtered line, as smooth as the raster engine's
// own and a fraction of its cost, which matters when a trace is a few thousand short segments.
class TraceRasterizer {
public:
    // bits: the first pixel row; stride: bytes from one row to the next; clip: pixels that may be written.
    TraceRasterizer(std::uint8_t* bits, std::ptrdiff_t stride, QRect clip);

    // A premultiplied colour (qPremultiply of the trace colour).
    void SetColour(QRgb premultiplied);
    // Pixels that may be written from now on (inside the image the bits belong to).
    void SetClip(QRect clip) { clip_ = clip; }
    // A segment from a to b in device pixels (pixel (x, y) covers [x, x+1) x [y, y+1)), `width` pixels
    // thick, with square ends reaching half the width past each point so that joined segments meet.
    // A segment of no length is a square dot of the width.
    void Line(QPointF a, QPointF b, double width);

    // One device column x from y `top` to `bottom`, reaching half `width` further at each end with
    // antialiased ends: the extent of a trace over a pixel column where its points are denser than the
    // pixels. Neighbouring columns are drawn the same way, so the band needs no side fringes.
    void Column(int x, double top, double bottom, double width);
    // Columns x .. x + count - 1 as Column draws them (count at most kColumnsMost), the same pixels:
    // neighbouring columns of a dense trace, laid row by row.
    static constexpr int kColumnsMost = 32;
    void Columns(int x, const double* tops, const double* bottoms, int count, double width);

    // Whether the hot loops may use 256-bit vectors: on where the processor has them (WideBlend), and
    // off draws the very same bytes with 128-bit ones (so each can be checked against the other).
    void SetWide(bool on);
    bool Wide() const { return wide_; }

    // Pixels written since construction (for tests and measurements).
    std::size_t Touched() const { return touched_; }

private:
    // One run across the minor axis: pixel `first` + k is covered by the part of [first + low, first +
    // high] (in 1/256 pixel) inside it, weighted by `scale` / 256 (256 for a column the line crosses
    // whole).
    struct Span {
        int first;
        int low;
        int high;
        int scale;
    };
    // A dense column's rows first..last and its end pixels' alphas (one alpha when first == last).
    struct ColumnPlan {
        int first = 0;
        int last = -1;
        std::uint32_t firstAlpha = 0;
        std::uint32_t lastAlpha = 0;
    };
    bool PlanColumn(int x, double top, double bottom, double width, ColumnPlan& plan) const;
    void ColumnEnds(int x, const ColumnPlan& plan);
    // The line a..b (caps included), `across` thick along the minor axis.
    void Sweep(QPointF a, QPointF b, double across, bool steep);
    void Blend(int x, int y, double coverage);
    // A span at `row` (the first pixel of its major column), pixels `lowest`..`highest` of it written.
    void SpanPixels(std::uint8_t* row, std::ptrdiff_t vStep, const Span& span, int lowest, int highest);
    // A span of at most four pixels along a row, all four inside the clip, with an opaque colour.
    void SpanFour(std::uint8_t* row, const Span& span);
    // Whole rows u..last of a steep line clear of the clip, with an opaque colour, its span's low edge at
    // `low` on row u moving by `step` a row (fixed point): the hot loop of a steep trace, each row's span
    // blended four pixels at once, or pixel by pixel beyond `fourLast`.
    void SteepRows(int u, int last, std::int64_t low, std::int64_t step, int thickness, int fourLast);
    // Four neighbouring columns of a shallow line clear of the clip, with an opaque colour, each with its
    // span's low edge (fixed point) and weight (0: none): each row they reach is blended four pixels at
    // once.
    void ColumnsFour(std::uint8_t* column, const std::int64_t (&lows)[4], const int (&scales)[4], int thickness);

    std::uint8_t* bits_;
    std::ptrdiff_t stride_;
    QRect clip_;
    // The colour at each coverage, made once per colour: a pixel's blend is then a look-up and one
    // multiply.
    static constexpr std::uint32_t kCoverageLevels = 256;
    QRgb colour_ = 0xff000000u;
    std::array<std::uint32_t, kCoverageLevels> sources_{};
    OpaqueBlend opaque_{0xff000000u};
    bool isOpaque_ = true;
    bool wide_;
    std::size_t touched_ = 0;
};

} // namespace quorvel
