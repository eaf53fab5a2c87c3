#pragma once

#include <QImage>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

class QPainter;

namespace quorvel {

class ChartLayout;
class ChartModel;
class ChartPalette;

// The part of a frame that the once-a-second update does not change (background, plot, value-axis
// grids, frame, value ticks and labels), painted once into an image and laid under every frame. Kept
// while the layout generation, the size and the device pixel ratio stay the same.
//
// Most of the layer is the plot's empty background. Laid into a raster image, a row whose stretch across
// the plot is one colour gets that stretch filled instead of copied, and only its ends copied: a frame
// then writes those pixels without reading the 3.6 MB layer of a 1280x720 chart through the caches the
// traces are drawn in next. Every other row, and every other target, gets the image as it is.
class StaticLayer {
public:
    const QImage& Ensure(const ChartLayout& layout, const ChartModel& model, const ChartPalette& palette, QSize size,
                         double dpr);
    // Lays the layer (as last made by Ensure) at the widget's origin.
    void Paint(QPainter& painter) const;

    // The target's pixels, when the layer can be written straight into them (see Paint).
    struct Target {
        std::uint8_t* bits = nullptr;
        std::ptrdiff_t stride = 0;
        QRect at;  // where the layer lies in the target, device pixels
    };
    std::optional<Target> Direct(QPainter& painter) const;
    // Lays the layer's rows first..last (the target's device rows, clamped to the layer) into it.
    void LayRows(const Target& target, int first, int last) const;

private:
    // Rows whose stretch across the plot (device columns inner.left()..inner.right()) is one colour.
    void FindPlainRows(const QRect& plot, double dpr);

    QImage image_;
    std::size_t generation_ = static_cast<std::size_t>(-1);
    QRect inner_;                // device pixels: the stretch of each row that may be filled
    std::vector<QRgb> plain_;    // per row: its stretch's colour
    std::vector<bool> isPlain_;  // per row: whether it is one colour
    // Per row, the pixels left and right of its stretch, one row after another: laying a frame reads
    // them in one sweep instead of a few bytes from every row of the image.
    std::vector<QRgb> sides_;
};

} // namespace quorvel
