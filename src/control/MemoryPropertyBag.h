#pragma once

#include "control/PropertyBag.h"

#include <QMap>

namespace quorvel {

// A property bag held in memory, as a container that stores its forms in a document would keep it.
class MemoryPropertyBag : public PropertyBag {
public:
    QVariant ReadProperty(const QString& key, const QVariant& defaultValue) override
    {
        return values_.value(key, defaultValue);
    }
    void WriteProperty(const QString& key, const QVariant& value, const QVariant&) override
    {
        // Defaults are written too, so a saved bag shows every key the control keeps.
        values_.insert(key, value);
    }

    void Set(const QString& key, const QVariant& value) { values_.insert(key, value); }
    bool Contains(const QString& key) const { return values_.contains(key); }
    QVariant Value(const QString& key) const { return values_.value(key); }
    const QMap<QString, QVariant>& Values() const { return values_; }

private:
    QMap<QString, QVariant> values_;
};

} // namespace quorvel
