#pragma once

class QImage;
class QPainter;

namespace quorvel {

// The image under a painter when its pixels may be written directly: the raster engine painting a
// 32-bit premultiplied (or opaque) image at full opacity, drawing over what is there. Null for anything
// else (a printer, a picture, another format, a blend the painter would have to do itself).
class RasterImage {
public:
    static QImage* Of(QPainter& painter);
};

} // namespace quorvel
