#pragma once

#include <QString>
#include <QVariant>

namespace quorvel {

// Where the container keeps a control's persisted properties between sessions.
class PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // The stored value, or `defaultValue` when the key is absent.
    virtual QVariant ReadProperty(const QString& key, const QVariant& defaultValue) = 0;
    // A value equal to its default need not be stored.
    virtual void WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue) = 0;
};

} // namespace quorvel
