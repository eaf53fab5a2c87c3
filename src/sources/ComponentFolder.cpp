#include "sources/ComponentFolder.h"

#include "common/AutomationError.h"
#include "sources/PhdComponentPlugin.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonObject>
#include <QLibrary>
#include <QPluginLoader>

#include <exception>

namespace quorvel {

namespace {

bool SameProgId(const QString& a, const QString& b)
{
    return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0;
}

// Qt says "Cannot load library <path>: (<path>: <what the system says>)"; the folder and the file are
// named beside the reason already, so only what the system says is kept.
QString LoadFailure(const QString& errorString, const QString& path)
{
    QString text = errorString;
    const qsizetype open = text.indexOf(u'(');
    if (open >= 0 && text.endsWith(u')'))
        text = text.mid(open + 1, text.size() - open - 2);
    text.remove(path + QStringLiteral(": "));
    return text.trimmed();
}

} // namespace

ComponentFolder::ComponentFolder(const QString& path) : path_(path)
{
    const QDir dir(path);
    exists_ = !path.isEmpty() && dir.exists();
    if (!exists_)
        return;
    // In name order, so that which of two plugins serves a ProgID does not depend on the file system.
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Name);
    for (const QFileInfo& file : files) {
        if (QLibrary::isLibrary(file.fileName()))
            Load(file);
    }
}

ComponentFolder::~ComponentFolder() = default;

void ComponentFolder::Load(const QFileInfo& file)
{
    auto loader = std::make_unique<QPluginLoader>(file.absoluteFilePath());
    // The metadata is read from the file without loading it, so a plugin of another kind or another
    // version of the interface runs no code here.
    const QJsonObject metaData = loader->metaData();
    if (metaData.isEmpty())
        return Skip(file, QStringLiteral("not a Qt plugin"));
    const QString iid = metaData.value(QStringLiteral("IID")).toString();
    if (iid != QLatin1String(kPhdComponentPluginIid))
        return Skip(file, QStringLiteral("built for %1").arg(iid.isEmpty() ? QStringLiteral("no interface") : iid));

    QObject* root = loader->instance();
    if (!root) {
        const QString why = LoadFailure(loader->errorString(), file.absoluteFilePath());
        return Skip(file, QStringLiteral("failed to load: %1").arg(why));
    }
    auto* plugin = qobject_cast<PhdComponentPlugin*>(root);
    if (!plugin)
        return Skip(file, QStringLiteral("does not offer the historian interface"));

    QStringList offered;
    try {
        offered = plugin->ProgIds();
    } catch (const std::exception& e) {
        return Skip(file, QStringLiteral("failed to name its ProgIDs: %1").arg(AutomationError::DescriptionOf(e)));
    }
    offered.removeIf([](const QString& progId) { return progId.trimmed().isEmpty(); });
    if (offered.isEmpty())
        return Skip(file, QStringLiteral("serves no ProgID"));
    bool serves = false;
    for (const QString& progId : offered) {
        if (Find(progId).plugin)
            continue;
        servers_.push_back({progId.trimmed(), plugin});
        serves = true;
    }
    if (!serves)
        return Skip(file, QStringLiteral("its ProgIDs are served by a file before it"));
    loaders_.push_back(std::move(loader));
}

void ComponentFolder::Skip(const QFileInfo& file, const QString& reason)
{
    skipped_.push_back({file.fileName(), reason});
}

ComponentFolder::Server ComponentFolder::Find(const QString& progId) const
{
    for (const Server& server : servers_) {
        if (SameProgId(server.progId, progId))
            return server;
    }
    return {};
}

QStringList ComponentFolder::ProgIds() const
{
    QStringList progIds;
    for (const Server& server : servers_)
        progIds.append(server.progId);
    return progIds;
}

QString ComponentFolder::Account() const
{
    if (!exists_)
        return QStringLiteral("no components folder at %1").arg(QDir::toNativeSeparators(path_));
    QString text = QStringLiteral("looked in %1").arg(QDir::toNativeSeparators(path_));
    QStringList skipped;
    for (const Skipped& s : skipped_)
        skipped.append(QStringLiteral("%1: %2").arg(s.file, s.reason));
    if (!skipped.isEmpty())
        text += QStringLiteral("; skipped ") + skipped.join(QStringLiteral(", "));
    return text;
}

} // namespace quorvel
