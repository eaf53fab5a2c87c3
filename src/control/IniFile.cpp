/*
 * Parses INI text into a vector of Line records, each holding its raw bytes, its line ending and,
 * for headers and entries, a name. Value and SetValue find an entry by scanning for the first line
 * whose key and owning header match in any letter case. Each entry stores in sectionLine the index
 * of the header above it, so every insertion must be followed by Reindex to keep those indices
 * true. Values are decoded only on read and encoded only when set, and ToText rebuilds all other
 * lines from their stored bytes and endings.
 */
#include "control/IniFile.h"

#include <QStringDecoder>

namespace quorvel {

namespace {

constexpr char kByteOrderMark[] = "\xEF\xBB\xBF";
constexpr qsizetype kByteOrderMarkSize = 3;
// Decoding accepts one to four digits; encoding always writes four, padded with zeros.
constexpr int kHexEscapeDigits = 4;   // \xHHHH: one UTF-16 unit
// Any character below this forces the quoted form and is written as an escape.
constexpr char16_t kFirstPrintable = 0x20;

bool IsBlank(char c) { return c == ' ' || c == '\t'; }
bool IsBlank(QChar c) { return c == u' ' || c == u'\t'; }

// Spaces and tabs only: a value's other characters, control characters included, are its own.
QByteArrayView TrimBlanks(QByteArrayView text)
{
    // Example: "  a b\t" gives "a b"; a lone '\r' at the end is not a blank and stays.
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && IsBlank(text[begin]))
        ++begin;
    while (end > begin && IsBlank(text[end - 1]))
        --end;
    return text.sliced(begin, end - begin);
}

// At least two bytes are required, so a lone quote, or text such as "a that lacks the closing
// quote, is plain text.
bool IsQuoted(QByteArrayView text) { return text.size() >= 2 && text.front() == '"' && text.back() == '"'; }

// Returns -1 for anything that is not a hex digit, which ends an \x escape's run of digits.
int HexDigit(QChar c)
{
    constexpr int kTen = 10;
    if (c >= u'0' && c <= u'9')
        return c.unicode() - u'0';
    if (c >= u'a' && c <= u'f')
        return c.unicode() - u'a' + kTen;
    if (c >= u'A' && c <= u'F')
        return c.unicode() - u'A' + kTen;
    return -1;
}

QString Unescape(const QString& inner)
{
    QString out;
    out.reserve(inner.size());
    for (qsizetype i = 0; i < inner.size(); ++i) {
        const QChar c = inner[i];
        // A backslash as the last character has nothing after it to escape and is kept as text.
        if (c != u'\\' || i + 1 == inner.size()) {
            out += c;
            continue;
        }
        const QChar next = inner[i + 1];
        switch (next.unicode()) {
        case u'"': out += u'"'; ++i; break;
        case u'\\': out += u'\\'; ++i; break;
        case u'n': out += u'\n'; ++i; break;
        case u'r': out += u'\r'; ++i; break;
        case u't': out += u'\t'; ++i; break;
        case u'0': out += QChar(u'\0'); ++i; break;
        case u'x': {
            int code = 0;
            int digits = 0;
            // Example: "\x4g" reads the one digit 4, stops at 'g', emits one unit of value 4, and
            // the loop resumes at 'g'.
            while (digits < kHexEscapeDigits && i + 2 + digits < inner.size() &&
                   HexDigit(inner[i + 2 + digits]) >= 0) {
                code = code * 16 + HexDigit(inner[i + 2 + digits]);
                ++digits;
            }
            if (digits == 0) {
                out += c; // "\x" without digits is text
                break;
            }
            out += QChar(static_cast<char16_t>(code));
            // Leaves i on the last digit; the loop's own ++i steps past it.
            i += 1 + digits;
            break;
        }
        default:
            out += c; // an unknown escape is text, backslash included
            break;
        }
    }
    return out;
}

bool NeedsQuotes(const QString& value)
{
    // An empty value is written as nothing after '=', which DecodeValue reads back as empty.
    if (value.isEmpty())
        return false;
    // Blanks at either end would be trimmed away on reading.
    if (IsBlank(value.front()) || IsBlank(value.back()))
        return true;
    // A value such as "a" with its quotes, written plain, would read back as a, so it is written
    // as "\"a\"".
    if (value.size() >= 2 && value.front() == u'"' && value.back() == u'"')
        return true;
    // A newline or carriage return written plain would end the line, so every character below
    // U+0020 sends the value through escapes.
    for (const QChar c : value)
        if (c.unicode() < kFirstPrintable)
            return true;
    return false;
}

// A value's bytes as text. A value may begin with U+FEFF, which a plain UTF-8 decoding would drop as a
// byte-order mark: only the file's own mark is one, and it is not part of any value.
QString ValueText(QByteArrayView bytes)
{
    QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::ConvertInitialBom);
    return decoder(bytes);
}

} // namespace

QString IniFile::DecodeValue(QByteArrayView raw)
{
    // Blanks are trimmed before the quote check, so `  " a "  ` decodes to " a " with its inner
    // blanks kept.
    const QByteArrayView value = TrimBlanks(raw);
    if (!IsQuoted(value))
        return ValueText(value);
    // The quotes are stripped from the bytes before decoding; escapes are then decoded in the
    // text.
    return Unescape(ValueText(value.sliced(1, value.size() - 2)));
}

QByteArray IniFile::EncodeValue(const QString& value)
{
    if (!NeedsQuotes(value))
        return value.toUtf8();
    // Backslashes are doubled and quotes escaped so Unescape reads them back as themselves; for
    // example " x" becomes "\" x\"" on the line.
    QString quoted = QStringLiteral("\"");
    for (const QChar c : value) {
        switch (c.unicode()) {
        case u'"': quoted += QStringLiteral("\\\""); break;
        case u'\\': quoted += QStringLiteral("\\\\"); break;
        case u'\n': quoted += QStringLiteral("\\n"); break;
        case u'\r': quoted += QStringLiteral("\\r"); break;
        case u'\t': quoted += QStringLiteral("\\t"); break;
        default:
            // U+0001 becomes \x0001; \0 is never written, though the decoder accepts it.
            if (c.unicode() < kFirstPrintable)
                quoted += QStringLiteral("\\x%1").arg(c.unicode(), kHexEscapeDigits, 16, QLatin1Char('0'));
            else
                quoted += c;
        }
    }
    quoted += u'"';
    return quoted.toUtf8();
}

// Blank lines and comments stay Other; '[' followed somewhere by ']' is a section named by the
// trimmed text between them, and a line with a non-empty key before its first '=' is an entry.
IniFile::Line IniFile::ParseLine(QByteArray text, QByteArray eol, qsizetype sectionLine)
{
    Line line;
    line.text = std::move(text);
    line.eol = std::move(eol);
    line.sectionLine = sectionLine;
    const QByteArrayView trimmed = TrimBlanks(line.text);
    if (trimmed.isEmpty() || trimmed.front() == ';' || trimmed.front() == '#')
        return line;
    if (trimmed.front() == '[') {
        const qsizetype close = trimmed.indexOf(']');
        // Index 0 holds the '[', so any ']' found counts: "[]" is a section with an empty name,
        // text after ']' is ignored, and "[a=b" without ']' falls through to become an entry keyed
        // "[a".
        if (close > 0) {
            line.kind = Kind::Section;
            line.name = QString::fromUtf8(TrimBlanks(trimmed.sliced(1, close - 1)));
            return line;
        }
    }
    // Searched in the untrimmed text so that valueAt indexes line.text directly.
    const qsizetype equals = line.text.indexOf('=');
    if (equals < 0)
        return line;
    const QByteArrayView key = TrimBlanks(QByteArrayView(line.text).first(equals));
    // A line such as "=x" has no key and is kept as Other text.
    if (key.isEmpty())
        return line;
    line.kind = Kind::Entry;
    line.name = QString::fromUtf8(key);
    line.valueAt = equals + 1;
    // For "key = v" valueAt ends on v, after the '=' and the blank.
    while (line.valueAt < line.text.size() && IsBlank(line.text[line.valueAt]))
        ++line.valueAt;
    return line;
}

IniFile IniFile::Parse(const QByteArray& text)
{
    IniFile file;
    QByteArrayView rest(text);
    // Only a mark at the very start is taken off; ToText puts it back.
    if (rest.startsWith(kByteOrderMark)) {
        file.byteOrderMark_ = true;
        rest = rest.sliced(kByteOrderMarkSize);
    }
    bool newlineSeen = false;
    qsizetype section = -1;
    while (!rest.isEmpty()) {
        // Example: "a\r\nb" gives line a with eol "\r\n", then b with an empty eol; text ending in
        // '\n' adds no empty last line.
        const qsizetype end = rest.indexOf('\n');
        QByteArrayView body = end < 0 ? rest : rest.first(end);
        QByteArray eol;
        if (end >= 0) {
            eol = "\n";
            if (body.endsWith('\r')) {
                body.chop(1);
                eol = "\r\n";
            }
            // The first ending found becomes newline_; a file with none keeps the default for
            // lines added later.
            if (!newlineSeen) {
                file.newline_ = eol;
                newlineSeen = true;
            }
        }
        file.lines_.push_back(ParseLine(body.toByteArray(), eol, section));
        // Following lines record this header's index until the next header.
        if (file.lines_.back().kind == Kind::Section)
            section = static_cast<qsizetype>(file.lines_.size()) - 1;
        rest = end < 0 ? QByteArrayView() : rest.sliced(end + 1);
    }
    return file;
}

bool IniFile::InSection(const Line& line, QStringView section) const
{
    // Entries before any header (sectionLine -1) never match; with repeated section names each
    // header is compared by name, so all of them read as one.
    return line.sectionLine >= 0 &&
           lines_[static_cast<size_t>(line.sectionLine)].name.compare(section, Qt::CaseInsensitive) == 0;
}

// Scans from the top, so the first line holding the key wins and later repeats are never found.
qsizetype IniFile::FindEntry(QStringView section, QStringView key) const
{
    for (size_t i = 0; i < lines_.size(); ++i) {
        const Line& line = lines_[i];
        if (line.kind == Kind::Entry && line.name.compare(key, Qt::CaseInsensitive) == 0 && InSection(line, section))
            return static_cast<qsizetype>(i);
    }
    return -1;
}

std::optional<QString> IniFile::Value(QStringView section, QStringView key) const
{
    const qsizetype at = FindEntry(section, key);
    if (at < 0)
        return std::nullopt;
    const Line& line = lines_[static_cast<size_t>(at)];
    // Blanks after the value are trimmed by DecodeValue.
    return DecodeValue(QByteArrayView(line.text).sliced(line.valueAt));
}

void IniFile::SetValue(const QString& section, const QString& key, const QString& value)
{
    const qsizetype at = FindEntry(section, key);
    if (at < 0) {
        AddEntry(section, key, value);
        return;
    }
    Line& line = lines_[static_cast<size_t>(at)];
    // A value the line already holds is left as the user wrote it (quoting, blanks after it).
    if (DecodeValue(QByteArrayView(line.text).sliced(line.valueAt)) == value)
        return;
    // The key, the '=' and the blanks before valueAt stay as written; everything after is
    // replaced, trailing blanks included.
    line.text = line.text.left(line.valueAt) + EncodeValue(value);
}

void IniFile::AddEntry(const QString& section, const QString& key, const QString& value)
{
    const QByteArray entry = key.toUtf8() + '=' + EncodeValue(value);
    qsizetype header = -1;
    // Only the first header of that name receives new keys, even when later headers share it.
    for (size_t i = 0; i < lines_.size() && header < 0; ++i)
        if (lines_[i].kind == Kind::Section && lines_[i].name.compare(section, Qt::CaseInsensitive) == 0)
            header = static_cast<qsizetype>(i);
    const auto count = static_cast<qsizetype>(lines_.size());
    if (header < 0) {
        // A new section, set apart from whatever the file holds by one blank line.
        if (count > 0 && !TrimBlanks(lines_.back().text).isEmpty())
            InsertLine(count, QByteArray());
        InsertLine(static_cast<qsizetype>(lines_.size()), '[' + section.toUtf8() + ']');
        InsertLine(static_cast<qsizetype>(lines_.size()), entry);
        return;
    }
    // After the section's last line that is not blank, so the blank lines before the next section
    // stay where they are.
    qsizetype at = header + 1;
    // Example: header at 2, "a=1" at 3, a blank at 4 and "[Next]" at 5 leave at as 4, so the blank
    // line ends up after the new entry; comment lines count as not blank.
    for (qsizetype i = header + 1; i < count && lines_[static_cast<size_t>(i)].kind != Kind::Section; ++i)
        if (!TrimBlanks(lines_[static_cast<size_t>(i)].text).isEmpty())
            at = i + 1;
    InsertLine(at, entry);
}

void IniFile::InsertLine(qsizetype at, const QByteArray& text)
{
    // The line before may be the file's last, with no ending; giving it newline_ keeps the new
    // line from joining it.
    if (at > 0 && lines_[static_cast<size_t>(at - 1)].eol.isEmpty())
        lines_[static_cast<size_t>(at - 1)].eol = newline_;
    // The new line always ends with newline_, so an append leaves the file ending in a line
    // ending; its -1 and the shifted indices after at are corrected by Reindex.
    lines_.insert(lines_.begin() + at, ParseLine(text, newline_, -1));
    Reindex();
}

void IniFile::Reindex()
{
    qsizetype section = -1;
    for (size_t i = 0; i < lines_.size(); ++i) {
        // Headers keep their own sectionLine; only other lines are updated.
        if (lines_[i].kind == Kind::Section)
            section = static_cast<qsizetype>(i);
        else
            lines_[i].sectionLine = section;
    }
}

QByteArray IniFile::ToText() const
{
    QByteArray text;
    // Lines never set come back as their own bytes and endings, so unchanged text is written back
    // byte for byte.
    if (byteOrderMark_)
        text += kByteOrderMark;
    for (const Line& line : lines_)
        text += line.text + line.eol;
    return text;
}

} // namespace quorvel
