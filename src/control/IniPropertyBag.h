#pragma once

#include "control/PropertyBag.h"

#include <QSettings>

namespace quorvel {

// A property bag on an INI file: the keys live in the section [GraphOCX], each value in its stored
// text form (colours as upper-case hexadecimal, switches as "1"/"0", numbers as decimal text).
class IniPropertyBag : public PropertyBag {
public:
    static constexpr const char* kSection = "GraphOCX";

    explicit IniPropertyBag(const QString& path);

    QVariant ReadProperty(const QString& key, const QVariant& defaultValue) override;
    void WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue) override;
    // Writes pending changes to the file; false when the file could not be written.
    bool Flush();

private:
    QSettings settings_;
};

} // namespace quorvel
