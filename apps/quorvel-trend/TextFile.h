#pragma once

#include <QString>

namespace quorvel {

// Writes a text file (UTF-8) whole or not at all: it is written beside the target and renamed over it only
// once every byte reached the disk, so a full disk or a missing folder is reported, never half a file.
class TextFile {
public:
    // False with `error` set when the file could not be written.
    static bool Save(const QString& text, const QString& path, QString& error);
};

} // namespace quorvel
