#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>
#include <optional>
#include <vector>

namespace quorvel {

// The text of an INI file, kept line by line so that saving changes nothing but the values it is told
// to set. Property files are edited by hand for years next to other programs' sections, so:
//  - a value is the text after the first '=' of its line, with the blanks (spaces, tabs) around it
//    removed; commas, semicolons, '=' and a lone quote are part of the value. An empty value is a
//    value (the key is present and holds "").
//  - the one exception is a value wrapped whole in double quotes: the quoted form, which older
//    versions wrote for text with commas, semicolons or blanks at its ends. The quotes are removed and
//    backslash escapes inside (\" \\ \n \r \t \0 \xHHHH) decoded; any other backslash stays as text.
//  - section and key names match in any letter case; the first line holding a key counts, later
//    repeats of it are kept but not read. Two sections of the same name read as one.
//  - a line whose first non-blank character is ';' or '#' is a comment; a semicolon later in a line
//    is text.
//  - lines that are not set are written back byte for byte (line endings, a byte-order mark, bytes
//    that are not UTF-8 included).
class IniFile {
public:
    // Any bytes give a file: a line that is neither a section, a comment nor a key is kept as text.
    static IniFile Parse(const QByteArray& text);

    // The value of `key` in `section`, or nothing when the key is absent.
    std::optional<QString> Value(QStringView section, QStringView key) const;

    // Replaces the value of the key's first line in place, keeping the user's spelling of the key and
    // the line untouched when it already holds this value; a missing key is added at the end of the
    // section, a missing section at the end of the file.
    void SetValue(const QString& section, const QString& key, const QString& value);

    QByteArray ToText() const;

    // A value as a line stores it: plain when the plain text reads back unchanged, else quoted.
    static QByteArray EncodeValue(const QString& value);
    // The value a line's text after '=' holds.
    static QString DecodeValue(QByteArrayView raw);

private:
    enum class Kind { Other, Section, Entry };
    struct Line {
        QByteArray text; // without its line ending
        QByteArray eol;  // "\n", "\r\n" or "" for a last line without one
        Kind kind = Kind::Other;
        QString name;        // the section's name, or the entry's key
        qsizetype valueAt = 0; // entries: where the value's text starts (after '=' and blanks)
        qsizetype sectionLine = -1; // entries: the index of the section header above, -1 before any
    };

    static Line ParseLine(QByteArray text, QByteArray eol, qsizetype sectionLine);
    bool InSection(const Line& line, QStringView section) const;
    qsizetype FindEntry(QStringView section, QStringView key) const;
    void AddEntry(const QString& section, const QString& key, const QString& value);
    void InsertLine(qsizetype at, const QByteArray& text);
    void Reindex();

    std::vector<Line> lines_;
    bool byteOrderMark_ = false;
    QByteArray newline_ = "\n"; // what added lines end with: the file's own first line ending
};

} // namespace quorvel
