#pragma once

#include "control/IniFile.h"
#include "control/PropertyBag.h"

#include <QString>

namespace quorvel {

// A property bag on an INI file: the keys live in the section [GraphOCX], each value in its stored
// text form (colours as upper-case hexadecimal, switches as "1"/"0", numbers as decimal text). How
// values are read and lines kept is IniFile's; this class reads and writes the file.
class IniPropertyBag : public PropertyBag {
public:
    static constexpr const char* kSection = "GraphOCX";

    enum class LoadResult {
        Loaded,     // the file was read
        Missing,    // no file by that name: the bag is empty, and Save creates the file
        Unreadable, // a folder, or a file that could not be opened or read: ErrorString() says why
    };

    explicit IniPropertyBag(const QString& path);

    // Reads the file into the bag. Until it is called the bag is empty.
    LoadResult Load();
    // Writes the bag's text to the file in one step: either the whole new file is in place, or the
    // old one is untouched. False with ErrorString() when it could not be written.
    bool Save();
    QString ErrorString() const { return error_; }
    const QString& Path() const { return path_; }

    QVariant ReadProperty(const QString& key, const QVariant& defaultValue) override;
    void WriteProperty(const QString& key, const QVariant& value, const QVariant& defaultValue) override;

private:
    QString path_;
    IniFile file_;
    QString error_;
};

} // namespace quorvel
