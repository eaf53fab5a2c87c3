#pragma once

#include <QString>

class QImage;

namespace quorvel {

// Writes a picture as a PNG file, reporting every failure: a full disk shows only when the written
// bytes are flushed, which QImage::save does not check.
class PngFile {
public:
    // False with `error` set when the file could not be written whole.
    static bool Save(const QImage& image, const QString& path, QString& error);
};

} // namespace quorvel
