/*
 * Checks HistoryDefLoader::Load against XML files written into a temporary directory, and checks
 * DefaultPath against the QUORVEL_CONFIG environment variable. Each test starts from a one-entry
 * list. Load is expected either to replace that list wholly with the windows it read, in document
 * order, or to return false and leave it untouched. The false cases are a missing, malformed or
 * oversized file, a document type declaration, or no window elements. The shipped list beside the
 * test binary is also checked for order and content.
 */
#include "sources/HistoryDefLoader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

class HistoryDefLoaderTest : public ::testing::Test {
protected:
    // Returns the path even when the open failed; the failure is only recorded as a test failure.
    QString Write(const QString& name, const QByteArray& content)
    {
        const QString path = dir_.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
        return path;
    }

    // A list that a failed load must leave exactly as it was.
    static std::vector<HistoryDef> Existing()
    {
        // Both values differ from HistoryDef's defaults of 5m and an empty description, so a list
        // that was replaced or cleared cannot pass ExpectExisting.
        HistoryDef def;
        def.SetWindow("3h");
        def.SetDescription("kept");
        return {def};
    }

    static void ExpectExisting(const std::vector<HistoryDef>& defs)
    {
        // ASSERT_EQ here only returns from this helper, so the calling test carries on after a
        // size mismatch.
        ASSERT_EQ(defs.size(), 1u);
        EXPECT_EQ(defs[0].Window(), "3h");
        EXPECT_EQ(defs[0].Description(), "kept");
    }

    // Each fixture instance gets a fresh directory, so files written by different tests never
    // meet.
    QTemporaryDir dir_;
};

} // namespace

TEST_F(HistoryDefLoaderTest, ReadsWindowsInDocumentOrder)
{
    // The root name and each child's name do not matter: Window and Entry both become entries.
    // Texts go through HistoryDef's setters, so " 15 m " reads as 15m and "average" as AVERAGE.
    // Child element names are matched case-sensitively.
    const QString path = Write("windows.xml", R"(<?xml version="1.0"?>
<Anything>
  <!-- a comment is not a window -->
  <Window>
    <Interval> 15 m </Interval>
    <Description>15 Minutes</Description>
    <Type> average </Type>
    <Divisions>3</Divisions>
  </Window>
  <Entry>
    <Description>  Two days  </Description>
    <Interval>2d</Interval>
    <Type></Type>
    <Divisions>1</Divisions>
    <Colour>red</Colour>
  </Entry>
  <Window>
    <interval>8h</interval>
    <DESCRIPTION>ignored</DESCRIPTION>
    <Interval>30x</Interval>
    <Type>MAX</Type>
    <Divisions>
    </Divisions>
  </Window>
</Anything>
)");
    std::vector<HistoryDef> defs = Existing();
    // Seeded with text to show that a successful Load clears the problem.
    QString problem = "stale";
    ASSERT_TRUE(HistoryDefLoader::Load(path, defs, &problem));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    // Three, not four: the existing entry is replaced, not appended to.
    ASSERT_EQ(defs.size(), 3u);

    EXPECT_EQ(defs[0].Window(), "15m");
    EXPECT_EQ(defs[0].Description(), "15 Minutes");
    EXPECT_EQ(defs[0].HistoryType(), "AVERAGE");
    EXPECT_EQ(defs[0].Divisions(), 3);

    EXPECT_EQ(defs[1].Window(), "2d");
    EXPECT_EQ(defs[1].Description(), "Two days");
    EXPECT_EQ(defs[1].HistoryType(), "SNAPSHOT");  // empty text skipped
    EXPECT_EQ(defs[1].Divisions(), 5);             // 1 refused by the setter

    // Names are case-sensitive and invalid texts are ignored field by field: all defaults.
    EXPECT_EQ(defs[2].Window(), "5m");
    EXPECT_EQ(defs[2].Description(), QString());
    EXPECT_EQ(defs[2].HistoryType(), "SNAPSHOT");
    // The lowercase interval and the upper-case DESCRIPTION are not read, and SetWindow refuses
    // 30x, so every field keeps its default. The whitespace-only Divisions is treated as absent:
    // unlike "abc" in a later test, it neither stops reading nor sets a problem.
    EXPECT_EQ(defs[2].Divisions(), 5);
}

TEST_F(HistoryDefLoaderTest, OnlyElementsBetweenWindowsMakeEntries)
{
    // Hand-edited lists collect notes between their windows; none of them may turn into a default
    // five-minute window in the list.
    const QString path = Write("notes.xml", R"(<?xml version="1.0"?>
<?editor keep-order?>
<W>
  <!-- short windows -->
  <?note reviewed?>
  30m for the shift view
  <![CDATA[ 1h <not a window> ]]>
  <Window><Interval>30m</Interval><Description>30 Minutes</Description></Window>
  &amp; loose text
  <!-- long windows -->
  <Window><Interval>8h</Interval><Description>8 Hours</Description></Window>
  <?tail?>
  trailing words
</W>
<!-- after the root -->
)");
    std::vector<HistoryDef> defs = Existing();
    QString problem;
    ASSERT_TRUE(HistoryDefLoader::Load(path, defs, &problem));
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    // Comments, processing instructions, loose text, entity references and CDATA between the
    // windows yield no entries; only the two Window elements count.
    ASSERT_EQ(defs.size(), 2u);
    EXPECT_EQ(defs[0].Window(), "30m");
    EXPECT_EQ(defs[0].Description(), "30 Minutes");
    EXPECT_EQ(defs[1].Window(), "8h");
    EXPECT_EQ(defs[1].Description(), "8 Hours");

    // Notes alone are no list at all.
    defs = Existing();
    // A root whose children are all non-elements counts as no list, so Load fails and keeps the
    // old entry. Here Load is called without the problem argument.
    EXPECT_FALSE(HistoryDefLoader::Load(Write("onlyNotes.xml", "<W><!-- a --><?b?>30m<![CDATA[1h]]></W>"), defs));
    ExpectExisting(defs);
}

TEST_F(HistoryDefLoaderTest, UnusableFilesLeaveTheListAsItWas)
{
    struct Case {
        const char* name;
        QByteArray content;
    };
    // The malformed and truncated files each hold a complete first window, yet the list must stay
    // as it was: a parse error commits nothing. The other cases have no content, no element
    // children, or no root at all.
    const Case cases[] = {
        {"malformed.xml", "<W><Window><Interval>30m</Interval></Window><Window><Interval>1h</Window></W>"},
        {"truncated.xml", "<W><Window><Interval>30m</Interval></Window>"},
        {"empty.xml", ""},
        {"noWindows.xml", "<W>  <!-- nothing here --> </W>"},
        {"text.xml", "30m 1h 8h"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<HistoryDef> defs = Existing();
        QString problem;
        EXPECT_FALSE(HistoryDefLoader::Load(Write(c.name, c.content), defs, &problem));
        // Every one of these failures must say why.
        EXPECT_FALSE(problem.isEmpty());
        ExpectExisting(defs);
    }

    std::vector<HistoryDef> defs = Existing();
    // A file that does not exist fails the same way.
    EXPECT_FALSE(HistoryDefLoader::Load(dir_.filePath("missing.xml"), defs));
    ExpectExisting(defs);
}

TEST_F(HistoryDefLoaderTest, UnreadableDivisionsStopsReadingAndKeepsEarlierWindows)
{
    const QString path = Write("stops.xml", R"(<W>
  <Window><Interval>30m</Interval><Divisions>6</Divisions></Window>
  <Window><Interval>1h</Interval><Divisions>abc</Divisions><Description>half read</Description></Window>
  <Window><Interval>8h</Interval></Window>
</W>)");
    std::vector<HistoryDef> defs = Existing();
    QString problem;
    // The second window's Divisions is not a number. Reading stops there, yet Load returns true,
    // keeps only the window completed before it and names Divisions in the problem. The half-read
    // window and the one after it are both dropped.
    EXPECT_TRUE(HistoryDefLoader::Load(path, defs, &problem));
    EXPECT_TRUE(problem.contains("Divisions")) << problem.toStdString();
    ASSERT_EQ(defs.size(), 1u);
    EXPECT_EQ(defs[0].Window(), "30m");
    EXPECT_EQ(defs[0].Divisions(), 6);
}

TEST_F(HistoryDefLoaderTest, RefusesDocumentTypesAndEntities)
{
    const QByteArray laughs = R"(<?xml version="1.0"?>
<!DOCTYPE W [
  <!ENTITY a "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaaa">
  <!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;&a;">
  <!ENTITY c "&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;&b;">
  <!ENTITY d "&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;&c;">
  <!ENTITY e "&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;&d;">
  <!ENTITY f "&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;&e;">
]>
<W><Window><Interval>30m</Interval><Description>&f;</Description></Window></W>
)";
    const QByteArray outside = R"(<?xml version="1.0"?>
<!DOCTYPE W [ <!ENTITY secret SYSTEM "file:///etc/passwd"> ]>
<W><Window><Interval>30m</Interval><Description>&secret;</Description></Window></W>
)";
    const QByteArray externalSubset = R"(<?xml version="1.0"?>
<!DOCTYPE W SYSTEM "windows.dtd">
<W><Window><Interval>30m</Interval></Window></W>
)";
    // Three forms of document type declaration: internal entities used in the text, an external
    // entity, and an external subset. Each holds a well-formed window, yet each must fail with
    // "document type" in the problem and leave the list alone.
    const std::pair<const char*, QByteArray> cases[] = {
        {"laughs.xml", laughs}, {"outside.xml", outside}, {"subset.xml", externalSubset}};
    for (const auto& [name, content] : cases) {
        SCOPED_TRACE(name);
        std::vector<HistoryDef> defs = Existing();
        QString problem;
        EXPECT_FALSE(HistoryDefLoader::Load(Write(name, content), defs, &problem));
        EXPECT_TRUE(problem.contains("document type")) << problem.toStdString();
        ExpectExisting(defs);
    }
}

TEST_F(HistoryDefLoaderTest, RefusesOversizedFiles)
{
    // The window is valid and the comment keeps the XML well-formed, so only the size,
    // kMaxFileBytes of filler plus the markup, can make Load fail.
    QByteArray big = "<W><Window><Interval>30m</Interval></Window><!--";
    big += QByteArray(HistoryDefLoader::kMaxFileBytes, 'x');
    big += "--></W>";
    std::vector<HistoryDef> defs = Existing();
    EXPECT_FALSE(HistoryDefLoader::Load(Write("big.xml", big), defs));
    ExpectExisting(defs);
}

namespace {

// The build places the shipped list beside the programs, this test binary among them.
QString ShippedList() { return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Quorvel.xml")); }

} // namespace

TEST_F(HistoryDefLoaderTest, ShippedListHoldsTheDefaultWindow)
{
    std::vector<HistoryDef> defs;
    QString problem;
    // Reads the real shipped file rather than a written one, so edits to that file are checked
    // here.
    ASSERT_TRUE(HistoryDefLoader::Load(ShippedList(), defs, &problem)) << problem.toStdString();
    EXPECT_TRUE(problem.isEmpty()) << problem.toStdString();
    ASSERT_GE(defs.size(), 10u);
    int thirtyMinutes = 0;
    // Starts at 0 so the first window only needs a positive length.
    int previousMinutes = 0;
    for (const HistoryDef& def : defs) {
        SCOPED_TRACE(def.Window().toStdString());
        EXPECT_FALSE(def.Description().isEmpty());
        EXPECT_GT(def.Divisions(), 1);
        // Listed shortest first, as an operator scans them.
        EXPECT_GT(def.WindowMinutes(), previousMinutes);
        previousMinutes = def.WindowMinutes();
        if (def.Window() == "30m")
            ++thirtyMinutes;
    }
    // The list must hold exactly one 30m window, neither missing nor duplicated.
    EXPECT_EQ(thirtyMinutes, 1);
}

TEST(HistoryDefLoaderPath, DefaultsBesideTheProgramUnlessTheEnvironmentSaysOtherwise)
{
    // The value and whether the variable was set are saved separately, because set-but-empty and
    // unset are different states of the environment.
    const QByteArray saved = qgetenv("QUORVEL_CONFIG");
    const bool wasSet = qEnvironmentVariableIsSet("QUORVEL_CONFIG");

    qunsetenv("QUORVEL_CONFIG");
    // With the variable unset, DefaultPath must equal the path ShippedList builds beside the
    // application.
    EXPECT_EQ(HistoryDefLoader::DefaultPath(), ShippedList());
    qputenv("QUORVEL_CONFIG", "/opt/plant/trend-windows.xml");
    // When the variable is set, its value must come back unchanged as the path.
    EXPECT_EQ(HistoryDefLoader::DefaultPath(), "/opt/plant/trend-windows.xml");

    // Puts back whatever was there, so later tests that call DefaultPath, such as the tool-tip
    // check in HistoryDefTest, see the original environment.
    if (wasSet)
        qputenv("QUORVEL_CONFIG", saved);
    else
        qunsetenv("QUORVEL_CONFIG");
}
