/*
 * Tests the INI reading and writing behind the control's saved settings. IniFile::Parse turns text
 * into an object. Value looks up a section and key, SetValue changes or adds one, and ToText
 * writes the text back out. The tests check that comments, foreign keys, line endings and the
 * byte-order mark survive unchanged. IniPropertyBag wraps this around a file path: Load, then
 * ReadProperty and WriteProperty, then Save, with ErrorString giving the reason after a failure.
 */
#include "control/IniFile.h"
#include "control/IniPropertyBag.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <optional>

using namespace quorvel;

namespace {

// Parses the text afresh for each lookup and reads the key from the GraphOCX section. An absent
// key gives nullopt, while a present but empty value gives an empty string.
std::optional<QString> Read(const QByteArray& text, const char* key)
{
    return IniFile::Parse(text).Value(u"GraphOCX", QString::fromLatin1(key));
}

} // namespace

TEST(IniFile, ValuesReadAsWritten)
{
    // A nullopt value means the key must not be found, which is different from finding it empty.
    struct Case { const char* text; const char* key; std::optional<QString> value; };
    const Case cases[] = {
        // Commas, semicolons, a lone quote and '=' inside a value are text.
        {"[GraphOCX]\nPhdPassword=pa,ss\n", "PhdPassword", QStringLiteral("pa,ss")},
        {"[GraphOCX]\nPhdUserName=op;x\n", "PhdUserName", QStringLiteral("op;x")},
        {"[GraphOCX]\nPhdHostName=\"srv01\nNumTags=3\n", "PhdHostName", QStringLiteral("\"srv01")},
        {"[GraphOCX]\nPhdHostName=\"srv01\nNumTags=3\n", "NumTags", QStringLiteral("3")},
        {"[GraphOCX]\nBaseURL=http://h/q?a=1&b=2\n", "BaseURL", QStringLiteral("http://h/q?a=1&b=2")},
        {"[GraphOCX]\nPhdPassword=C:\\temp\\x\n", "PhdPassword", QStringLiteral("C:\\temp\\x")},
        {"[GraphOCX]\nPhdUserName=Bediener \xC3\xBC\n", "PhdUserName", QStringLiteral("Bediener \u00FC")},
        // Names in any letter case; blanks around names and values are not part of them.
        {"[graphocx]\nnumtags=3\n", "NumTags", QStringLiteral("3")},
        {"[ GraphOCX ]\n  NumTags \t=  3 \t\n", "NumTags", QStringLiteral("3")},
        // An empty value is present and empty; only an absent key gives the default.
        {"[GraphOCX]\nNumTags=\n", "NumTags", QStringLiteral("")},
        {"[GraphOCX]\nNumTags=   \n", "NumTags", QStringLiteral("")},
        // The quoted form older versions wrote for such text.
        {"[GraphOCX]\nPhdPassword=\"pa,ss\"\n", "PhdPassword", QStringLiteral("pa,ss")},
        {"[GraphOCX]\nPhdPassword=\" pw \"\n", "PhdPassword", QStringLiteral(" pw ")},
        {"[GraphOCX]\nPhdPassword=\"a\\\"b\\\\c\\q\"\n", "PhdPassword", QStringLiteral("a\"b\\c\\q")},
        {"[GraphOCX]\nPhdPassword=\"\"\n", "PhdPassword", QStringLiteral("")},
        // Comments, other sections and keys before any section are not the control's.
        {"[GraphOCX]\n; NumTags=3\n# NumTags=3\n", "NumTags", std::nullopt},
        {"NumTags=3\n[GraphOCX]\n", "NumTags", std::nullopt},
        {"[GraphOCX]\n[Other]\nNumTags=3\n", "NumTags", std::nullopt},
        {"[GraphOCXOld]\nNumTags=3\n", "NumTags", std::nullopt},
        {"[GraphOCX]\n=3\nNumTags\n", "NumTags", std::nullopt},
        // The first line of a key counts; two sections of one name read as one.
        {"[GraphOCX]\nNumTags=2\nNUMTAGS=3\n", "NumTags", QStringLiteral("2")},
        {"[GraphOCX]\nA=1\n[Other]\nNumTags=1\n[graphocx]\nNumTags=4\n", "NumTags", QStringLiteral("4")},
        // Line endings, a byte-order mark and a last line without its newline.
        {"[GraphOCX]\r\nNumTags=4\r\n", "NumTags", QStringLiteral("4")},
        {"\xEF\xBB\xBF[GraphOCX]\nNumTags=4", "NumTags", QStringLiteral("4")},
        {"", "NumTags", std::nullopt},
    };
    // The source text is printed on failure, because several cases share one key and differ only
    // in their text.
    for (const Case& c : cases)
        EXPECT_EQ(Read(c.text, c.key), c.value) << c.text;
}

TEST(IniFile, EveryValueReadsBackAsItWasSet)
{
    // `stored` holds the exact bytes expected after "PhdPassword=" in the saved text.
    struct Case { QString value; QByteArray stored; };
    // Plain whenever the plain text reads back unchanged, so the stored forms of older files stay;
    // quoted only when blanks at the ends, enclosing quotes or control characters would be lost.
    const Case cases[] = {
        {QString(), ""},
        {QStringLiteral("SNAPSHOT"), "SNAPSHOT"},
        {QStringLiteral("pa,ss"), "pa,ss"},
        {QStringLiteral("op;x"), "op;x"},
        {QStringLiteral("\"srv01"), "\"srv01"},
        {QStringLiteral("a=b=c"), "a=b=c"},
        {QStringLiteral("C:\\dir\\"), "C:\\dir\\"},
        {QStringLiteral("#not a comment"), "#not a comment"},
        {QStringLiteral("\u00FC\u20AC"), "\xC3\xBC\xE2\x82\xAC"},
        {QStringLiteral(" lead"), "\" lead\""},
        {QStringLiteral("trail\t"), "\"trail\\t\""},
        {QStringLiteral("\"quoted\""), "\"\\\"quoted\\\"\""},
        {QStringLiteral("line\nbreak\r"), "\"line\\nbreak\\r\""},
        {QString(QChar(u'\x01')) + QStringLiteral("A\\"), "\"\\x0001A\\\\\""},
        // A leading U+FEFF is the value's own character, not a byte-order mark to drop (found by fuzzing).
        {QString(QChar(0xFEFF)) + QStringLiteral("a"), "\xEF\xBB\xBF" "a"},
    };
    for (const Case& c : cases) {
        // The starting text already has PhdPassword, but in [Other]. SetValue must leave that line
        // alone and append a new GraphOCX section after a blank line.
        IniFile file = IniFile::Parse("[Other]\nPhdPassword=x\n");
        file.SetValue(QStringLiteral("GraphOCX"), QStringLiteral("PhdPassword"), c.value);
        const QByteArray text = file.ToText();
        // For example, " lead" is stored as "\" lead\"", because plain text would lose its leading
        // blank when read back.
        EXPECT_EQ(text.toStdString(), ("[Other]\nPhdPassword=x\n\n[GraphOCX]\nPhdPassword=" + c.stored + "\n").toStdString());
        // Reading the saved text back must give the exact value that was set, including an empty
        // value and a leading U+FEFF.
        EXPECT_EQ(IniFile::Parse(text).Value(u"GraphOCX", u"PhdPassword"), c.value) << text.toStdString();
    }
}

TEST(IniFile, SavingChangesOnlyTheValuesItSets)
{
    struct Case { const char* name; QByteArray before; QByteArray after; };
    // Every case sets the same two values: NumTags, which most texts already hold, and
    // PhdHostName, which only some hold.
    const Case cases[] = {
        {"comments, other sections and foreign keys stay in place; a missing key ends the section",
         "; site settings\n[Other]\nk=v\n\n[graphocx]\n# edited by hand\nnumtags=1\nForeign=x;y\n\n[Tail]\ny=2\n",
         "; site settings\n[Other]\nk=v\n\n[graphocx]\n# edited by hand\nnumtags=3\nForeign=x;y\n"
         "PhdHostName=phd-east\n\n[Tail]\ny=2\n"},
        {"a missing section is added at the end", "[Other]\nk=v\n",
         "[Other]\nk=v\n\n[GraphOCX]\nNumTags=3\nPhdHostName=phd-east\n"},
        {"an empty file", "", "[GraphOCX]\nNumTags=3\nPhdHostName=phd-east\n"},
        {"a last line without its newline", "[GraphOCX]\nNumTags=1",
         "[GraphOCX]\nNumTags=3\nPhdHostName=phd-east\n"},
        {"the file's line endings and byte-order mark", "\xEF\xBB\xBF[GraphOCX]\r\nNumTags=1\r\n",
         "\xEF\xBB\xBF[GraphOCX]\r\nNumTags=3\r\nPhdHostName=phd-east\r\n"},
        {"the user's spacing before a value, and a line already holding the value, untouched",
         "[GraphOCX]\nNumTags = 1   \nPhdHostName =  \"phd-east\"  \n",
         "[GraphOCX]\nNumTags = 3\nPhdHostName =  \"phd-east\"  \n"},
        {"a repeated key: the first line is set, the repeat kept",
         "[GraphOCX]\nNumTags=1\nNumTags=2\nPhdHostName=old\n",
         "[GraphOCX]\nNumTags=3\nNumTags=2\nPhdHostName=phd-east\n"},
        {"bytes that are not UTF-8 in other lines stay as they were", "[Other]\nk=\xFF\xFE\n[GraphOCX]\nNumTags=1\n",
         "[Other]\nk=\xFF\xFE\n[GraphOCX]\nNumTags=3\nPhdHostName=phd-east\n"},
    };
    for (const Case& c : cases) {
        // Parse gets the raw bytes, so a BOM, CRLF endings and non-UTF-8 bytes elsewhere must all
        // reach ToText unchanged.
        IniFile file = IniFile::Parse(c.before);
        file.SetValue(QStringLiteral("GraphOCX"), QStringLiteral("NumTags"), QStringLiteral("3"));
        // A key the section lacks goes after the section's last line holding a key, ahead of any
        // blank line that precedes the next section.
        file.SetValue(QStringLiteral("GraphOCX"), QStringLiteral("PhdHostName"), QStringLiteral("phd-east"));
        EXPECT_EQ(file.ToText().toStdString(), c.after.toStdString()) << c.name;
        // Setting the same values again changes nothing.
        IniFile again = IniFile::Parse(file.ToText());
        // The names are deliberately in a different letter case from the file. Lookup ignores
        // case, and setting a value equal to the stored one must leave the line as written,
        // spacing and quotes included.
        again.SetValue(QStringLiteral("GraphOCX"), QStringLiteral("numtags"), QStringLiteral("3"));
        again.SetValue(QStringLiteral("GraphOCX"), QStringLiteral("PHDHOSTNAME"), QStringLiteral("phd-east"));
        EXPECT_EQ(again.ToText().toStdString(), c.after.toStdString()) << c.name;
    }
}

TEST(IniPropertyBag, FilesThatCannotBeReadOrWrittenAreFailures)
{
    QTemporaryDir dir;
    // A path that does not exist counts as Missing, not as Unreadable, so a first run can start
    // from defaults.
    IniPropertyBag missing(dir.filePath(QStringLiteral("none.ini")));
    EXPECT_EQ(missing.Load(), IniPropertyBag::LoadResult::Missing);

    struct Case { QString path; QString why; };
    // A folder and a character device are both refused before reading. Reading /dev/zero would
    // never reach an end.
    const Case unreadable[] = {{dir.path(), QStringLiteral("is a folder")},
                               {QStringLiteral("/dev/zero"), QStringLiteral("is not a regular file")}};
    for (const Case& c : unreadable) {
        // A fresh bag per path, so ErrorString reflects only this path's attempt.
        IniPropertyBag bag(c.path);
        EXPECT_EQ(bag.Load(), IniPropertyBag::LoadResult::Unreadable) << c.path.toStdString();
        EXPECT_EQ(bag.ErrorString(), c.why);
    }

    const Case unwritable[] = {{dir.path(), QStringLiteral("is a folder")},
                               {QStringLiteral("/dev/full"), QStringLiteral("is not a regular file")},
                               {dir.filePath(QStringLiteral("no/such/folder.ini")), QString()}};
    for (const Case& c : unwritable) {
        IniPropertyBag bag(c.path);
        // A property is written so that Save has content to write.
        bag.WriteProperty(QStringLiteral("NumTags"), 2, 1);
        EXPECT_FALSE(bag.Save()) << c.path.toStdString();
        EXPECT_FALSE(bag.ErrorString().isEmpty());
        // The missing-folder case needs no exact wording, only a non-empty message.
        if (!c.why.isEmpty()) {
            EXPECT_EQ(bag.ErrorString(), c.why);
        }
    }
    // Save must not have replaced the device with a regular file.
    EXPECT_FALSE(QFileInfo(QStringLiteral("/dev/full")).isFile()); // still the device
    // Save must not create missing parent folders.
    EXPECT_FALSE(QFileInfo::exists(dir.filePath(QStringLiteral("no"))));
}

TEST(IniPropertyBag, SavesTheFileItLoadedWithOnlyOwnedValuesChanged)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("site.ini"));
    // The key is in lowercase and there is a key the bag does not own, whose comma must survive
    // the save.
    const QByteArray before = "# plant 3\n[GraphOCX]\nnumtags=1\nOperatorNote=check FIC101, then LIC205\n";
    {
        QFile out(path);
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        out.write(before);
    }
    IniPropertyBag bag(path);
    ASSERT_EQ(bag.Load(), IniPropertyBag::LoadResult::Loaded);
    // "NumTags" finds "numtags" regardless of case and gives the stored "1", not the default 9.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("NumTags"), 9).toString(), "1");
    // A key absent from the file gives back the default passed in.
    EXPECT_EQ(bag.ReadProperty(QStringLiteral("Simulate"), QStringLiteral("False")).toString(), "False");
    bag.WriteProperty(QStringLiteral("NumTags"), 4, 1);
    ASSERT_TRUE(bag.Save()) << bag.ErrorString().toStdString();
    QFile in(path);
    ASSERT_TRUE(in.open(QIODevice::ReadOnly));
    // Only the value on the numtags line changes, and the key keeps its file spelling. The comment
    // and OperatorNote stay byte for byte.
    EXPECT_EQ(in.readAll().toStdString(),
              "# plant 3\n[GraphOCX]\nnumtags=4\nOperatorNote=check FIC101, then LIC205\n");
    // Nothing is left behind in the folder by the atomic write.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("site.ini")});
}
