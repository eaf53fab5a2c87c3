#pragma once

#include "sources/HistoryDef.h"

#include <QString>
#include <vector>

namespace quorvel {

// Reads the history-window configuration file: a root element holding one element per window, each
// with the child elements Interval, Description, Type and Divisions (names case-sensitive, empty texts
// skipped, unknown names ignored). Comments, processing instructions and text between the windows make
// no entry.
class HistoryDefLoader {
public:
    // Files larger than this are not a window list; refusing them keeps a stray file from using memory.
    static constexpr qint64 kMaxFileBytes = 1024 * 1024;

    // Replaces `defs` with the windows of the file and returns true. A missing, unreadable, oversized or
    // malformed file, a document type declaration, or a root without elements leaves `defs` as it was
    // and returns false. A field that cannot be read (a Divisions text that is not a number) ends the
    // reading: `defs` then holds the windows read completely before it, and true is returned.
    // `problem`, when given, receives what went wrong (empty on a clean read).
    static bool Load(const QString& path, std::vector<HistoryDef>& defs, QString* problem = nullptr);
    // Load's reading of a file's bytes already in memory, with the same results; `name` stands for the
    // file in `problem`. The size limit is Load's; here the bytes are read whatever their size.
    static bool Read(const QByteArray& bytes, const QString& name, std::vector<HistoryDef>& defs,
                     QString* problem = nullptr);

    // Quorvel.xml beside the running program (the build places it there), or the file named by the
    // environment variable QUORVEL_CONFIG when it is set, so an installation can keep its list elsewhere.
    // Empty when no application object exists yet.
    static QString DefaultPath();
};

} // namespace quorvel
