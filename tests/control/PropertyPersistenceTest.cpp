/*
 * Tests how the trend control saves and restores its settings through property bags, one held in
 * memory and one backed by an INI file. Each test drives the control's init, read and write entry
 * points and checks the results through the fixture's Get, the bag's stored texts or the status
 * line. Reading walks the keys in the control's own order and stops at the first value it cannot
 * read: keys before it stay applied, later ones keep their prior values, and a later read that
 * goes through clears the stop. Writing stores a fixed set of keys in text forms of its own, such
 * as hex colours, "True"/"False" and "0"/"1".
 */
#include "ControlFixture.h"

#include "control/IniPropertyBag.h"
#include "control/MemoryPropertyBag.h"

#include <QLabel>
#include <QFile>
#include <QTemporaryDir>

using namespace quorvel;

namespace {
// The expected host comes from the control's own constant, so the test does not repeat its text.
QString DefaultHost() { return QString::fromLatin1(GraphOCX::kDefaultPhdHost); }
} // namespace

using Persistence = ControlTest;

TEST_F(Persistence, EmptyBagGivesTheDefaults)
{
    MemoryPropertyBag empty;
    // Every key is absent, so each property falls back to its default and the status line stays
    // empty.
    control->UserControl_ReadProperties(empty);
    EXPECT_EQ(Get("PhdHostName").toString(), DefaultHost());
    EXPECT_EQ(Get("PhdMinConfidence").toInt(), 100);
    EXPECT_EQ(Get("PhdSampleMethod").toString(), "SNAPSHOT");
    EXPECT_EQ(Get("PhdUserName").toString(), "SPO_NYXVVGVG");
    EXPECT_EQ(Get("PhdPassword").toString(), "SPO_NYXVVGVG");
    EXPECT_EQ(Get("HistoryWindow").toString(), "30m");
    EXPECT_FALSE(Get("Simulate").toBool());
    EXPECT_EQ(Get("NumTags").toInt(), 1);
    EXPECT_EQ(Get("GraphFrameColour").toInt(), 0x808080);
    EXPECT_EQ(Get("GraphBackColour").toInt(), 0);
    EXPECT_EQ(Get("GraphGridColour").toInt(), 0x202020);
    EXPECT_FALSE(Get("GridVisible").toBool());
    EXPECT_EQ(Get("MaxPhdSamples").toInt(), 250);
    EXPECT_TRUE(Get("PtDescVisible").toBool());
    EXPECT_TRUE(Get("TimebaseVisible").toBool());
    EXPECT_EQ(Get("DataSource").toInt(), GraphOCX::DataSrcPHD);
    // Reading an empty bag leaves three tag parameters, whereas InitProperties leaves none (see
    // InitPropertiesLeavesTheParameterListEmpty).
    EXPECT_EQ(control->NumTagParameters(), 3);
    EXPECT_EQ(control->PhdConnectionStatus(), "");

    // Saved again, every stored key has its default stored form.
    MemoryPropertyBag saved;
    control->UserControl_WriteProperties(saved);
    // Colours are stored as hex text without a prefix (0x808080 as "808080"), Simulate as "False"
    // and the visibility flags as "0" or "1".
    const std::pair<const char*, const char*> expected[] = {
        {"PhdMinConfidence", "100"}, {"PhdSampleMethod", "SNAPSHOT"}, {"HistoryWindow", "30m"},
        {"Simulate", "False"},       {"NumTags", "1"},                {"GraphFrameColour", "808080"},
        {"GraphBackColour", "0"},    {"GridVisible", "0"},            {"PtDescVisible", "1"},
        {"TimebaseVisible", "1"},    {"MaxPhdSamples", "250"}};
    for (const auto& [key, text] : expected)
        EXPECT_EQ(saved.Value(key).toString(), QString::fromLatin1(text)) << key;
    // GraphGridColour and DataSource are read but never written, so a saved bag holds neither.
    EXPECT_FALSE(saved.Contains("GraphGridColour"));
    EXPECT_FALSE(saved.Contains("DataSource"));
}

TEST_F(Persistence, EveryStoredKeyRoundTripsThroughTheIniFile)
{
    QTemporaryDir dir;
    const QString file = dir.filePath("control.ini");
    // InitProperties runs first, so the values set below start from the design defaults.
    control->UserControl_InitProperties();
    Set("PhdHostName", "phd-north");
    Set("PhdMinConfidence", 80);
    Set("PhdSampleMethod", "AVERAGE");
    Set("PhdUserName", "operator");
    Set("PhdPassword", "s3cret");
    Set("HistoryWindow", "1h");
    Set("Simulate", true);
    Set("NumTags", 3);
    Set("GraphFrameColour", 0xC0C0C0);
    Set("GraphBackColour", 0x000080);
    Set("GridVisible", true);
    Set("MaxPhdSamples", 400);
    Set("PtDescVisible", false);
    Set("TimebaseVisible", false);
    {
        IniPropertyBag bag(file);
        // The file does not exist yet, so Load reports Missing and the bag starts empty; Save then
        // creates the file.
        EXPECT_EQ(bag.Load(), IniPropertyBag::LoadResult::Missing);
        control->UserControl_WriteProperties(bag);
        // Save runs inside this scope, so the file is complete before it is reopened for reading
        // below.
        ASSERT_TRUE(bag.Save()) << bag.ErrorString().toStdString();
    }
    // The stored forms, in the order the control writes them, in a section of their own.
    QFile raw(file);
    ASSERT_TRUE(raw.open(QIODevice::ReadOnly));
    // The text is compared byte for byte. MaxPhdSamples comes last, after the visibility flags,
    // and 0x000080 is stored as "80" because leading zeros are dropped.
    EXPECT_EQ(raw.readAll().toStdString(), "[GraphOCX]\n"
                                           "PhdHostName=phd-north\n"
                                           "PhdMinConfidence=80\n"
                                           "PhdSampleMethod=SNAPSHOT\n" // the 1h window's own, set after it
                                           "PhdUserName=operator\n"
                                           "PhdPassword=s3cret\n"
                                           "HistoryWindow=1h\n"
                                           "Simulate=True\n"
                                           "NumTags=3\n"
                                           "GraphFrameColour=C0C0C0\n"
                                           "GraphBackColour=80\n"
                                           "GridVisible=1\n"
                                           "PtDescVisible=0\n"
                                           "TimebaseVisible=0\n"
                                           "MaxPhdSamples=400\n");

    // A fresh control reads the file, so every value compared below has come through the INI text.
    GraphOCX restored;
    IniPropertyBag bag(file);
    ASSERT_EQ(bag.Load(), IniPropertyBag::LoadResult::Loaded);
    restored.UserControl_ReadProperties(bag);
    EXPECT_FALSE(restored.ReadPropertiesStopped());
    // The comparison is against the first control's values, so PhdSampleMethod must come back as
    // SNAPSHOT, not the AVERAGE that was set.
    for (const char* name : {"PhdHostName", "PhdMinConfidence", "PhdSampleMethod", "PhdUserName", "PhdPassword",
                             "HistoryWindow", "Simulate", "NumTags", "GraphFrameColour", "GraphBackColour",
                             "GridVisible", "MaxPhdSamples", "PtDescVisible", "TimebaseVisible"})
        EXPECT_EQ(restored.property(name), control->property(name)) << name;
}

TEST_F(Persistence, StoredFormsAreReadByTheirRules)
{
    MemoryPropertyBag bag;
    bag.Set("GraphFrameColour", "808080");
    bag.Set("GridVisible", "false"); // only "0" means false
    bag.Set("PtDescVisible", "YES");
    bag.Set("TimebaseVisible", "no");
    // The value 7 is ignored, so NumTags keeps its default of 1.
    bag.Set("NumTags", 7);           // outside 1..4: ignored
    bag.Set("GraphGridColour", "C0C0C0");
    bag.Set("DataSource", 1);
    bag.Set("Simulate", "TRUE");
    control->UserControl_ReadProperties(bag);
    // "808080" is read as hex: 0x808080 is 8421504.
    EXPECT_EQ(Get("GraphFrameColour").toInt(), 8421504);
    // "false" reads as true here, while "no" on TimebaseVisible reads as false.
    EXPECT_TRUE(Get("GridVisible").toBool());
    EXPECT_TRUE(Get("PtDescVisible").toBool());
    EXPECT_FALSE(Get("TimebaseVisible").toBool());
    EXPECT_EQ(Get("NumTags").toInt(), 1);
    EXPECT_EQ(Get("GraphGridColour").toInt(), 0xC0C0C0);
    // A stored 1 selects DataSrcWeb.
    EXPECT_EQ(Get("DataSource").toInt(), GraphOCX::DataSrcWeb);
    EXPECT_TRUE(Get("Simulate").toBool());

    MemoryPropertyBag saved;
    control->UserControl_WriteProperties(saved);
    // The value read from hex is written back in the same hex text.
    EXPECT_EQ(saved.Value("GraphFrameColour").toString(), "808080");
    EXPECT_FALSE(saved.Contains("GraphGridColour"));
    EXPECT_FALSE(saved.Contains("DataSource"));
}

TEST_F(Persistence, HexColoursReadAsThirtyTwoBitNumbers)
{
    struct Case { const char* stored; int colour; };
    // Short texts stay positive; eight digits with the top bit set give the same 32-bit value.
    const Case cases[] = {{"FFFF", 0xFFFF}, {"ff", 0xFF}, {"0000C0", 0xC0}, {"80000005", static_cast<int>(0x80000005)}};
    for (const Case& c : cases) {
        MemoryPropertyBag bag;
        bag.Set("GraphBackColour", c.stored);
        // Every case reuses one control, but the key is present each time, so no earlier case's
        // value carries over.
        control->UserControl_ReadProperties(bag);
        EXPECT_EQ(Get("GraphBackColour").toInt(), c.colour) << c.stored;
    }
}

TEST_F(Persistence, UnreadableValueStopsReadingWithAnErrorStatus)
{
    MemoryPropertyBag bag;
    bag.Set("NumTags", 3);               // read before the bad key: applied
    bag.Set("GraphFrameColour", "zz");   // unreadable
    bag.Set("GraphBackColour", "0000FF"); // read after it: never reached
    bag.Set("MaxPhdSamples", 100);
    // InitProperties fixes GraphBackColour at 0 and MaxPhdSamples at 250 as known starting values,
    // which the stopped read must leave untouched.
    control->UserControl_InitProperties();
    // The read error is handled inside the call and turned into the status text; it does not
    // escape as an exception.
    EXPECT_NO_THROW(control->UserControl_ReadProperties(bag));
    EXPECT_EQ(control->PhdConnectionStatus(), "Read Properties: Type mismatch");
    EXPECT_EQ(Get("NumTags").toInt(), 3);
    EXPECT_EQ(Get("GraphBackColour").toInt(), 0);
    EXPECT_EQ(Get("MaxPhdSamples").toInt(), 250);
    // The error shows on the status label as red text on white.
    const QPalette pal = Child<QLabel>("labelPHDConnectionStatus")->palette();
    EXPECT_EQ(pal.color(QPalette::WindowText), QColor(255, 0, 0));
    EXPECT_EQ(pal.color(QPalette::Window), QColor(255, 255, 255));
    EXPECT_TRUE(control->ReadPropertiesStopped());
    // The stopped key is kept apart from the status text, so the container can report it.
    EXPECT_EQ(control->ReadStoppedAtKey(), "GraphFrameColour");

    // A later read that goes through clears it.
    MemoryPropertyBag clean;
    // An empty bag reads through to the end, which resets both the stop flag and the stopped key.
    control->UserControl_ReadProperties(clean);
    EXPECT_FALSE(control->ReadPropertiesStopped());
    EXPECT_EQ(control->ReadStoppedAtKey(), "");
}

TEST_F(Persistence, ReadingStopsAtTheKeyWhoseValueCannotBeRead)
{
    struct Case { const char* key; const char* stored; const char* status; };
    // The status line keeps the control's own text; the key is told to the container.
    const Case cases[] = {
        {"PhdMinConfidence", "8O", "Read Properties: Type mismatch"},
        {"NumTags", "", "Read Properties: Type mismatch"}, // an empty value is a value, not the default
        {"MaxPhdSamples", "1e12", "Read Properties: Overflow"},
        {"GraphBackColour", "#000000", "Read Properties: Type mismatch"},
        {"DataSource", "web", "Read Properties: Type mismatch"},
    };
    // Each bag holds only the bad key and is read into the same control, so each read must set the
    // stop afresh. Only "1e12" is numeric text; it is too large for the property, so it reports
    // Overflow.
    for (const Case& c : cases) {
        MemoryPropertyBag bag;
        bag.Set(c.key, c.stored);
        control->UserControl_ReadProperties(bag);
        EXPECT_TRUE(control->ReadPropertiesStopped()) << c.key;
        EXPECT_EQ(control->ReadStoppedAtKey(), c.key);
        EXPECT_EQ(control->PhdConnectionStatus(), c.status) << c.key;
    }
}

TEST_F(Persistence, InitPropertiesLeavesTheParameterListEmpty)
{
    // The other defaults match reading an empty bag, but the parameter list count is 0 rather than
    // 3.
    control->UserControl_InitProperties();
    EXPECT_EQ(Get("NumTagParameters").toInt(), 0);
    EXPECT_EQ(Get("HistoryWindow").toString(), "30m");
    EXPECT_EQ(Get("MaxPhdSamples").toInt(), 250);
}

TEST_F(Persistence, ReadingInRunModeWithTheHistorianStartsTheConnectTimer)
{
    MemoryPropertyBag bag;
    // Ambient user mode false is design mode, where reading must not start any logon attempts.
    control->SetAmbientUserMode(false);
    control->UserControl_ReadProperties(bag);
    EXPECT_FALSE(Children().tmrPHDConnect->isActive()); // design mode: no logon attempts
    control->SetAmbientUserMode(true);
    // In run mode with the historian as the data source, reading starts the connect timer.
    control->UserControl_ReadProperties(bag);
    EXPECT_TRUE(Children().tmrPHDConnect->isActive());
    // DataSource 1 selects the web source. A fresh control reads it, so no timer started by the
    // reads above is already running.
    bag.Set("DataSource", 1);
    GraphOCX web;
    web.UserControl_ReadProperties(bag);
    EXPECT_FALSE(web.Children().tmrPHDConnect->isActive());
}
