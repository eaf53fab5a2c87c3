// The container's menus and its host, through real menu triggers and real clicks on the control.
#include "DemoHost.h"
#include "TrendPrompts.h"
#include "TrendWindow.h"

#include "common/Clock.h"
#include "control/GraphOCX.h"
#include "sources/PhdConnection.h"

#include <QActionGroup>
#include <QApplication>
#include <QFile>
#include <QImage>
#include <QLineEdit>
#include <QMenuBar>
#include <QSettings>
#include <QTemporaryDir>
#include <QTest>
#include <gtest/gtest.h>
#include <memory>
#include <optional>

using namespace quorvel;

namespace {

// Answers the menus' questions as a user would have, and keeps what they reported.
class ScriptedPrompts : public TrendPrompts {
public:
    QString OpenFileName(QWidget*, const QString&, const QString&) override { return openFile; }
    QString SaveFileName(QWidget*, const QString&, const QString&, const QString&) override
    {
        ++saveQuestions;
        return saveFile;
    }
    std::optional<QString> Text(QWidget*, const QString&, const QString&, const QString&) override { return text; }
    void Problem(QWidget*, const QString& problem) override { problems << problem; }

    QString openFile;
    QString saveFile;
    int saveQuestions = 0;
    std::optional<QString> text;
    QStringList problems;
};

class TrendMenu : public ::testing::Test {
protected:
    void SetUp() override
    {
        Clock::Pin(Date::FromParts(2026, 6, 10, 12, 0, 0));
        control = std::make_unique<GraphOCX>();
        control->UserControl_InitProperties();
        control->resize(1280, 720);
        window = std::make_unique<TrendWindow>(*control);
        auto owned = std::make_unique<ScriptedPrompts>();
        prompts = owned.get();
        window->SetPrompts(std::move(owned));
        window->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        window.reset();
        control.reset();
        Clock::Unpin();
    }

    // The menu entry with that text, found through the menu bar as a user finds it.
    QAction* Entry(const QString& text) const
    {
        for (QAction* menu : window->menuBar()->actions())
            for (QAction* item : menu->menu()->actions())
                if (item->text().remove(u'&') == text)
                    return item;
        return nullptr;
    }
    void Trigger(const char* text) const
    {
        QAction* entry = Entry(QString::fromUtf8(text));
        ASSERT_NE(entry, nullptr) << text;
        entry->trigger();
    }

    QTemporaryDir dir;
    std::unique_ptr<GraphOCX> control;
    std::unique_ptr<TrendWindow> window;
    ScriptedPrompts* prompts = nullptr;
};

TEST_F(TrendMenu, TheHistoryMenuChoosesTheWindowAndFollowsTheControl)
{
    ASSERT_EQ(control->HistoryWindow(), "30m");
    EXPECT_TRUE(Entry("30 Minutes")->isChecked());
    Trigger("1 Hour");
    EXPECT_EQ(control->HistoryWindow(), "1h");
    EXPECT_TRUE(Entry("1 Hour")->isChecked());
    EXPECT_FALSE(Entry("30 Minutes")->isChecked());
    // Chosen another way (the control's list, a script, a property file), the menu shows it too.
    control->SetHistoryWindow(QStringLiteral("8h"));
    EXPECT_TRUE(Entry("8 Hours")->isChecked());
    EXPECT_FALSE(Entry("1 Hour")->isChecked());
}

TEST_F(TrendMenu, TheSourceMenuAsksForTheWebAddressAndACancelKeepsTheHistorian)
{
    EXPECT_TRUE(Entry("Historian")->isChecked());
    prompts->text = std::nullopt;
    Trigger("Web server…");
    EXPECT_EQ(control->DataSource(), GraphOCX::DataSrcPHD);
    EXPECT_TRUE(Entry("Historian")->isChecked());

    // Port 9 on the loopback: nothing listens, so the fetch the new source starts fails at once.
    prompts->text = QStringLiteral(" http://127.0.0.1:9/history ");
    Trigger("Web server…");
    EXPECT_EQ(control->DataSource(), GraphOCX::DataSrcWeb);
    EXPECT_EQ(control->BaseURL(), "http://127.0.0.1:9/history");
    EXPECT_TRUE(Entry("Web server…")->isChecked());
    // Switching defines the tags, which asks the server at once.
    EXPECT_TRUE(control->RequestedURL().startsWith("http://127.0.0.1:9/history?")) << control->RequestedURL().toStdString();

    Trigger("Historian");
    EXPECT_EQ(control->DataSource(), GraphOCX::DataSrcPHD);
    EXPECT_TRUE(Entry("Historian")->isChecked());
}

TEST_F(TrendMenu, SaveAsksOnceForAFileThenSavesThereAndOpenReadsAFileIn)
{
    control->SetNumTags(3);
    prompts->saveFile = dir.filePath("saved.ini");
    Trigger("Save properties");
    Trigger("Save properties");
    EXPECT_EQ(prompts->saveQuestions, 1);
    EXPECT_EQ(window->PropertiesFile(), prompts->saveFile);
    EXPECT_EQ(QSettings(prompts->saveFile, QSettings::IniFormat).value("GraphOCX/NumTags").toString(), "3");

    const QString other = dir.filePath("other.ini");
    QFile file(other);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[GraphOCX]\nNumTags=2\nPhdHostName=phd-east\n");
    file.close();
    prompts->openFile = other;
    Trigger("Open properties…");
    EXPECT_EQ(control->NumTags(), 2);
    EXPECT_EQ(control->PhdHostName(), "phd-east");
    EXPECT_EQ(window->PropertiesFile(), other);
    EXPECT_TRUE(prompts->problems.isEmpty()) << prompts->problems.join('\n').toStdString();
}

// A file the control stopped reading is not saved over: Save asks for another file.
TEST_F(TrendMenu, AFileReadOnlyInPartIsNotTheFileSavedTo)
{
    const QString damaged = dir.filePath("damaged.ini");
    QFile file(damaged);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("[GraphOCX]\nPhdMinConfidence=abc\n");
    file.close();
    prompts->openFile = damaged;
    Trigger("Open properties…");
    ASSERT_EQ(prompts->problems.size(), 1);
    EXPECT_TRUE(prompts->problems[0].contains("PhdMinConfidence")) << prompts->problems[0].toStdString();
    EXPECT_TRUE(window->PropertiesFile().isEmpty());
    prompts->saveFile.clear(); // the user cancels the question
    Trigger("Save properties");
    EXPECT_EQ(prompts->saveQuestions, 1);
}

TEST_F(TrendMenu, ExportWritesAPictureOfTheControlOrSaysWhyNot)
{
    prompts->saveFile = dir.filePath("trend.png");
    Trigger("Export PNG…");
    const QImage picture(prompts->saveFile);
    ASSERT_FALSE(picture.isNull());
    EXPECT_EQ(picture.size(), control->size() * control->devicePixelRatioF());

    prompts->saveFile = dir.filePath("no-such-folder/trend.png");
    Trigger("Export PNG…");
    ASSERT_EQ(prompts->problems.size(), 1);
    EXPECT_TRUE(prompts->problems[0].startsWith("could not write")) << prompts->problems[0].toStdString();
}

TEST_F(TrendMenu, ExportCsvWritesTheShownRangeOrSaysWhyNot)
{
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    control->DefineTags();
    control->PutValues(std::vector<float>{42.5f});
    Clock::Advance(1);
    control->tmr1sec_Timer();
    prompts->saveFile = dir.filePath("trend.csv");
    Trigger("Export CSV…");
    QFile written(prompts->saveFile);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    EXPECT_EQ(QString::fromUtf8(written.readAll()), control->ShownRangeCsv());
    EXPECT_TRUE(control->ShownRangeCsv().startsWith(QStringLiteral("Time,FIC101.PV")));

    prompts->saveFile = dir.filePath("no-such-folder/trend.csv");
    Trigger("Export CSV…");
    ASSERT_EQ(prompts->problems.size(), 1);
    EXPECT_TRUE(prompts->problems[0].startsWith("could not write")) << prompts->problems[0].toStdString();
}

// The host on the simulated historian: it defines its tags when the historian is ready, and the tag a
// user names in the control's tag panel; a new logon defines them again, the user's tag included.
TEST_F(TrendMenu, TheHostDefinesItsTagsTheUsersTagAndAgainOnANewLogon)
{
    control->SetSimulate(true);
    auto* host = new DemoHost(*control, QString(), {QStringLiteral("FIC101.PV"), QStringLiteral("LIC205.PV")});
    window->SetHost(host);
    host->Connect();
    ASSERT_TRUE(control->Connection().Connected()) << control->StatusText().toStdString();
    EXPECT_EQ(control->NumTags(), 2);
    EXPECT_EQ(control->TagParameter(2), "LIC205.PV");
    EXPECT_GT(control->MaxSampleCount(), 0);

    QTest::mouseClick(control->findChild<QWidget*>("txtTag_1"), Qt::LeftButton);
    auto* typed = control->findChild<QLineEdit*>("txtTagEdit");
    typed->clear();
    QTest::keyClicks(typed, "tic310");
    QTest::mouseClick(control->findChild<QWidget*>("cmdTagEditOK"), Qt::LeftButton);
    EXPECT_EQ(control->TagParameter(2), "TIC310.PV");
    EXPECT_EQ(control->PtDesc(2), DemoHost::Describe("TIC310", "PV").description);
    EXPECT_EQ(host->DefinedTags(), QStringList({"FIC101.PV", "TIC310.PV"}));

    // A tag outside the plant gets a loop on 0..100.
    QTest::mouseClick(control->findChild<QWidget*>("txtTag_0"), Qt::LeftButton);
    typed->clear();
    QTest::keyClicks(typed, "xy9");
    QTest::mouseClick(control->findChild<QWidget*>("cmdTagEditOK"), Qt::LeftButton);
    EXPECT_EQ(control->TagParameter(1), "XY9.PV");
    EXPECT_EQ(control->PVEUHI(1), 100.0F);

    control->SetTagParameter(2, QStringLiteral("LIC205.PV")); // a script's change, not the host's
    emit control->PhdReady();
    EXPECT_EQ(control->TagParameter(1), "XY9.PV");
    EXPECT_EQ(control->TagParameter(2), "TIC310.PV");

    // Pushed values are the plant's present values of the host's tags.
    host->PushValues();
    Clock::Advance(1);
    control->tmr1sec_Timer();
    EXPECT_FALSE(std::isnan(control->CurrentValues()[1]));
}

} // namespace
