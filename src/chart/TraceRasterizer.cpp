#include "chart/TraceRasterizer.h"

#include <algorithm>
#include <cmath>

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

} // namespace

TraceRasterizer::TraceRasterizer(std::uint8_t* bits, std::ptrdiff_t stride, QRect clip)
    : bits_(bits), stride_(stride), clip_(clip)
{
    SetColour(colour_);
}

void TraceRasterizer::SetColour(QRgb premultiplied)
{
    colour_ = premultiplied;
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
    const QPointF cap(dx / length * half, dy / length * half);
    Sweep(a - cap, b + cap, width, std::fabs(dy) > std::fabs(dx));
}

void TraceRasterizer::Column(int x, double top, double bottom, double width)
{
    if (x < clip_.left() || x > clip_.right() || !std::isfinite(top) || !std::isfinite(bottom) || !(width > 0.0))
        return;
    if (top > bottom)
        std::swap(top, bottom);
    top = std::max(top - width / 2.0, clip_.top() - 1.0);
    bottom = std::min(bottom + width / 2.0, clip_.bottom() + 2.0);
    const int first = std::max(FloorInt(top), clip_.top());
    const int last = std::min(FloorInt(bottom), clip_.bottom());
    if (last < first)
        return;
    std::uint8_t* at = bits_ + static_cast<std::ptrdiff_t>(first) * stride_ + static_cast<std::ptrdiff_t>(x) * 4;
    auto blend = [this](std::uint8_t* p, double across) {
        const auto alpha = static_cast<std::uint32_t>(std::clamp(across * 255.0 + 0.5, 0.0, 255.0));
        auto* pixel = reinterpret_cast<std::uint32_t*>(p);
        const std::uint32_t source = sources_[alpha];
        *pixel = source + ByteMul(*pixel, 255u - qAlpha(source));
    };
    touched_ += static_cast<std::size_t>(last - first + 1);
    if (first == last) {
        blend(at, std::min<double>(first + 1, bottom) - std::max<double>(first, top));
        return;
    }
    // The end pixels are cut by the span's ends; those between are covered whole, and a dense band is
    // mostly such pixels, so they are plain stores when the colour is opaque.
    blend(at, first + 1 - std::max<double>(first, top));
    at += stride_;
    const std::uint32_t whole = sources_[255];
    if (qAlpha(colour_) == 255) {
        for (int y = first + 1; y < last; ++y, at += stride_)
            *reinterpret_cast<std::uint32_t*>(at) = whole;
    } else {
        for (int y = first + 1; y < last; ++y, at += stride_) {
            auto* pixel = reinterpret_cast<std::uint32_t*>(at);
            *pixel = whole + ByteMul(*pixel, 255u - qAlpha(whole));
        }
    }
    blend(at, std::min<double>(last + 1, bottom) - last);
}

void TraceRasterizer::Sweep(QPointF a, QPointF b, double width, bool steep)
{
    // Work as if the line were shallow: u along the major axis, v along the minor one.
    double u0 = steep ? a.y() : a.x(), v0 = steep ? a.x() : a.y();
    double u1 = steep ? b.y() : b.x(), v1 = steep ? b.x() : b.y();
    if (u0 > u1) {
        std::swap(u0, u1);
        std::swap(v0, v1);
    }
    const double slope = (v1 - v0) / (u1 - u0);
    const double half = width * std::sqrt(1.0 + slope * slope) / 2.0;  // thickness across v
    const int uClipLow = steep ? clip_.top() : clip_.left();
    const int uClipHigh = steep ? clip_.bottom() : clip_.right();
    const int vClipLow = steep ? clip_.left() : clip_.top();
    const int vClipHigh = steep ? clip_.right() : clip_.bottom();
    // The loops stay inside the clip, so a value plotted far off-scale costs nothing.
    // (Clamped before converting, so a coordinate far off-scale cannot overflow.)
    const int uFirst = std::max(FloorInt(std::max<double>(u0, uClipLow - 1)), uClipLow);
    const int uLast = std::min(FloorInt(std::min<double>(u1, uClipHigh + 1)), uClipHigh);
    // One step along v is one pixel across a row (steep) or one row down (shallow).
    const std::ptrdiff_t vStep = steep ? static_cast<std::ptrdiff_t>(sizeof(std::uint32_t)) : stride_;
    const std::ptrdiff_t uStep = steep ? stride_ : static_cast<std::ptrdiff_t>(sizeof(std::uint32_t));
    // A segment clear of the clip's sides along v needs no clamping row by row (the common case).
    const double vLow = std::min(v0, v1) - half;
    const double vHigh = std::max(v0, v1) + half;
    const bool clear = vLow >= vClipLow && vHigh < vClipHigh + 1;
    const std::uint32_t* sources = sources_.data();
    // One column of a segment clear of the clip: the run [low, high] across it, `scale` = 255 x the
    // share of the column the line spans. Pixel k covers [k, k + 1): the first and last are cut by the
    // edges, any between are covered whole.
    auto clearRun = [&](std::uint8_t* row, double low, double high, float scale) {
        const int first = FloorInt(low);
        const int count = FloorInt(high) - first + 1;
        const float lowF = static_cast<float>(low - first);
        const float highF = static_cast<float>(high - first);
        std::uint8_t* at = row + static_cast<std::ptrdiff_t>(first) * vStep;
        auto blend = [&](std::uint8_t* p, float across) {
            const std::uint32_t source = sources[std::min(static_cast<int>(across * scale + 0.5f), 255)];
            auto* pixel = reinterpret_cast<std::uint32_t*>(p);
            *pixel = source + ByteMul(*pixel, 255u - (source >> 24));
        };
        if (count == 1) {
            blend(at, highF - lowF);
        } else {
            blend(at, 1.0f - lowF);
            for (int k = 1; k < count - 1; ++k)
                blend(at + k * vStep, 1.0f);
            blend(at + (count - 1) * vStep, highF - static_cast<float>(count - 1));
        }
        touched_ += static_cast<std::size_t>(count);
    };
    // The columns at the ends, which the line (with its square caps) crosses only in part.
    auto partial = [&](int u) {
        const double s0 = std::max<double>(u, u0);
        const double s1 = std::min<double>(u + 1, u1);
        const double along = s1 - s0;
        if (along <= 0.0)
            return;
        const double centre = v0 + slope * ((s0 + s1) / 2.0 - u0);
        const auto scale = static_cast<float>(along * 255.0);
        if (clear)
            clearRun(bits_ + static_cast<std::ptrdiff_t>(u) * uStep, centre - half, centre + half, scale);
        else
            Run(u, centre - half, centre + half, scale, vClipLow, vClipHigh, uStep, vStep);
    };
    // Columns the line crosses whole: their centre moves by the slope from one to the next, so the
    // run's edges are stepped instead of computed.
    const int wholeFirst = std::max(uFirst, static_cast<int>(std::ceil(std::max<double>(u0, uClipLow - 1))));
    const int wholeLast = std::min(uLast, FloorInt(std::min<double>(u1, uClipHigh + 1)) - 1);
    if (wholeFirst > wholeLast) {
        for (int u = uFirst; u <= uLast; ++u)
            partial(u);
        return;
    }
    for (int u = uFirst; u < wholeFirst; ++u)
        partial(u);
    double low = v0 + slope * (wholeFirst + 0.5 - u0) - half;
    double high = low + 2.0 * half;
    if (!clear) {
        for (int u = wholeFirst; u <= wholeLast; ++u, low += slope, high += slope)
            Run(u, low, high, 255.0f, vClipLow, vClipHigh, uStep, vStep);
    } else {
        std::uint8_t* row = bits_ + static_cast<std::ptrdiff_t>(wholeFirst) * uStep;
        for (int u = wholeFirst; u <= wholeLast; ++u, low += slope, high += slope, row += uStep)
            clearRun(row, low, high, 255.0f);
    }
    for (int u = std::max(wholeLast + 1, uFirst); u <= uLast; ++u)
        partial(u);
}

void TraceRasterizer::Run(int u, double low, double high, float scale, int vClipLow, int vClipHigh,
                          std::ptrdiff_t uStep, std::ptrdiff_t vStep)
{
    const int vFirst = std::max(FloorInt(std::max<double>(low, vClipLow - 1)), vClipLow);
    const int vLast = std::min(FloorInt(std::min<double>(high, vClipHigh + 1)), vClipHigh);
    if (vFirst > vLast)
        return;
    std::uint8_t* at = bits_ + static_cast<std::ptrdiff_t>(u) * uStep + static_cast<std::ptrdiff_t>(vFirst) * vStep;
    const float lowF = static_cast<float>(low - vFirst);  // edges relative to the first pixel
    const float highF = static_cast<float>(high - vFirst);
    const int count = vLast - vFirst + 1;
    for (int k = 0; k < count; ++k, at += vStep) {
        const float across = std::min(static_cast<float>(k + 1), highF) - std::max(static_cast<float>(k), lowF);
        const int alpha = std::min(static_cast<int>(std::max(across, 0.0f) * scale + 0.5f), 255);
        auto* pixel = reinterpret_cast<std::uint32_t*>(at);
        const std::uint32_t source = sources_[static_cast<std::size_t>(alpha)];
        *pixel = source + ByteMul(*pixel, 255u - (source >> 24));
    }
    touched_ += static_cast<std::size_t>(count);
}

} // namespace quorvel
