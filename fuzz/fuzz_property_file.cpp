// libFuzzer target: any bytes as a property file a user hand-edited. The reader must never crash, leak or
// invoke undefined behaviour, and must keep its promises: a file read and written back without a change is
// byte for byte what it was; a value set reads back as set, also after the file is written and read again;
// every value survives its stored form.
#include "control/IniFile.h"

#include <QByteArray>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using quorvel::IniFile;

namespace {

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

// Keys the control owns, in the letter case it writes them.
constexpr const char* kKeys[] = {"PhdHostName", "PhdPassword", "NumTags", "HistoryWindow", "GraphBackColour"};
const QString kSection = QStringLiteral("GraphOCX");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));

    IniFile file = IniFile::Parse(bytes);
    Require(file.ToText() == bytes);

    // A value made of the input's first line, as a script or the property page may set any text.
    const QString value = QString::fromUtf8(bytes.left(bytes.indexOf('\n') < 0 ? 64 : bytes.indexOf('\n')));
    Require(IniFile::DecodeValue(IniFile::EncodeValue(value)) == value);

    const QString key = QString::fromLatin1(kKeys[size % std::size(kKeys)]);
    file.SetValue(kSection, key, value);
    Require(file.Value(kSection, key) == value);
    const IniFile reread = IniFile::Parse(file.ToText());
    Require(reread.Value(kSection, key) == value);
    return 0;
}
