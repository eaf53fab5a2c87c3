#pragma once

#include <QRgb>
#include <cstddef>
#include <cstdint>

namespace quorvel {

// The trace rasteriser's hot loops in 256-bit vectors (AVX2), for processors that have them: a span's
// four pixels, all their channels, in one register, with the arithmetic of the 128-bit loops
// (SpanCoverage's covers, OpaqueBlend's rounding), byte for byte.
class WideBlend {
public:
    // Whether this processor runs them (asked once).
    static bool Available();

    // `rows` rows of a steep line from `row`, `stride` bytes apart, in an opaque premultiplied colour;
    // row r's span has its low edge at low + r x step (fixed point) and `thickness` (1/256 pixel), and
    // its four pixels from the edge's pixel on lie inside the clip. Returns the pixels covered.
    static std::size_t SteepRows(std::uint8_t* row, std::ptrdiff_t stride, int rows, std::int64_t low, std::int64_t step,
                                 int thickness, QRgb colour);
    // `rows` rows from `at` (stride apart) of four neighbouring columns, column j's span [low[j], high[j]]
    // measured from the first row (1/256 pixel), weighted scale[j] / 256.
    static void Columns(std::uint8_t* at, std::ptrdiff_t stride, int rows, const int (&low)[4], const int (&high)[4],
                        const int (&scale)[4], QRgb colour);
    // Rows top..bottom from `at` (stride apart, at the first of `count` neighbouring columns): pixel i of
    // row y becomes `colour` where after[i] < y < before[i], eight columns at a time.
    static void ColumnMiddles(std::uint8_t* at, std::ptrdiff_t stride, int top, int bottom, int count, const int* after,
                              const int* before, QRgb colour);
};

} // namespace quorvel
