#include "chart/TraceRasterizer.h"

#include "chart/SpanCoverage.h"
#include "chart/WideBlend.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include <emmintrin.h>

namespace quorvel {

namespace {

// Each of the four bytes of x times a/255, rounded: two bytes at a time in one multiply.
inline std::uint32_t ByteMul(std::uint32_t x, std::uint32_t a)
{
    std::uint32_t t = (x & 0xff00ffu) * a;
    t = (t + ((t >> 8) & 0xff00ffu) + 0x800080u) >> 8;
    t &= 0xff00ffu;
    x = ((x >> 8) & 0xff00ffu) * a;
    x = x + ((x >> 8) & 0xff00ffu) + 0x800080u;
    x &= 0xff00ff00u;
    return x | t;
}

// floor() for pixel coordinates, inline: without SSE4.1 the library call costs more than a pixel.
inline int FloorInt(double v)
{
    const int i = static_cast<int>(v);
    return i - (v < i);
}

constexpr double kFixedOne = SpanCoverage::kFixedOne;
constexpr int kSubBits = SpanCoverage::kSubBits;
constexpr int kSubPixels = SpanCoverage::kSubPixels;
constexpr int kWhole = SpanCoverage::kWhole;
constexpr int kOpaque = SpanCoverage::kOpaque;
// Four columns of a shallow line are blended together up to this thickness (1/256 pixel), which keeps
// their coverages within 16-bit lanes; a steep line's row four pixels at once up to the thickness that
// spans at most four.
constexpr int kFourThickest = 16 * kSubPixels;
constexpr int kFourThickestSteep = 3 * kSubPixels + 1;
// The thickest line drawn (1/256 pixel), far beyond any trace, so that its spans stay within ints.
constexpr double kThickest = 1 << 20;
// How far inside the clip a line must stay to be drawn without clamping.
constexpr double kClearMargin = 1.0 / 64.0;

// floor(v) in fixed point, inline (see FloorInt); clamped, so that a line far off-scale converts safely
// (it then lies wholly outside any clip).
constexpr double kFixedFar = 1073741824.0;
inline std::int64_t Fixed(double v)
{
    const double scaled = std::clamp(v, -kFixedFar, kFixedFar) * kFixedOne;
    const auto i = static_cast<std::int64_t>(scaled);
    return i - (scaled < static_cast<double>(i));
}

// SpanCoverage::Alpha() of four pixels in 16-bit lanes, each repeated over its pixel's four channels: the cover of
// [low, high] over [k, k + 256) for each lane's k (all in 1/256 pixel), weighted by the lane's scale.
inline __m128i Alphas(__m128i k, __m128i low, __m128i high, __m128i scale)
{
    const __m128i cover = _mm_max_epi16(
        _mm_sub_epi16(_mm_min_epi16(_mm_add_epi16(k, _mm_set1_epi16(kSubPixels)), high), _mm_max_epi16(k, low)),
        _mm_setzero_si128());
    const __m128i weighted = _mm_mullo_epi16(_mm_min_epi16(cover, _mm_set1_epi16(kOpaque)), scale);
    return _mm_srli_epi16(_mm_add_epi16(weighted, _mm_set1_epi16(kSubPixels / 2)), kSubBits);
}

// The lanes of pixels 0, 1 and of pixels 2, 3 for values given per pixel.
inline __m128i PairLanes(int p0, int p1)
{
    return _mm_setr_epi16(static_cast<short>(p0), static_cast<short>(p0), static_cast<short>(p0),
                          static_cast<short>(p0), static_cast<short>(p1), static_cast<short>(p1),
                          static_cast<short>(p1), static_cast<short>(p1));
}

} // namespace

TraceRasterizer::TraceRasterizer(std::uint8_t* bits, std::ptrdiff_t stride, QRect clip)
    : bits_(bits), stride_(stride), clip_(clip), wide_(WideBlend::Available())
{
    SetColour(colour_);
}

void TraceRasterizer::SetWide(bool on) { wide_ = on && WideBlend::Available(); }

void TraceRasterizer::SetColour(QRgb premultiplied)
{
    colour_ = premultiplied;
    opaque_ = OpaqueBlend(premultiplied);
    isOpaque_ = qAlpha(premultiplied) == 255;
    for (std::uint32_t a = 0; a < kCoverageLevels; ++a)
        sources_[a] = ByteMul(premultiplied, a);
}

inline void TraceRasterizer::Blend(int x, int y, double coverage)
{
    if (x < clip_.left() || x > clip_.right() || y < clip_.top() || y > clip_.bottom())
        return;
    const auto a = static_cast<std::uint32_t>(std::min(coverage, 1.0) * 255.0 + 0.5);
    if (a == 0)
        return;
    auto* pixel = reinterpret_cast<std::uint32_t*>(bits_ + y * stride_) + x;
    const std::uint32_t source = sources_[a];
    *pixel = source + ByteMul(*pixel, 255u - qAlpha(source));
    ++touched_;
}


void TraceRasterizer::Line(QPointF a, QPointF b, double width)
{
    if (!(width > 0.0) || !std::isfinite(a.x()) || !std::isfinite(a.y()) || !std::isfinite(b.x()) ||
        !std::isfinite(b.y()))
        return;
    const double half = width / 2.0;
    const double dx = b.x() - a.x();
    const double dy = b.y() - a.y();
    const double length = std::sqrt(dx * dx + dy * dy);
    if (length < 1e-9) {
        // A dot: a square of the width, each pixel covered by its overlap with the square.
        const double left = a.x() - half, right = a.x() + half, top = a.y() - half, bottom = a.y() + half;
        // A dot far off-scale is outside the clip; testing first keeps the conversions below in range.
        if (right < clip_.left() || left > clip_.right() + 1 || bottom < clip_.top() || top > clip_.bottom() + 1)
            return;
        for (int y = FloorInt(top); y <= FloorInt(bottom); ++y) {
            const double cy = std::min<double>(y + 1, bottom) - std::max<double>(y, top);
            for (int x = FloorInt(left); x <= FloorInt(right); ++x)
                Blend(x, y, cy * (std::min<double>(x + 1, right) - std::max<double>(x, left)));
        }
        return;
    }
    const double toCap = half / length;
    const QPointF cap(dx * toCap, dy * toCap);
    const bool steep = std::fabs(dy) > std::fabs(dx);
    // The line's length over its extent along the major axis: how much wider it is across the minor
    // axis than its width (the square root of 1 + slope squared, without taking one).
    Sweep(a - cap, b + cap, width * length / (steep ? std::fabs(dy) : std::fabs(dx)), steep);
}

bool TraceRasterizer::PlanColumn(int x, double top, double bottom, double width, ColumnPlan& plan) const
{
    if (x < clip_.left() || x > clip_.right() || !std::isfinite(top) || !std::isfinite(bottom) || !(width > 0.0))
        return false;
    if (top > bottom)
        std::swap(top, bottom);
    top = std::max(top - width / 2.0, clip_.top() - 1.0);
    bottom = std::min(bottom + width / 2.0, clip_.bottom() + 2.0);
    plan.first = std::max(FloorInt(top), clip_.top());
    plan.last = std::min(FloorInt(bottom), clip_.bottom());
    if (plan.last < plan.first)
        return false;
    auto alpha = [](double across) { return static_cast<std::uint32_t>(std::clamp(across * 255.0 + 0.5, 0.0, 255.0)); };
    // The end pixels are cut by the span's ends; those between are covered whole.
    if (plan.first == plan.last) {
        plan.firstAlpha = alpha(std::min<double>(plan.first + 1, bottom) - std::max<double>(plan.first, top));
    } else {
        plan.firstAlpha = alpha(plan.first + 1 - std::max<double>(plan.first, top));
        plan.lastAlpha = alpha(std::min<double>(plan.last + 1, bottom) - plan.last);
    }
    return true;
}

void TraceRasterizer::ColumnEnds(int x, const ColumnPlan& plan)
{
    auto blend = [this, x](int y, std::uint32_t alpha) {
        auto* pixel = reinterpret_cast<std::uint32_t*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_) + x;
        const std::uint32_t source = sources_[alpha];
        *pixel = source + ByteMul(*pixel, 255u - qAlpha(source));
    };
    blend(plan.first, plan.firstAlpha);
    if (plan.last != plan.first)
        blend(plan.last, plan.lastAlpha);
}

void TraceRasterizer::Column(int x, double top, double bottom, double width)
{
    ColumnPlan plan;
    if (!PlanColumn(x, top, bottom, width, plan))
        return;
    touched_ += static_cast<std::size_t>(plan.last - plan.first + 1);
    ColumnEnds(x, plan);
    // Those between the ends are covered whole, and a dense band is mostly such pixels, so they are
    // plain stores when the colour is opaque.
    std::uint8_t* at = bits_ + static_cast<std::ptrdiff_t>(plan.first + 1) * stride_ + static_cast<std::ptrdiff_t>(x) * 4;
    const std::uint32_t whole = sources_[255];
    if (isOpaque_) {
        for (int y = plan.first + 1; y < plan.last; ++y, at += stride_)
            *reinterpret_cast<std::uint32_t*>(at) = whole;
    } else {
        for (int y = plan.first + 1; y < plan.last; ++y, at += stride_) {
            auto* pixel = reinterpret_cast<std::uint32_t*>(at);
            *pixel = whole + ByteMul(*pixel, 255u - qAlpha(whole));
        }
    }
}

void TraceRasterizer::Columns(int x, const double* tops, const double* bottoms, int count, double width)
{
    count = std::min(count, kColumnsMost);
    if (!isOpaque_) {
        for (int i = 0; i < count; ++i)
            Column(x + i, tops[i], bottoms[i], width);
        return;
    }
    // The ends pixel by pixel; the pixels between, row by row across the columns, four at a time:
    // neighbouring pixels of a row share a cache line, where a column takes a line a row (and the rows
    // of an image whose width is a power of two crowd into a few cache sets, so a column's lines are
    // gone again by the next column).
    constexpr int kNone = std::numeric_limits<int>::max();
    std::array<int, kColumnsMost> after{}, before{};  // the middle rows: after < y < before
    int top = kNone, bottom = std::numeric_limits<int>::min();
    for (int i = 0; i < count; ++i) {
        const auto k = static_cast<std::size_t>(i);
        ColumnPlan plan;
        after[k] = kNone;
        before[k] = std::numeric_limits<int>::min();
        if (!PlanColumn(x + i, tops[i], bottoms[i], width, plan))
            continue;
        touched_ += static_cast<std::size_t>(plan.last - plan.first + 1);
        ColumnEnds(x + i, plan);
        if (plan.last - plan.first < 2)
            continue;
        after[k] = plan.first;
        before[k] = plan.last;
        top = std::min(top, plan.first + 1);
        bottom = std::max(bottom, plan.last - 1);
    }
    if (wide_) {
        if (top <= bottom)
            WideBlend::ColumnMiddles(bits_ + static_cast<std::ptrdiff_t>(top) * stride_ + static_cast<std::ptrdiff_t>(x) * 4,
                                     stride_, top, bottom, count, after.data(), before.data(), sources_[255]);
        return;
    }
    const int fours = count / 4;
    const __m128i whole = _mm_set1_epi32(static_cast<int>(sources_[255]));
    for (int y = top; y <= bottom; ++y) {
        auto* row = reinterpret_cast<std::uint32_t*>(bits_ + static_cast<std::ptrdiff_t>(y) * stride_) + x;
        const __m128i yv = _mm_set1_epi32(y);
        for (int g = 0; g < fours; ++g) {
            const auto k = static_cast<std::size_t>(4 * g);
            const __m128i inside =
                _mm_and_si128(_mm_cmpgt_epi32(yv, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&after[k]))),
                              _mm_cmplt_epi32(yv, _mm_loadu_si128(reinterpret_cast<const __m128i*>(&before[k]))));
            if (_mm_movemask_epi8(inside) == 0)
                continue;
            auto* at = reinterpret_cast<__m128i*>(row + 4 * g);
            const __m128i pixels = _mm_loadu_si128(at);
            _mm_storeu_si128(at, _mm_or_si128(_mm_and_si128(inside, whole), _mm_andnot_si128(inside, pixels)));
        }
        for (int i = 4 * fours; i < count; ++i)
            if (y > after[static_cast<std::size_t>(i)] && y < before[static_cast<std::size_t>(i)])
                row[i] = sources_[255];
    }
}

void TraceRasterizer::Sweep(QPointF a, QPointF b, double across, bool steep)
{
    // Work as if the line were shallow: u along the major axis, v along the minor one.
    double u0 = steep ? a.y() : a.x(), v0 = steep ? a.x() : a.y();
    double u1 = steep ? b.y() : b.x(), v1 = steep ? b.x() : b.y();
    if (u0 > u1) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const double slope = (v1 - v0) / (u1 - u0);
    const double half = across / 2.0;
    const int uClipLow = steep ? clip_.top() : clip_.left();
    const int uClipHigh = steep ? clip_.bottom() : clip_.right();
    const int vClipLow = steep ? clip_.left() : clip_.top();
    const int vClipHigh = steep ? clip_.right() : clip_.bottom();
    // Wholly before or past the clip along u: nothing, and nothing far off-scale converted.
    if (u1 < uClipLow - 1 || u0 > uClipHigh + 1)
        return;
    // The loops stay inside the clip, so a value plotted far off-scale costs nothing.
    // (Clamped before converting, so a coordinate far off-scale cannot overflow.)
    const int uFirst = std::max(FloorInt(std::max<double>(u0, uClipLow - 1)), uClipLow);
    const int uLast = std::min(FloorInt(std::min<double>(u1, uClipHigh + 1)), uClipHigh);
    if (uFirst > uLast)
        return;
    // Where the line lies across the columns that may be drawn: wholly off the clip there, nothing of it
    // shows.
    const double vAtFirst = v0 + slope * (std::max<double>(uFirst, u0) - u0);
    const double vAtLast = v0 + slope * (std::min<double>(uLast + 1.0, u1) - u0);
    const double vLow = std::min(vAtFirst, vAtLast) - half;
    const double vHigh = std::max(vAtFirst, vAtLast) + half;
    if (!(vHigh >= vClipLow && vLow < vClipHigh + 1.0))
        return;
    // A segment clear of the clip's sides along v needs no clamping span by span (the common case); the
    // margin covers the rounding of the spans' positions. Judged on its ends, which are exact, so that
    // a line far off-scale is never taken for clear.
    const bool clear = std::min(v0, v1) - half >= vClipLow + kClearMargin &&
                       std::max(v0, v1) + half < vClipHigh + 1.0 - kClearMargin;
    // One step along v is one pixel across a row (steep) or one row down (shallow).
    const std::ptrdiff_t vStep = steep ? static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)) : stride_;
    const std::ptrdiff_t uStep = steep ? stride_ : static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
    const int thickness = static_cast<int>(std::min(2.0 * half * kSubPixels, kThickest) + 0.5);
    // The line's low edge, extended to column 0, and its step a column, in fixed point: a whole
    // column's span is origin + u x step whichever columns the clip lets through (a band's), so banded
    // drawing gives the same pixels as drawing whole.
    const std::int64_t origin = Fixed(v0 + slope * (0.5 - u0) - half);
    const std::int64_t step = Fixed(slope + 0.5 / kFixedOne);
    const int wholeFirst = std::max(uFirst, -FloorInt(-std::max<double>(u0, uClipLow - 1)));
    const int wholeLast = std::min(uLast, FloorInt(std::min<double>(u1, uClipHigh + 1)) - 1);
    // Column u's span: its low edge and its weight, whole, or the share of a column at the ends that the
    // line (with its square caps) crosses only in part, 0 for none.
    auto column = [&](int u, std::int64_t& low) {
        if (u >= wholeFirst && u <= wholeLast) {
            low = origin + u * step;
            return kWhole;
        }
        const double s0 = std::max<double>(u, u0);
        const double s1 = std::min<double>(u + 1, u1);
        const double along = s1 - s0;
        if (!(along > 0.0))
            return 0;
        low = Fixed(v0 + slope * ((s0 + s1) / 2.0 - u0) - half);
        return static_cast<int>(along * kWhole + 0.5);
    };
    // A steep line's span lies along a row, neighbouring pixels in memory: four at once where they lie
    // inside the clip.
    const bool steepFour = steep && clear && isOpaque_ && thickness <= kFourThickestSteep;
    const int fourLast = vClipHigh - 3;
    auto span = [&](int u) {
        std::int64_t low = 0;
        const int scale = column(u, low);
        if (scale == 0)
            return;
        Span s{SpanCoverage::Pixel(low), SpanCoverage::Within(low), 0, scale};
        s.high = s.low + thickness;
        const int count = ((s.high - 1) >> kSubBits) + 1;
        std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(u) * uStep;
        if (steepFour && s.first <= fourLast)
            SpanFour(row, s);
        else if (clear)
            SpanPixels(row, vStep, s, 0, count - 1);
        else
            SpanPixels(row, vStep, s, std::max(0, vClipLow - s.first), std::min(count - 1, vClipHigh - s.first));
    };
    int u = uFirst;
    if (clear && isOpaque_ && !steep && thickness <= kFourThickest) {
        // A shallow line's spans run down the columns; four neighbouring columns, ends included, are
        // blended a row at a time, four pixels at once (a column past the line's end left as it is).
        for (; u <= uLast && u + 3 <= uClipHigh; u += 4) {
            std::int64_t lows[4] = {};
            int scales[4] = {};
            for (int j = 0; j < 4; ++j)
                if (u + j <= uLast)
                    scales[j] = column(u + j, lows[j]);
            ColumnsFour(bits_ + static_cast<std::ptrdiff_t>(u) * uStep, lows, scales, thickness);
        }
    } else if (steepFour && wholeFirst <= wholeLast) {
        for (; u < wholeFirst; ++u)
            span(u);
        // A span's pixel moves one way along the rows, so the ends tell whether every span's four
        // pixels lie inside the clip.
        const std::int64_t low = origin + u * step;
        const int rows = wholeLast - u + 1;
        if (wide_ && std::max(SpanCoverage::Pixel(low), SpanCoverage::Pixel(low + (rows - 1) * step)) <= fourLast)
            touched_ += WideBlend::SteepRows(bits_ + static_cast<std::ptrdiff_t>(u) * stride_, stride_, rows, low, step,
                                             thickness, colour_);
        else
            SteepRows(u, wholeLast, low, step, thickness, fourLast);
        u = wholeLast + 1;
    }
    for (; u <= uLast; ++u)
        span(u);
}

void TraceRasterizer::SteepRows(int u, int last, std::int64_t low, std::int64_t step, int thickness, int fourLast)
{
    const __m128i thick = _mm_set1_epi16(static_cast<short>(thickness));
    const __m128i kFirst = PairLanes(0, kSubPixels), kSecond = PairLanes(2 * kSubPixels, 3 * kSubPixels);
    const __m128i kFirstEnd = PairLanes(kSubPixels, 2 * kSubPixels);
    const __m128i kSecondEnd = PairLanes(3 * kSubPixels, 4 * kSubPixels);
    const __m128i zero = _mm_setzero_si128();
    const __m128i opaque = _mm_set1_epi16(kOpaque);
    std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(u) * stride_;
    std::size_t touched = 0;
    for (; u <= last; ++u, low += step, row += stride_) {
        const int first = SpanCoverage::Pixel(low);
        const int frac = SpanCoverage::Within(low);
        if (first > fourLast) {
            SpanPixels(row, static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)), Span{first, frac, frac + thickness, kWhole}, 0,
                       ((frac + thickness - 1) >> kSubBits));
            continue;
        }
        const __m128i lowV = _mm_set1_epi16(static_cast<short>(frac));
        const __m128i highV = _mm_add_epi16(lowV, thick);
        // Alphas() of whole columns, with the lanes' ends made once.
        const __m128i first2 = _mm_min_epi16(
            _mm_max_epi16(_mm_sub_epi16(_mm_min_epi16(kFirstEnd, highV), _mm_max_epi16(kFirst, lowV)), zero), opaque);
        const __m128i second2 = _mm_min_epi16(
            _mm_max_epi16(_mm_sub_epi16(_mm_min_epi16(kSecondEnd, highV), _mm_max_epi16(kSecond, lowV)), zero), opaque);
        opaque_.Four(row + static_cast<std::ptrdiff_t>(first) * 4, first2, second2);
        touched += static_cast<std::size_t>(((frac + thickness - 1) >> kSubBits) + 1);
    }
    touched_ += touched;
}

void TraceRasterizer::SpanPixels(std::uint8_t* row, std::ptrdiff_t vStep, const Span& span, int lowest, int highest)
{
    if (lowest > highest)
        return;
    std::uint8_t* at = row + static_cast<std::ptrdiff_t>(span.first + lowest) * vStep;
    for (int k = lowest; k <= highest; ++k, at += vStep) {
        const auto alpha = static_cast<std::uint32_t>(
            SpanCoverage::Alpha(SpanCoverage::Cover(k, span.low, span.high), span.scale));
        auto* pixel = reinterpret_cast<std::uint32_t*>(at);
        if (isOpaque_) {
            *pixel = opaque_.Pixel(*pixel, alpha);
        } else {
            const std::uint32_t source = sources_[alpha];
            *pixel = source + ByteMul(*pixel, 255u - (source >> 24));
        }
    }
    touched_ += static_cast<std::size_t>(highest - lowest + 1);
}

void TraceRasterizer::SpanFour(std::uint8_t* row, const Span& span)
{
    const __m128i low = _mm_set1_epi16(static_cast<short>(span.low));
    const __m128i high = _mm_set1_epi16(static_cast<short>(span.high));
    const __m128i scale = _mm_set1_epi16(static_cast<short>(span.scale));
    opaque_.Four(row + static_cast<std::ptrdiff_t>(span.first) * 4,
                 Alphas(PairLanes(0, kSubPixels), low, high, scale),
                 Alphas(PairLanes(2 * kSubPixels, 3 * kSubPixels), low, high, scale));
    touched_ += static_cast<std::size_t>(((span.high - 1) >> kSubBits) + 1);
}

void TraceRasterizer::ColumnsFour(std::uint8_t* column, const std::int64_t (&lows)[4], const int (&scales)[4],
                                  int thickness)
{
    // Spans measured from the top row any of the four reaches, in 1/256 pixel; a column without one
    // covers nothing.
    int first[4], low[4], high[4];
    int top = std::numeric_limits<int>::max();
    for (int j = 0; j < 4; ++j) {
        first[j] = SpanCoverage::Pixel(lows[j]);
        low[j] = SpanCoverage::Within(lows[j]);
        if (scales[j] > 0)
            top = std::min(top, first[j]);
    }
    if (top == std::numeric_limits<int>::max())
        return;
    int bottom = 0;
    for (int j = 0; j < 4; ++j) {
        if (scales[j] > 0) {
            low[j] += (first[j] - top) << kSubBits;
            high[j] = low[j] + thickness;
            bottom = std::max(bottom, high[j]);
            touched_ += static_cast<std::size_t>(((high[j] - 1) >> kSubBits) - (low[j] >> kSubBits) + 1);
        } else {
            low[j] = high[j] = 0;
        }
    }
    const int rows = ((bottom - 1) >> kSubBits) + 1;
    const __m128i lowFirst = PairLanes(low[0], low[1]), lowSecond = PairLanes(low[2], low[3]);
    const __m128i highFirst = PairLanes(high[0], high[1]), highSecond = PairLanes(high[2], high[3]);
    const __m128i scaleFirst = PairLanes(scales[0], scales[1]), scaleSecond = PairLanes(scales[2], scales[3]);
    std::uint8_t* at = column + static_cast<std::ptrdiff_t>(top) * stride_;
    if (wide_) {
        WideBlend::Columns(at, stride_, rows, low, high, scales, colour_);
        return;
    }
    __m128i k = _mm_setzero_si128();
    for (int r = 0; r < rows; ++r, at += stride_, k = _mm_add_epi16(k, _mm_set1_epi16(kSubPixels)))
        opaque_.Four(at, Alphas(k, lowFirst, highFirst, scaleFirst), Alphas(k, lowSecond, highSecond, scaleSecond));
}

} // namespace quorvel
