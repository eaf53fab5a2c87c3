#include "ChartMouse.h"
#include "ControlFixture.h"

#include "common/Nan.h"
#include "display/StatisticsTable.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"

#include <QApplication>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRegularExpression>

#include <cmath>
#include <optional>

using namespace quorvel;

namespace {

// Two pushed tags in the 30-minute window, averaged every 5 s: at T0 + S seconds (S a multiple of 5) the
// flow reads 10 S - 20 and the level S - 2, except at S = 155, where the level was pushed as no value.
class Statistics : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        mouse.emplace(control->Chart());
        control->show();
        Connect();
        control->SetNumTags(2);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
        control->DefineTags();
        control->SetPVEUHI(1, 4000.0f);
        control->SetPVEUHI(2, 400.0f);
        control->SetHistoryWindow(QStringLiteral("30m"));
        t0 = Clock::Now();
        for (int s = 1; s <= 300; ++s)
            Push(s);
        ASSERT_EQ(control->History().NumSamples(), 60);
        table = Child<StatisticsTable>("tblStatistics");
        ASSERT_NE(table, nullptr);
    }
    void Push(int s)
    {
        const float level = s > 150 && s <= 155 ? Nan::Value() : static_cast<float>(s);
        control->PutValues(std::vector<float>{10.0f * static_cast<float>(s), level});
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    Date At(double seconds) const { return t0.AddSeconds(seconds); }
    void Click(double seconds, Qt::KeyboardModifiers keys = Qt::NoModifier)
    {
        mouse->Hold(keys);
        mouse->Click(mouse->XOf(At(seconds)), mouse->MidY());
        mouse->Hold(Qt::NoModifier);
    }
    QStringList Lines() { return control->Statistics().split(u'\n', Qt::SkipEmptyParts); }
    // No other child shown where the table is.
    void ExpectNothingCovered()
    {
        for (const QObject* object : control->children()) {
            const auto* w = qobject_cast<const QWidget*>(object);
            if (!w || w == table || !w->isVisible())
                continue;
            EXPECT_FALSE(w->geometry().intersects(table->geometry())) << w->objectName().toStdString();
        }
    }

    std::optional<ChartMouse> mouse;
    Date t0;
    StatisticsTable* table = nullptr;
};

TEST_F(Statistics, TwoCursorsGiveEachTagsFiguresBetweenThemBesideTheRows)
{
    control->cmdStop_Click();
    EXPECT_TRUE(control->Statistics().isEmpty());
    EXPECT_FALSE(table->isVisible());

    // The second cursor placed before the first: the stretch is the same either way round, and holds the
    // samples 105 ... 200.
    Click(202.5);
    EXPECT_TRUE(control->Statistics().isEmpty());  // one cursor describes no stretch
    Click(102.5, Qt::ShiftModifier);
    ASSERT_TRUE(control->Cursor().Second().Shown());
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^Between cursors  00:01:(39|40|41)$")).match(lines[0]).hasMatch())
        << lines[0].toStdString();
    EXPECT_EQ(lines[1], "Tag\tMin\tMax\tMean\tFirst\tLast\tChange\tMissing");
    EXPECT_EQ(lines[2], "FIC101.PV\t1030\t1980\t1505\t1030\t1980\t950\t0");
    // The level's missing sample at 155 is left out of the figures (19 samples, mean 2857 / 19) and counted.
    EXPECT_EQ(lines[3], "LIC205.PV\t103\t198\t150\t103\t198\t95\t1");

    // The table beside the rows shows the same, each tag's figures level with its row, covering nothing.
    ASSERT_TRUE(table->isVisible());
    EXPECT_EQ(table->Placed(), StatisticsTable::Place::BesideRows);
    EXPECT_EQ(table->Title(), lines[0]);
    EXPECT_EQ(table->Cells()[0].join(u'\t'), lines[2].section(u'\t', 1));
    EXPECT_EQ(table->Cells()[1].join(u'\t'), lines[3].section(u'\t', 1));
    ExpectNothingCovered();
    EXPECT_GT(table->geometry().left(), Children().fraAxisRight->geometry().right());
    EXPECT_LT(table->geometry().right(), Children().fraNav->geometry().left());
    EXPECT_LE(table->geometry().top(), Children().txtValue[0]->geometry().top());
    EXPECT_GE(table->geometry().bottom(), Children().txtValue[1]->geometry().bottom());

    // Dragging the second cursor to 152.5 s: the stretch now starts at 155, where the level is missing.
    const double x = control->Cursor().Second().X();
    mouse->Down(x, mouse->MidY());
    mouse->Move(mouse->XOf(At(152.5)), mouse->MidY());
    mouse->Up(mouse->XOf(At(152.5)), mouse->MidY());
    EXPECT_EQ(Lines().value(2), "FIC101.PV\t1530\t1980\t1755\t1530\t1980\t450\t0");
    EXPECT_EQ(Lines().value(3), "LIC205.PV\t158\t198\t178\t158\t198\t40\t1");
    EXPECT_EQ(table->Cells()[1].value(3), "158");

    // A plain click on the second cursor takes it away alone: no stretch, no table, the first stays.
    mouse->Click(control->Cursor().Second().X(), mouse->MidY());
    EXPECT_FALSE(control->Cursor().Second().Shown());
    EXPECT_TRUE(control->Cursor().CursorShown());
    EXPECT_TRUE(control->Statistics().isEmpty());
    EXPECT_FALSE(table->isVisible());
}

TEST_F(Statistics, InRealTimeTheFiguresFollowEachNewSample)
{
    Click(102.5);
    Click(202.5, Qt::ShiftModifier);
    ASSERT_TRUE(control->IsRealTime());
    EXPECT_EQ(Lines().value(2).section(u'\t', 5, 5), "1980");
    // The plot runs from the first sample (5 s) to the newest; five seconds on it reaches 305 s, and the
    // cursors, staying where they are on it, stand at 104.2 s and 205.8 s: the stretch ends at the sample
    // of 205 s.
    for (int s = 301; s <= 305; ++s)
        Push(s);
    EXPECT_EQ(Lines().value(2).section(u'\t', 5, 5), "2030");
    EXPECT_EQ(table->Cells()[0].value(4), "2030");
}

TEST_F(Statistics, AZoomWithoutASecondCursorCoversTheZoomedRange)
{
    // 100 s from 102.5 s, away from the samples every 5 s: the range holds those of 105 ... 200 s.
    mouse->Drag(mouse->XOf(At(102.5)), mouse->YOf(1, 2000), mouse->XOf(At(202.5)), mouse->YOf(1, 200));
    ASSERT_TRUE(control->IsZoomed());
    ASSERT_EQ(control->StartTime().secsTo(control->EndTime()), 100);
    const QStringList lines = Lines();
    ASSERT_EQ(lines.size(), 4);
    EXPECT_EQ(lines[0], QStringLiteral("Zoomed range  00:01:40"));
    EXPECT_EQ(lines[2], "FIC101.PV\t1030\t1980\t1505\t1030\t1980\t950\t0");
    EXPECT_TRUE(table->isVisible());
    ExpectNothingCovered();

    // One cursor in the zoom: still the zoomed range; a second: the stretch between the two.
    Click(150);
    EXPECT_TRUE(Lines().value(0).startsWith("Zoomed range"));
    Click(180, Qt::ShiftModifier);
    EXPECT_TRUE(Lines().value(0).startsWith("Between cursors"));

    // Zoom Out takes the cursors away and the zoom with them: nothing to describe.
    Child<QPushButton>("cmdZoomOut")->click();
    EXPECT_TRUE(control->Statistics().isEmpty());
    EXPECT_FALSE(table->isVisible());
}

TEST_F(Statistics, WithoutRoomBesideTheRowsTheTableSitsInThePlotOrHidesAndItCanBeSwitchedOff)
{
    control->cmdStop_Click();
    Click(102.5);
    Click(202.5, Qt::ShiftModifier);
    ASSERT_TRUE(table->isVisible());

    control->SetStatisticsVisible(false);
    EXPECT_FALSE(control->property("StatisticsVisible").toBool());
    EXPECT_FALSE(table->isVisible());
    // The figures are still there for a script.
    EXPECT_EQ(Lines().size(), 4);
    ASSERT_TRUE(control->setProperty("StatisticsVisible", true));
    EXPECT_TRUE(table->isVisible());

    // Too narrow for the table beside the rows: an inset in the plot's lower left corner, covering nothing
    // but the plot, never squeezed over the buttons.
    FlpGrf& chart = control->Chart();
    for (const QSize size : {QSize(1000, 600), QSize(800, 500)}) {
        control->resize(size);
        QApplication::processEvents();
        SCOPED_TRACE(size.width());
        ASSERT_TRUE(table->isVisible());
        EXPECT_EQ(table->Placed(), StatisticsTable::Place::InPlot);
        EXPECT_TRUE(chart.PlotRect().translated(chart.pos()).contains(table->geometry()));
        for (const QObject* object : control->children()) {
            const auto* w = qobject_cast<const QWidget*>(object);
            if (w && w != table && w != &chart && w->isVisible()) {
                EXPECT_FALSE(w->geometry().intersects(table->geometry())) << w->objectName().toStdString();
            }
        }
        // A press on it is a press on the chart beneath.
        EXPECT_EQ(control->childAt(table->geometry().center()), &chart);
        EXPECT_EQ(Lines().size(), 4);
    }
    // A plot too small to keep readable under it: not shown.
    control->resize(520, 300);
    QApplication::processEvents();
    EXPECT_FALSE(table->isVisible());
    control->resize(kWidth, kHeight);
    EXPECT_TRUE(table->isVisible());
    EXPECT_EQ(table->Placed(), StatisticsTable::Place::BesideRows);
    ExpectNothingCovered();

    // A larger font for the rows is the table's font too, and it still covers nothing.
    control->SetFontSize(10);
    EXPECT_EQ(table->font(), Children().txtCursor->font());
    EXPECT_TRUE(table->isVisible());
    if (table->Placed() == StatisticsTable::Place::BesideRows)
        ExpectNothingCovered();
}

} // namespace
