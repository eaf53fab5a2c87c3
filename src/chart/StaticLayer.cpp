#include "chart/StaticLayer.h"

#include "chart/ChartLayout.h"
#include "chart/ChartModel.h"
#include "chart/ChartPainter.h"
#include "chart/ChartPalette.h"

#include <QPainter>

namespace quorvel {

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
    QPainter painter(&image_);
    ChartPainter::Frame frame;
    frame.widget = QRect(QPoint(0, 0), size);
    frame.plot = layout.Plot();
    frame.back = palette.ToQColor(model.BackColour());
    frame.plotBack = palette.ToQColor(model.PlotBackColour());
    frame.frame = palette.ToQColor(model.FrameColour());
    frame.borderStyle = model.BorderStyle();
    ChartPainter::PaintStatic(painter, frame, layout.Left(), layout.Right(), layout.Font(), dpr);
    generation_ = layout.Generation();
    return image_;
}

} // namespace quorvel
