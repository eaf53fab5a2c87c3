#pragma once

#include <algorithm>
#include <cstdint>

namespace quorvel {

// How the trace rasteriser measures a line across a pixel column: positions in fixed point, and a
// span's cover of each pixel in 1/256 pixel, weighted by the share of the column the line crosses. Every
// path that draws a span (pixel by pixel, four pixels in 128-bit or in 256-bit vectors) works from these,
// so they give the same bytes.
struct SpanCoverage {
    // Positions: 24 fractional bits keep a line's spans within a thousandth of a pixel over thousands
    // of columns; the pixel is a shift, and so is the cover within it.
    static constexpr int kFixedBits = 24;
    static constexpr double kFixedOne = 16777216.0;
    static constexpr int kSubBits = 8;
    static constexpr int kSubPixels = 1 << kSubBits;
    static constexpr int kWhole = kSubPixels;  // the weight of a column the line crosses whole
    static constexpr int kOpaque = 255;

    static int Pixel(std::int64_t position) { return static_cast<int>(position >> kFixedBits); }
    // The position within its pixel, in 1/256 pixel.
    static int Within(std::int64_t position)
    {
        return static_cast<int>((position >> (kFixedBits - kSubBits)) & (kSubPixels - 1));
    }
    // A pixel's alpha from its cover (0..256) in a column the line crosses by `scale` / 256: a whole
    // column gives the cover itself, 256 held at 255.
    static int Alpha(int cover, int scale) { return (std::min(cover, kOpaque) * scale + kSubPixels / 2) >> kSubBits; }
    // The cover of pixel k of a span [low, high] measured from pixel 0 (1/256 pixel).
    static int Cover(int k, int low, int high)
    {
        return std::clamp(std::min((k + 1) << kSubBits, high) - std::max(k << kSubBits, low), 0, kSubPixels);
    }
};

} // namespace quorvel
