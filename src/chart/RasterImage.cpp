/*
 * Checks the engine, device, pixel format and painter state in turn, returning null at the first
 * that rules out writing pixels directly.
 */
#include "chart/RasterImage.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>

namespace quorvel {

QImage* RasterImage::Of(QPainter& painter)
{
    QPaintEngine* engine = painter.paintEngine();
    if (!engine || engine->type() != QPaintEngine::Raster)
        return nullptr;
    QPaintDevice* device = engine->paintDevice();
    if (!device || device->devType() != QInternal::Image)
        return nullptr;
    auto* image = static_cast<QImage*>(device);
    if (image->format() != QImage::Format_ARGB32_Premultiplied && image->format() != QImage::Format_RGB32)
        return nullptr;
    // Lower opacity or another composition mode needs blending that a direct write does not do.
    if (painter.opacity() < 1.0 || painter.compositionMode() != QPainter::CompositionMode_SourceOver)
        return nullptr;
    return image;
}

} // namespace quorvel
