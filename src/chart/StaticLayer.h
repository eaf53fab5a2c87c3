#pragma once

#include <QImage>
#include <QSize>
#include <cstddef>

namespace quorvel {

class ChartLayout;
class ChartModel;
class ChartPalette;

// The part of a frame that the once-a-second update does not change (background, plot, value-axis
// grids, frame, value ticks and labels), painted once into an image and blitted on every frame. Kept
// while the layout generation, the size and the device pixel ratio stay the same.
class StaticLayer {
public:
    const QImage& Ensure(const ChartLayout& layout, const ChartModel& model, const ChartPalette& palette, QSize size,
                         double dpr);

private:
    QImage image_;
    std::size_t generation_ = static_cast<std::size_t>(-1);
};

} // namespace quorvel
