#pragma once

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

class QFileInfo;
class QPluginLoader;

namespace quorvel {

class PhdComponentPlugin;

// The historian plugins of one components folder, loaded when the folder is read: which ProgIDs they
// serve, and which library files were passed over and why, so that a ProgID nothing serves can be
// reported with what was found instead. Only files named as shared libraries are looked at. The
// libraries are never unloaded; the loaders live as long as this object, which the registry keeps.
class ComponentFolder {
public:
    struct Skipped {
        QString file;   // the file name, without the folder
        QString reason; // short, for a status line: "not a Qt plugin"
    };

    // A ProgID and the plugin serving it, the ProgID spelled as the plugin gives it.
    struct Server {
        QString progId;
        PhdComponentPlugin* plugin = nullptr;
    };

    // Reads `path` now; a folder that does not exist holds nothing.
    explicit ComponentFolder(const QString& path);
    ~ComponentFolder();
    ComponentFolder(const ComponentFolder&) = delete;
    ComponentFolder& operator=(const ComponentFolder&) = delete;

    const QString& Path() const { return path_; }
    bool Exists() const { return exists_; }
    // What serves `progId` (blanks around it and letter case ignored); a Server without a plugin when
    // no plugin here does. When two plugins offer a ProgID, the file first by name serves it.
    Server Find(const QString& progId) const;
    QStringList ProgIds() const;
    const std::vector<Skipped>& SkippedFiles() const { return skipped_; }

    // Where was looked and what was passed over, in a few words for an error's text:
    // "looked in /opt/q/components; skipped junk.so: not a Qt plugin".
    QString Account() const;

private:
    void Load(const QFileInfo& file);
    void Skip(const QFileInfo& file, const QString& reason);

    QString path_;
    bool exists_ = false;
    std::vector<std::unique_ptr<QPluginLoader>> loaders_;
    std::vector<Server> servers_;
    std::vector<Skipped> skipped_;
};

} // namespace quorvel
