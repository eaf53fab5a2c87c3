#include "control/IniPropertyBag.h"

namespace quorvel {

IniPropertyBag::IniPropertyBag(const QString& path) : settings_(path, QSettings::IniFormat) {}

QVariant IniPropertyBag::ReadProperty(const QString& key, const QVariant& defaultValue)
{
    const QString fullKey = QString::fromLatin1(kSection) + u'/' + key;
    if (!settings_.contains(fullKey))
        return defaultValue;
    return settings_.value(fullKey);
}

void IniPropertyBag::WriteProperty(const QString& key, const QVariant& value, const QVariant&)
{
    // Stored as text so the file reads the same whatever wrote it.
    settings_.setValue(QString::fromLatin1(kSection) + u'/' + key, value.toString());
}

bool IniPropertyBag::Flush()
{
    settings_.sync();
    return settings_.status() == QSettings::NoError;
}

} // namespace quorvel
