#pragma once

#include <QString>

namespace quorvel {

class GraphOCX;

// The container's INI property file: the control's persisted keys read into it and written back.
class PropertyFile {
public:
    // Reads `file` into the control. A missing file leaves the control's defaults (and is created when
    // written). False, with `error`, when the file cannot be read at all. A file the control stopped
    // reading in part is read as far as it goes, and `keptBecause` says where it stopped: written back,
    // it would get defaults for every key after that one, so it is to be kept as it is.
    static bool Read(GraphOCX& control, const QString& file, QString& error, QString& keptBecause);
    // Writes the control's keys into `file`, keeping the lines the control does not own as they are now.
    static bool Write(GraphOCX& control, const QString& file, QString& error);
};

} // namespace quorvel
