#pragma once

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

    // Pixels written since construction (for tests and measurements).
    std::size_t Touched() const { return touched_; }

private:
    void Sweep(QPointF a, QPointF b, double width, bool steep);
    void Blend(int x, int y, double coverage);
    // One column (u) of a line, the line covering [low, high] across it (v), `scale` = 255 x the share
    // of the column it spans; clipped along v.
    void Run(int u, double low, double high, float scale, int vClipLow, int vClipHigh, std::ptrdiff_t uStep,
             std::ptrdiff_t vStep);

    std::uint8_t* bits_;
    std::ptrdiff_t stride_;
    QRect clip_;
    // The colour at each coverage, made once per colour: a pixel's blend is then a look-up and one
    // multiply.
    static constexpr std::uint32_t kCoverageLevels = 256;
    QRgb colour_ = 0xff000000u;
    std::array<std::uint32_t, kCoverageLevels> sources_{};
    std::size_t touched_ = 0;
};

} // namespace quorvel
