/*
 * Checks the control as the fixture builds it. The chart calls made during construction are
 * compared, in order, with those a reference chart records when given the shared start-up sequence
 * at the same clock time. The tests then check the state the control starts in, that every named
 * child exists, and how the status label treats a property-read error.
 */
#include "ControlFixture.h"

#include "chart/ChartSetup.h"
#include "common/ChartDispid.h"
#include "common/Colour.h"
#include "control/MemoryPropertyBag.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

using namespace quorvel;
using namespace quorvel::ChartDispid;

using Startup = ControlTest;

// The control configures its chart with the shared start-up sequence, in its default colours, at the
// time it was created; the sequence's own calls and values are pinned down in the chart's tests.
TEST_F(Startup, ChartIsConfiguredWithTheStartupSequence)
{
    // The reference records instead of drawing, so its calls can be taken as a list and compared
    // with the control chart's list.
    FlpGrf reference;
    reference.SetRecording(true);
    // Default colours and the same Clock::Now() as the control's construction, so time-dependent
    // arguments match exactly.
    ChartSetup::Startup(reference, ChartSetup::Colours{}, false, Clock::Now());
    const std::vector<ChartCall> expected = reference.TakeCalls();

    // Taking the control's calls here captures everything its chart received during construction.
    const std::vector<ChartCall> calls = control->Chart().TakeCalls();
    // Checking the count first stops the loop from indexing past the shorter list. The per-index
    // loop then requires the same order, not just the same set of calls.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].kind, expected[i].kind) << "call " << i;
        EXPECT_EQ(calls[i].dispid, expected[i].dispid) << "call " << i;
        EXPECT_EQ(calls[i].args, expected[i].args) << "call " << i;
    }
}

TEST_F(Startup, SharedStateStartsAsInitialised)
{
    EXPECT_EQ(control->StatusText(), "No PHD Connection");
    EXPECT_EQ(Child<QLabel>("labelPHDConnectionStatus")->text(), "");
    EXPECT_EQ(Child<QLabel>("txtCursor")->text(), "Current Values");
    // A single tag by default, so the palette loop below covers only slot 1.
    EXPECT_EQ(control->NumTags(), 1);
    EXPECT_EQ(control->RightAxisTag(), 0);
    EXPECT_TRUE(Children().optAxisRight[0]->isChecked());
    EXPECT_TRUE(control->IsRealTime());
    EXPECT_FALSE(control->IsZoomed());
    EXPECT_EQ(Child<QLineEdit>("txtRealTime")->text(), "Real Time");
    EXPECT_EQ(control->FontSize(), 8);
    EXPECT_EQ(control->NonSelectableTextBackgroundColour(), 0xC8C8C8);
    // Slot i draws in palette entry 22 - i; the palette keeps black, 0x202020 and 0x808080 at 0, 4, 8.
    for (int nTrace = 1; nTrace <= 1; ++nTrace)
        EXPECT_EQ(control->TraceColour(nTrace),
                  static_cast<int>(control->Chart().Palette().ColourOf(22 - (nTrace - 1))));
    EXPECT_EQ(control->Chart().Palette().ColourOf(0), 0x000000u);
    EXPECT_EQ(control->Chart().Palette().ColourOf(4), 0x202020u);
    EXPECT_EQ(control->Chart().Palette().ColourOf(8), 0x808080u);
    // The history windows shipped beside the library fill the list.
    EXPECT_GT(control->HistoryDefCount(), 0);
    EXPECT_EQ(Child<QComboBox>("cmbHistWindow")->count(), control->HistoryDefCount());
    // Neither timer runs until a connection is started, so nothing ticks in a freshly built
    // control.
    EXPECT_FALSE(Children().tmr1sec->isActive());
    EXPECT_FALSE(Children().tmrPHDConnect->isActive());
    // 17 children, height then width each, recorded in twips.
    EXPECT_GT(control->DesignSizes()[0], 0);
    // 17 children with two values each gives 34 entries; index 33 is the width of the last child.
    EXPECT_GT(control->DesignSizes()[33], 0);
}

TEST_F(Startup, EveryChildCarriesItsName)
{
    for (const char* name : {"txtRealTime", "cmdZoomOut", "labelPHDConnectionStatus", "txtNow", "flpGrf",
                             "txtStartTime", "txtEndTime", "dtpkStartTime", "cmdStartTimeOK", "cmdStartTimeCancel",
                             "fraEndTime", "dtpkEndTime", "cmdEndTimeOK", "cmdEndTimeCancel", "fraNav", "cmdStop",
                             "cmdLeft", "cmdRight", "cmdLargeLeft", "cmdLargeRight", "cmdRightNow", "cmbHistWindow",
                             "txtZoomWindow", "txtCursor", "labelTag", "labelDescription", "labelEuHigh",
                             "labelEuLow", "shapeLegend", "fraAxisRight", "fraTagEdit", "txtTagEdit", "cmbParameter",
                             "cmdTagEditOK", "cmdTagEditCancel", "fraValueEdit", "txtValueEdit", "cmdValueEditOK",
                             "cmdValueEditCancel", "tmr1sec", "tmrPHDConnect"})
        EXPECT_NE(Child(name), nullptr) << name;
    // Each array is four widgets named with a suffix, for example "txtValue_0" through
    // "txtValue_3".
    for (const char* array : {"optPoint", "txtTag", "txtParameter", "txtPtDesc", "txtValue", "txtEu", "txtEULO",
                              "txtEUHI", "lineLegend", "optAxisRight"})
        for (int i = 0; i < 4; ++i)
            EXPECT_NE(Child((QByteArray(array) + '_' + QByteArray::number(i)).constData()), nullptr) << array << i;
    EXPECT_EQ(Child<QPushButton>("cmdRightNow")->text(), ">>|");
}

TEST_F(Startup, ClickOnAnErrorStatusShowsItAgainInNormalColours)
{
    MemoryPropertyBag bag;
    // "xyz" cannot be read as a colour, so reading the bag fails with a type mismatch and the
    // status label turns red.
    bag.Set("GraphBackColour", "xyz");
    control->UserControl_ReadProperties(bag);
    auto* label = Child<QLabel>("labelPHDConnectionStatus");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(255, 0, 0));
    control->show();
    QTest::mouseClick(label, Qt::LeftButton);
    // The click brings back the stored error text in grey on the control's own back colour.
    EXPECT_EQ(label->text(), "Read Properties: Type mismatch");
    EXPECT_EQ(label->palette().color(QPalette::WindowText), QColor(100, 100, 100));
    EXPECT_EQ(Colour::FromQColor(label->palette().color(QPalette::Window)),
              static_cast<std::uint32_t>(control->BackColour()));
}
