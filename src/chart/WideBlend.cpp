/*
 * Blends the trace rasteriser's spans four pixels at a time in AVX2 registers, with one 16-bit
 * lane for each channel of each pixel. PixelLanes and Colour16 spread per-pixel values and the
 * colour across those lanes, and BlendFour does the shared load, blend and store. SteepRows and
 * Columns turn subpixel spans into lane alphas before blending, and ColumnMiddles writes the
 * colour directly under a per-column mask. The target attribute means these bodies may only run
 * where Available reports true.
 */
#include "chart/WideBlend.h"

#include "chart/SpanCoverage.h"

#include <immintrin.h>

namespace quorvel {

namespace {

using C = SpanCoverage;

// Each lane's value repeated over the four channels of its pixel.
__attribute__((target("avx2"))) inline __m256i PixelLanes(int p0, int p1, int p2, int p3)
{
    const auto s = [](int v) { return static_cast<short>(v); };
    return _mm256_setr_epi16(s(p0), s(p0), s(p0), s(p0), s(p1), s(p1), s(p1), s(p1), s(p2), s(p2), s(p2), s(p2), s(p3),
                             s(p3), s(p3), s(p3));
}

// Four pixels at `at` blended with the colour (16-bit channels) at their alphas: (colour x alpha +
// pixel x (255 - alpha)) / 255, rounded once, as OpaqueBlend.
__attribute__((target("avx2"))) inline void BlendFour(std::uint8_t* at, __m256i colour, __m256i alpha)
{
    // Sixteen bytes, that is four 4-byte pixels, are widened to one 16-bit lane per channel so the
    // products below have room.
    const __m256i pixels = _mm256_cvtepu8_epi16(_mm_loadu_si128(reinterpret_cast<const __m128i*>(at)));
    const __m256i rest = _mm256_sub_epi16(_mm256_set1_epi16(255), alpha);
    __m256i t = _mm256_add_epi16(_mm256_mullo_epi16(colour, alpha), _mm256_mullo_epi16(pixels, rest));
    // Adding 0x80 and then taking (t + (t >> 8)) >> 8 divides by 255 with rounding. The largest t,
    // 255 x 255 + 128 = 65153, still fits an unsigned 16-bit lane, which is why the shifts are
    // logical.
    t = _mm256_add_epi16(t, _mm256_set1_epi16(0x80));
    t = _mm256_srli_epi16(_mm256_add_epi16(t, _mm256_srli_epi16(t, 8)), 8);
    // Every lane is at most 255 here, so the saturating pack only narrows. The low half holds
    // pixels 0 and 1 and the high half pixels 2 and 3, so memory order is kept.
    _mm_storeu_si128(reinterpret_cast<__m128i*>(at),
                     _mm_packus_epi16(_mm256_castsi256_si128(t), _mm256_extracti128_si256(t, 1)));
}

__attribute__((target("avx2"))) inline __m256i Colour16(QRgb colour)
{
    // The 32-bit colour is repeated four times and then widened, which lines its channels up in
    // the same byte order as the loaded pixels.
    return _mm256_cvtepu8_epi16(_mm_set1_epi32(static_cast<int>(colour)));
}

} // namespace

bool WideBlend::Available()
{
    // The function-local static makes the processor query run only on the first call.
    static const bool available = __builtin_cpu_supports("avx2");
    return available;
}

__attribute__((target("avx2"))) std::size_t WideBlend::SteepRows(std::uint8_t* row, std::ptrdiff_t stride, int rows,
                                                                 std::int64_t low, std::int64_t step, int thickness,
                                                                 QRgb colour)
{
    const __m256i colour16 = Colour16(colour);
    const __m256i thick = _mm256_set1_epi16(static_cast<short>(thickness));
    // Each pixel's first subpixel relative to the edge's pixel; kEnd is one pixel further on, so
    // lane j covers [k, kEnd).
    const __m256i k = PixelLanes(0, C::kSubPixels, 2 * C::kSubPixels, 3 * C::kSubPixels);
    const __m256i kEnd = _mm256_add_epi16(k, _mm256_set1_epi16(C::kSubPixels));
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi16(C::kOpaque);
    std::size_t touched = 0;
    for (int r = 0; r < rows; ++r, low += step, row += stride) {
        const int within = C::Within(low);
        const __m256i lowV = _mm256_set1_epi16(static_cast<short>(within));
        const __m256i highV = _mm256_add_epi16(lowV, thick);
        // Whole rows: the alpha is the cover, 256 held at 255.
        const __m256i alpha = _mm256_min_epi16(
            _mm256_max_epi16(_mm256_sub_epi16(_mm256_min_epi16(kEnd, highV), _mm256_max_epi16(k, lowV)), zero), opaque);
        BlendFour(row + static_cast<std::ptrdiff_t>(C::Pixel(low)) * 4, colour16, alpha);
        // Counts the pixels from the edge's pixel to the one holding the span's last subpixel.
        // With 256 subpixels a pixel, within 200 and thickness 100 give (299 >> 8) + 1 = 2.
        touched += static_cast<std::size_t>(((within + thickness - 1) >> C::kSubBits) + 1);
    }
    return touched;
}

__attribute__((target("avx2"))) void WideBlend::Columns(std::uint8_t* at, std::ptrdiff_t stride, int rows,
                                                        const int (&low)[4], const int (&high)[4], const int (&scale)[4],
                                                        QRgb colour)
{
    const __m256i colour16 = Colour16(colour);
    const __m256i lowV = PixelLanes(low[0], low[1], low[2], low[3]);
    const __m256i highV = PixelLanes(high[0], high[1], high[2], high[3]);
    const __m256i scaleV = PixelLanes(scale[0], scale[1], scale[2], scale[3]);
    const __m256i zero = _mm256_setzero_si256();
    const __m256i opaque = _mm256_set1_epi16(C::kOpaque);
    const __m256i half = _mm256_set1_epi16(C::kSubPixels / 2);
    const __m256i pixel = _mm256_set1_epi16(C::kSubPixels);
    __m256i k = zero;
    // k is the current row's top in subpixels from the first row, the same origin as low and high.
    // Each pass moves it down one pixel.
    for (int r = 0; r < rows; ++r, at += stride, k = _mm256_add_epi16(k, pixel)) {
        const __m256i cover = _mm256_max_epi16(
            _mm256_sub_epi16(_mm256_min_epi16(_mm256_add_epi16(k, pixel), highV), _mm256_max_epi16(k, lowV)), zero);
        // The cover is capped at kOpaque, weighted by the column's scale and shifted down by
        // kSubBits, with half added first so the result rounds.
        const __m256i alpha = _mm256_srli_epi16(
            _mm256_add_epi16(_mm256_mullo_epi16(_mm256_min_epi16(cover, opaque), scaleV), half), C::kSubBits);
        BlendFour(at, colour16, alpha);
    }
}

__attribute__((target("avx2"))) void WideBlend::ColumnMiddles(std::uint8_t* at, std::ptrdiff_t stride, int top,
                                                              int bottom, int count, const int* after, const int* before,
                                                              QRgb colour)
{
    constexpr int kLanes = 8;
    // Whole groups of eight columns go through the vector loop and the scalar loop takes the rest.
    // For example, a count of 19 gives two groups and three tail columns.
    const int eights = count / kLanes;
    const __m256i whole = _mm256_set1_epi32(static_cast<int>(colour));
    for (int y = top; y <= bottom; ++y, at += stride) {
        auto* row = reinterpret_cast<std::uint32_t*>(at);
        const __m256i yv = _mm256_set1_epi32(y);
        for (int g = 0; g < eights; ++g) {
            // The lanes are all ones where after < y < before. Both bounds are strict, as in the
            // tail loop.
            const __m256i inside = _mm256_and_si256(
                _mm256_cmpgt_epi32(yv, _mm256_loadu_si256(reinterpret_cast<const __m256i*>(after + kLanes * g))),
                _mm256_cmpgt_epi32(_mm256_loadu_si256(reinterpret_cast<const __m256i*>(before + kLanes * g)), yv));
            // The masked store writes only the lanes inside their span, so every other pixel in
            // the group is left as it was.
            _mm256_maskstore_epi32(reinterpret_cast<int*>(row + kLanes * g), inside, whole);
        }
        for (int i = kLanes * eights; i < count; ++i)
            if (y > after[i] && y < before[i])
                row[i] = colour;
    }
}

} // namespace quorvel
