#pragma once

#include <QRgb>
#include <cstdint>

#include <emmintrin.h>

namespace quorvel {

// An opaque colour laid over 32-bit premultiplied pixels at 8-bit coverages: each channel becomes
// (colour x alpha + pixel x (255 - alpha)) / 255, rounded once. One pixel at a time, or four neighbours
// of a row at once with SSE2, byte for byte alike, so that a line drawn either way (beside a clip's edge
// or away from it) gives the same picture.
class OpaqueBlend {
public:
    explicit OpaqueBlend(QRgb colour)
        : colour_(colour), colour16_(_mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(colour)), _mm_setzero_si128()))
    {
    }

    std::uint32_t Pixel(std::uint32_t pixel, std::uint32_t alpha) const
    {
        const std::uint32_t rest = 255u - alpha;
        std::uint32_t even = (colour_ & 0xff00ffu) * alpha + (pixel & 0xff00ffu) * rest + 0x800080u;
        even = ((even + ((even >> 8) & 0xff00ffu)) >> 8) & 0xff00ffu;
        std::uint32_t odd = ((colour_ >> 8) & 0xff00ffu) * alpha + ((pixel >> 8) & 0xff00ffu) * rest + 0x800080u;
        odd = (odd + ((odd >> 8) & 0xff00ffu)) & 0xff00ff00u;
        return odd | even;
    }

    // Four neighbouring pixels from `at`; the alphas in 16-bit lanes, each repeated over its pixel's four
    // channels: pixels 0 and 1 in `first`, 2 and 3 in `second`. A pixel at alpha 0 is written back as it was.
    void Four(std::uint8_t* at, __m128i first, __m128i second) const
    {
        const __m128i zero = _mm_setzero_si128();
        const __m128i pixels = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at));
        const __m128i low = Two(_mm_unpacklo_epi8(pixels, zero), first);
        const __m128i high = Two(_mm_unpackhi_epi8(pixels, zero), second);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(at), _mm_packus_epi16(low, high));
    }

private:
    __m128i Two(__m128i pixels, __m128i alpha) const
    {
        const __m128i rest = _mm_sub_epi16(_mm_set1_epi16(255), alpha);
        __m128i t = _mm_add_epi16(_mm_mullo_epi16(colour16_, alpha), _mm_mullo_epi16(pixels, rest));
        t = _mm_add_epi16(t, _mm_set1_epi16(0x80));
        return _mm_srli_epi16(_mm_add_epi16(t, _mm_srli_epi16(t, 8)), 8);
    }

    std::uint32_t colour_;
    __m128i colour16_;
};

} // namespace quorvel
