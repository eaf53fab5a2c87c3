/*
 * Tests how the control decides which tag each value axis shows, and a few settings that sit
 * beside that choice. DefineThreeTags gives three tags ranges whose pushed values are each half
 * the range, defines them against an empty historian and records one sample. The tests then click
 * option buttons or delete slots, and read the axis ranges, the newest plotted point and palette
 * colours. Option buttons and SelectedTag/RightAxisTag count rows from 0, while the setters,
 * DeleteTag and Point count slots from 1.
 */
#include "ControlFixture.h"

#include "common/ChartDispid.h"
#include "chart/ChartPalette.h"
#include "common/Colour.h"
#include "history/HistBuffer.h"

#include <QImage>
#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

using namespace quorvel;

// Which tag each value axis shows, chosen with the option buttons beside the rows or moved by the control
// when a tag goes; and the tags DefineTags keeps.
class Axes : public ControlTest {
protected:
    // FIC101 0..200, LIC205 0..300 (its 150 is half its range), TI300 -50..50.
    void DefineThreeTags()
    {
        control->show();
        control->SetNumTags(3);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
        control->SetTagParameter(3, QStringLiteral("TI300.PV"));
        // Slots 1 and 2 keep their default low limit, which the ranges above give as 0.
        control->SetPVEUHI(1, 200.0f);
        control->SetPVEUHI(2, 300.0f);
        control->SetPVEULO(3, -50.0f);
        control->SetPVEUHI(3, 50.0f);
        // Connect has to come before DefineTags, or no tag finds a connection.
        Connect();
        control->DefineTags();
        // One value per slot, in order. Each is 50 percent of its range: 100 of 0..200, 150 of
        // 0..300, 0 of -50..50.
        control->PutValues(std::vector<float>{100.0f, 150.0f, 0.0f});
        // Records sample 1, so the chart has a newest point to read.
        Tick();
    }
    void Tick()
    {
        // The pinned clock moves first, so each timer pass stamps its sample a second later.
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    // Axis 1 is the left axis, which carries the selected tag's range, and axis 2 is the right
    // axis.
    const ChartAxis& Axis(int axis) { return control->Chart().Model().Axis(axis); }
    double NewestPoint(int trace)
    {
        // Chart points are numbered from 1, so the sample count is the newest point's number.
        // Trace n is slot n, and trace 0 holds the point's time.
        const int points = control->History().NumSamples();
        return control->Chart().Get(ChartDispid::kPointValue, {points, trace}).toDouble();
    }
    // Converts a 0-based row to the 1-based slot TraceColour takes.
    std::uint32_t TraceColour(int slot) { return static_cast<std::uint32_t>(control->TraceColour(slot + 1)); }
};

TEST_F(Axes, ClickingAPointButtonPutsThatTagOnTheLeftAxisInItsUnits)
{
    DefineThreeTags();
    ASSERT_DOUBLE_EQ(NewestPoint(2), 50.0);  // LIC205 in percent while tag 1 is on the left
    // Row 1 is LIC205, so SelectedTag reads back 1.
    QTest::mouseClick(Children().optPoint[1], Qt::LeftButton);
    EXPECT_EQ(control->SelectedTag(), 1);
    EXPECT_DOUBLE_EQ(Axis(1).maximum, 300.0);
    EXPECT_DOUBLE_EQ(Axis(1).minimum, 0.0);
    EXPECT_DOUBLE_EQ(NewestPoint(2), 150.0);
    // FIC101 is off the left axis now, so its 100 of 0..200 is drawn as 50.
    EXPECT_DOUBLE_EQ(NewestPoint(1), 50.0);  // FIC101's 100 of 0..200 now in percent
}

TEST_F(Axes, ClickingARightAxisButtonGivesTheRightAxisThatTagsColour)
{
    DefineThreeTags();
    QTest::mouseClick(Children().optAxisRight[0], Qt::LeftButton);
    EXPECT_EQ(control->RightAxisTag(), 0);
    // Axis colours are palette indices, so both sides are compared as resolved colours.
    EXPECT_EQ(control->Chart().Palette().ColourOf(Axis(2).colour), TraceColour(0));
}

TEST_F(Axes, NumTagsGivesTheRightAxisTheLastTagsColour)
{
    // SetNumTags alone, with no tags defined, already puts the right axis on the last row.
    control->SetNumTags(3);
    EXPECT_TRUE(Children().optAxisRight[2]->isChecked());
    EXPECT_EQ(control->Chart().Palette().ColourOf(Axis(2).colour), TraceColour(2));
}

TEST_F(Axes, DeletingTheSelectedTagPutsTheFirstTagLeftOnTheLeftAxis)
{
    DefineThreeTags();
    // Slot 1 is FIC101, the tag on the left axis, so the left axis moves to row 1 (LIC205).
    control->DeleteTag(1);
    EXPECT_EQ(control->SelectedTag(), 1);
    EXPECT_TRUE(Children().optPoint[1]->isChecked());
    // LIC205's 150 is drawn against its own 0..300 scale, not the deleted slot's reset 0..100.
    EXPECT_DOUBLE_EQ(Axis(1).maximum, 300.0);
    EXPECT_DOUBLE_EQ(NewestPoint(2), 150.0);
    EXPECT_EQ(control->ValidTagCount(), 2);
}

TEST_F(Axes, DeletingTheTagOnBothAxesMovesLeftToTheFirstAndRightToTheLast)
{
    DefineThreeTags();
    QTest::mouseClick(Children().optPoint[1], Qt::LeftButton);
    QTest::mouseClick(Children().optAxisRight[1], Qt::LeftButton);
    // Slot 2 is LIC205, the tag now on both axes. The left axis goes to row 0 with FIC101's 0..200
    // range, and the right axis goes to row 2.
    control->DeleteTag(2);
    EXPECT_EQ(control->SelectedTag(), 0);
    EXPECT_EQ(control->RightAxisTag(), 2);
    EXPECT_DOUBLE_EQ(Axis(1).maximum, 200.0);
    EXPECT_EQ(control->Chart().Palette().ColourOf(Axis(2).colour), TraceColour(2));
    EXPECT_TRUE(Children().optAxisRight[2]->isChecked());
}

TEST_F(Axes, DefineTagsClearsALaterSlotNamingTheSameTag)
{
    control->SetNumTags(3);
    control->SetTagParameter(1, QStringLiteral("LIC205.PV"));
    control->SetTagParameter(2, QStringLiteral("FIC101.PV"));
    // Slot 3 repeats slot 1's tag, so the later slot is the one cleared.
    control->SetTagParameter(3, QStringLiteral("LIC205.PV"));
    Connect();
    control->DefineTags();
    EXPECT_TRUE(control->Point(1)->property("IsValidTag").toBool());
    EXPECT_TRUE(control->Point(2)->property("IsValidTag").toBool());
    EXPECT_FALSE(control->Point(3)->property("IsValidTag").toBool());
    EXPECT_EQ(control->ValidTagCount(), 2);
    // Row 2 is slot 3. Its name box is emptied and its point button disabled.
    EXPECT_TRUE(Children().txtTag[2]->text().isEmpty());
    EXPECT_FALSE(Children().optPoint[2]->isEnabled());
}

TEST_F(Axes, ChangingNumTagsKeepsTheTrendOfTheTagsThatStay)
{
    DefineThreeTags();
    Tick();
    ASSERT_EQ(control->History().NumSamples(), 2);
    // Shrinking keeps both samples. GetVal takes a 1-based slot and a 0-based sample.
    control->SetNumTags(2);
    EXPECT_EQ(control->History().NumSamples(), 2);
    bool valid = false;
    EXPECT_FLOAT_EQ(control->History().GetVal(2, 0, valid), 150.0f);
    EXPECT_TRUE(valid);
    control->SetNumTags(4);
    EXPECT_EQ(control->History().NumSamples(), 2);
    EXPECT_FLOAT_EQ(control->History().GetVal(1, 1, valid), 100.0f);
    // Slot 4 is new and has no history, so its sample reads as NaN.
    EXPECT_TRUE(std::isnan(control->History().GetVal(4, 0, valid)));
}

// The control's own background and the graph's are two colours: a dark control background is a colour,
// never a palette entry, and it leaves the graph's background alone.
TEST_F(Axes, BackColourNeitherTurnsIntoAPaletteEntryNorRepaintsTheGraph)
{
    control->SetGraphBackColour(0x000080);  // dark red plot
    const int graphBack = control->Chart().Model().BackColour();
    // 0x00000A is the number 10. The checks below make sure it was kept as a colour and not taken
    // as palette index 10.
    control->SetBackColour(0x00000A);
    const ChartPalette& palette = control->Chart().Palette();
    EXPECT_EQ(palette.ColourOf(control->Chart().Model().StockBackColour()), palette.ColourOf(palette.IndexOf(0x00000A)));
    EXPECT_NE(control->Chart().Model().StockBackColour(), 10);
    EXPECT_EQ(control->Chart().Model().BackColour(), graphBack);
    EXPECT_EQ(control->Chart().Model().PlotBackColour(), graphBack);
    // The picture: the margin and the plot keep the graph's colour.
    control->resize(kWidth, kHeight);
    // Pixel (2, 2) lies in the margin, outside the plot rectangle.
    const QImage image = control->Chart().Snapshot(1.0);
    EXPECT_EQ(Colour::FromQColor(image.pixelColor(2, 2)), palette.ColourOf(graphBack));
}
