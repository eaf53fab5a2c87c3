#include "PngFile.h"

#include <QBuffer>
#include <QFile>
#include <QImage>

namespace quorvel {

bool PngFile::Save(const QImage& image, const QString& path, QString& error)
{
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "PNG")) {
        error = QStringLiteral("the picture could not be encoded");
        return false;
    }
    // A plain file, not one renamed into place: the target may be a device or a pipe.
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        error = out.errorString();
        return false;
    }
    if (out.write(png) != png.size() || !out.flush()) {
        error = out.errorString();
        return false;
    }
    out.close();
    if (out.error() != QFileDevice::NoError) {
        error = out.errorString();
        return false;
    }
    return true;
}

} // namespace quorvel
