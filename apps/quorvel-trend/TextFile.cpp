/*
 * Saves text as UTF-8 through QSaveFile: a short write or a failed commit leaves the target
 * untouched and reports the file's error string.
 */
#include "TextFile.h"

#include <QSaveFile>

namespace quorvel {

bool TextFile::Save(const QString& text, const QString& path, QString& error)
{
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        error = file.errorString();
        return false;
    }
    const QByteArray bytes = text.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.commit()) {
        error = file.errorString();
        return false;
    }
    return true;
}

} // namespace quorvel
