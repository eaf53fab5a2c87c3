#include "control/IniPropertyBag.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace quorvel {

namespace {
// A property file is a page of text; anything far larger is not one, and reading it whole would only
// tie up memory.
constexpr qint64 kMaxFileBytes = 1 << 20;
} // namespace

IniPropertyBag::IniPropertyBag(const QString& path) : path_(path) {}

IniPropertyBag::LoadResult IniPropertyBag::Load()
{
    file_ = IniFile();
    error_.clear();
    const QFileInfo info(path_);
    if (!info.exists() && !info.isSymLink())
        return LoadResult::Missing;
    if (info.isDir()) {
        error_ = QStringLiteral("is a folder");
        return LoadResult::Unreadable;
    }
    // A device or a pipe is no settings file: /dev/zero would never end.
    if (!info.isFile()) {
        error_ = QStringLiteral("is not a regular file");
        return LoadResult::Unreadable;
    }
    if (info.size() > kMaxFileBytes) {
        error_ = QStringLiteral("is larger than %1 bytes").arg(kMaxFileBytes);
        return LoadResult::Unreadable;
    }
    QFile in(path_);
    if (!in.open(QIODevice::ReadOnly)) {
        error_ = in.errorString();
        return LoadResult::Unreadable;
    }
    const QByteArray text = in.readAll();
    if (in.error() != QFileDevice::NoError) {
        error_ = in.errorString();
        return LoadResult::Unreadable;
    }
    file_ = IniFile::Parse(text);
    return LoadResult::Loaded;
}

bool IniPropertyBag::Save()
{
    error_.clear();
    const QFileInfo info(path_);
    if (info.isDir()) {
        error_ = QStringLiteral("is a folder");
        return false;
    }
    // Saving renames a new file over the old one, which would put a file in the place of a device.
    if (info.exists() && !info.isFile()) {
        error_ = QStringLiteral("is not a regular file");
        return false;
    }
    QSaveFile out(path_);
    if (!out.open(QIODevice::WriteOnly)) {
        error_ = out.errorString();
        return false;
    }
    const QByteArray text = file_.ToText();
    if (out.write(text) != text.size()) {
        error_ = out.errorString();
        out.cancelWriting();
        return false;
    }
    if (!out.commit()) {
        error_ = out.errorString();
        return false;
    }
    return true;
}

QVariant IniPropertyBag::ReadProperty(const QString& key, const QVariant& defaultValue)
{
    const std::optional<QString> value = file_.Value(QString::fromLatin1(kSection), key);
    return value ? QVariant(*value) : defaultValue;
}

void IniPropertyBag::WriteProperty(const QString& key, const QVariant& value, const QVariant&)
{
    // Stored as text so the file reads the same whatever wrote it.
    file_.SetValue(QString::fromLatin1(kSection), key, value.toString());
}

} // namespace quorvel
