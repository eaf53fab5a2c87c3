#include "chart/StaticLayer.h"

#include "chart/ChartLayout.h"
#include "chart/ChartModel.h"
#include "chart/ChartPainter.h"
#include "chart/ChartPalette.h"
#include "chart/RasterImage.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <cwchar>

namespace quorvel {

static_assert(sizeof(wchar_t) == sizeof(QRgb), "a pixel is filled as one wide character");

const QImage& StaticLayer::Ensure(const ChartLayout& layout, const ChartModel& model, const ChartPalette& palette,
                                  QSize size, double dpr)
{
    const QSize pixels = (QSizeF(size) * dpr).toSize();
    if (generation_ == layout.Generation() && image_.size() == pixels && image_.devicePixelRatioF() == dpr)
        return image_;
    // Every pixel of the layer is painted with an opaque palette colour, so the layer is an opaque
    // image: each frame copies it rows at a time instead of blending it pixel by pixel.
    if (image_.size() != pixels)
        image_ = QImage(pixels, QImage::Format_RGB32);
    image_.setDevicePixelRatio(dpr);
    {
        QPainter painter(&image_);
        ChartPainter::Frame frame;
        frame.widget = QRect(QPoint(0, 0), size);
        frame.plot = layout.Plot();
        frame.back = palette.ToQColor(model.BackColour());
        frame.plotBack = palette.ToQColor(model.PlotBackColour());
        frame.frame = palette.ToQColor(model.FrameColour());
        frame.borderStyle = model.BorderStyle();
        ChartPainter::PaintStatic(painter, frame, layout.Left(), layout.Right(), layout.Font(), dpr);
    }
    FindPlainRows(layout.Plot(), dpr);
    generation_ = layout.Generation();
    return image_;
}

void StaticLayer::FindPlainRows(const QRect& plot, double dpr)
{
    // The device columns strictly inside the plot's frame; which of its rows are plain is read off the
    // pixels, so whatever the layer holds is laid exactly.
    const int left = static_cast<int>(std::floor(plot.left() * dpr + 1e-9)) + 1;
    const int right = static_cast<int>(std::floor(plot.right() * dpr + 1e-9)) - 1;
    inner_ = QRect(QPoint(left, 0), QPoint(right, image_.height() - 1)).intersected(image_.rect());
    const auto rows = static_cast<std::size_t>(image_.height());
    plain_.assign(rows, 0u);
    isPlain_.assign(rows, false);
    sides_.clear();
    if (inner_.isEmpty())
        return;
    const auto before = static_cast<std::size_t>(inner_.left());
    const auto after = static_cast<std::size_t>(image_.width() - inner_.right() - 1);
    sides_.reserve(rows * (before + after));
    for (int y = 0; y < image_.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image_.constScanLine(y));
        sides_.insert(sides_.end(), row, row + before);
        sides_.insert(sides_.end(), row + inner_.right() + 1, row + image_.width());
        const QRgb colour = row[inner_.left()];
        const bool plain =
            std::all_of(row + inner_.left(), row + inner_.right() + 1, [colour](QRgb p) { return p == colour; });
        isPlain_[static_cast<std::size_t>(y)] = plain;
        plain_[static_cast<std::size_t>(y)] = colour;
    }
}

void StaticLayer::Paint(QPainter& painter) const
{
    const std::optional<Target> target = Direct(painter);
    if (target)
        LayRows(*target, target->at.top(), target->at.bottom());
    else
        painter.drawImage(QPointF(0, 0), image_);
}

// Straight into the target's pixels when they are a 32-bit raster image the layer maps onto one to one
// (a whole number of device pixels from its origin, nothing clipped away): the widget rendered into an
// image, or its window's backing store. Anything else goes through the painter.
std::optional<StaticLayer::Target> StaticLayer::Direct(QPainter& painter) const
{
    if (inner_.isEmpty() || image_.isNull())
        return std::nullopt;
    QImage* target = RasterImage::Of(painter);
    if (!target || painter.hasClipping())
        return std::nullopt;
    QPaintEngine* engine = painter.paintEngine();
    const double dpr = image_.devicePixelRatioF();
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale || toDevice.m11() != dpr || toDevice.m22() != dpr)
        return std::nullopt;
    const double dx = toDevice.dx(), dy = toDevice.dy();
    if (dx != std::floor(dx) || dy != std::floor(dy))
        return std::nullopt;
    const QRect at(static_cast<int>(dx), static_cast<int>(dy), image_.width(), image_.height());
    if (!target->rect().contains(at))
        return std::nullopt;
    const QRegion system = engine->systemClip();
    if (!system.isEmpty() && !(system.rectCount() == 1 && system.boundingRect().contains(at)))
        return std::nullopt;
    // The engine already holds the image detached for painting: writing through constBits() changes
    // the very pixels it paints, without a second detach.
    return Target{const_cast<std::uint8_t*>(target->constBits()), target->bytesPerLine(), at};
}

void StaticLayer::LayRows(const Target& target, int first, int last) const
{
    first = std::max(first, target.at.top()) - target.at.top();
    last = std::min(last, target.at.bottom()) - target.at.top();
    const std::size_t before = static_cast<std::size_t>(inner_.left()) * sizeof(QRgb);
    const std::size_t after = static_cast<std::size_t>(image_.width() - inner_.right() - 1) * sizeof(QRgb);
    const std::size_t whole = static_cast<std::size_t>(image_.width()) * sizeof(QRgb);
    const std::size_t sides = (before + after) / sizeof(QRgb);
    for (int y = first; y <= last; ++y) {
        auto* to = reinterpret_cast<QRgb*>(target.bits + (target.at.top() + y) * target.stride) + target.at.left();
        if (!isPlain_[static_cast<std::size_t>(y)]) {
            std::memcpy(to, image_.constScanLine(y), whole);
            continue;
        }
        const QRgb* from = sides_.data() + static_cast<std::size_t>(y) * sides;
        std::memcpy(to, from, before);
        // The C library's wide fill writes whole cache lines at a time (as its copy does), where a
        // loop of pixel stores first reads every line it writes.
        std::wmemset(reinterpret_cast<wchar_t*>(to + inner_.left()),
                     static_cast<wchar_t>(plain_[static_cast<std::size_t>(y)]),
                     static_cast<std::size_t>(inner_.width()));
        std::memcpy(to + inner_.right() + 1, from + before / sizeof(QRgb), after);
    }
}

} // namespace quorvel
