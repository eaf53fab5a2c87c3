/*
 * Tests how choosing a history window and the time-stepping buttons drive the control's trend and
 * navigation state, with no historian or web server involved. Before each test, the fixture shows
 * the control, names one tag and defines the tags. Tick advances the test clock one second and
 * then fires the one-second timer, and it is that timer that turns pushed values into history
 * samples. The tests check several things: the step buttons' Tag properties, their tooltips, the
 * sample method and the buffer size for each window; how samples carry over when the window
 * changes; appending after a jump to the present; commands with no window chosen; and the
 * start-time picker.
 */
#include "ControlFixture.h"

#include "history/HistBuffer.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>

using namespace quorvel;

// Choosing a window and stepping through time on the control itself, with no historian component and no
// web server: the trend of pushed values follows the chosen window.
class Navigation : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        control->show();
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->DefineTags();
    }
    void Tick()
    {
        // The clock moves before the handler runs, so each tick's sample is stamped one simulated
        // second later.
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    QPushButton* Button(const char* name) { return Child<QPushButton>(name); }
    // A navigation button's step is held in its "Tag" property, for example "-10n" on cmdLeft when
    // the window is 1h.
    QString Tag(const char* name) { return Button(name)->property("Tag").toString(); }
};

TEST_F(Navigation, ChoosingAWindowSetsItsStepsSampleMethodAndUpdatePeriod)
{
    struct Case {
        const char* window;
        const char* smallStep;
        const char* largeStep;
        const char* tip;
        const char* method;
        int ringSlots;
    };
    // 1 h in 6 divisions: 10-second averages, 361 of them; 7 d in 7: 34-hour small steps, hourly averages.
    const Case cases[] = {{"1h", "10n", "60n", " -10 min", "SNAPSHOT", 361},
                          {"7d", "34h", "7d", " -34 hrs", "AVERAGE", 169},
                          {"30d", "5d", "30d", " -5 days", "AVERAGE", 181}};
    for (const Case& c : cases) {
        control->SetHistoryWindow(QString::fromLatin1(c.window));
        const QString smallStep = QString::fromLatin1(c.smallStep);
        const QString largeStep = QString::fromLatin1(c.largeStep);
        // Back buttons carry the step with a leading minus and forward buttons with a plus.
        EXPECT_EQ(Tag("cmdLeft"), u'-' + smallStep) << c.window;
        EXPECT_EQ(Tag("cmdRight"), u'+' + smallStep) << c.window;
        EXPECT_EQ(Tag("cmdLargeLeft"), u'-' + largeStep) << c.window;
        EXPECT_EQ(Tag("cmdLargeRight"), u'+' + largeStep) << c.window;
        EXPECT_EQ(Button("cmdLeft")->toolTip(), QString::fromLatin1(c.tip)) << c.window;
        EXPECT_EQ(control->PhdSampleMethod(), QString::fromLatin1(c.method)) << c.window;
        EXPECT_EQ(control->History().MaxLength(), c.ringSlots) << c.window;
    }
}

TEST_F(Navigation, ChangingTheWindowKeepsThePushedTrendThatFits)
{
    control->SetHistoryWindow(QStringLiteral("5m"));
    // In the 5m window one sample is taken per tick, so 120 ticks give 120 samples.
    for (int s = 0; s < 120; ++s) {
        control->PutValues(std::vector<float>{static_cast<float>(s)});
        Tick();
    }
    ASSERT_EQ(control->History().NumSamples(), 120);
    // All 120 samples still fit in the wider window, and the newest one, at index 0, holds the
    // last value pushed, 119.
    control->SetHistoryWindow(QStringLiteral("1h"));
    EXPECT_EQ(control->History().NumSamples(), 120);
    bool valid = false;
    EXPECT_FLOAT_EQ(control->History().GetVal(1, 0, valid), 119.0f);
    // Now ten-second averages: the next sample comes after ten ticks.
    for (int s = 0; s < 9; ++s)
        Tick();
    EXPECT_EQ(control->History().NumSamples(), 120);
    Tick();
    EXPECT_EQ(control->History().NumSamples(), 121);
}

TEST_F(Navigation, JumpingToThePresentWithNoSourceLeavesTheTickAppending)
{
    control->SetHistoryWindow(QStringLiteral("5m"));
    // Stopping and then jumping back to the present must leave the live tick appending samples
    // from pushed values.
    Button("cmdStop")->click();
    Button("cmdRightNow")->click();
    ASSERT_TRUE(control->IsRealTime());
    control->PutValues(std::vector<float>{5.0f});
    Tick();
    EXPECT_EQ(control->History().NumSamples(), 1);
}

TEST_F(Navigation, WithNoWindowChosenTheCommandsSaySoAndChangeNothing)
{
    Child<QComboBox>("cmbHistWindow")->clear();
    // The combo box was just cleared, so this set finds no entry and leaves no window chosen.
    control->SetHistoryWindow(QStringLiteral("1h"));  // no such entry any more
    const QDateTime end = control->EndTime();
    // With no window, the large back step must keep real time and leave EndTime unchanged.
    Button("cmdLargeLeft")->click();
    EXPECT_TRUE(control->IsRealTime());
    EXPECT_EQ(control->EndTime(), end);
    EXPECT_EQ(control->PhdConnectionStatus(), "No history window is chosen");
}

TEST_F(Navigation, TheStartPickerShowsTheWindowEndingAtThePickedStartPlusTheWindow)
{
    control->SetHistoryWindow(QStringLiteral("15m"));
    control->txtStartTime_Click();
    ASSERT_TRUE(Child<QWidget>("dtpkStartTime")->isVisible());
    control->cmdStartTimeOK_Click();
    EXPECT_FALSE(Child<QWidget>("dtpkStartTime")->isVisible());
    EXPECT_FALSE(control->IsRealTime());
    // The start picker's latest start is a window before now, so the stretch ends at the present.
    EXPECT_EQ(control->EndTime(), Clock::Now().ToDateTime());
    EXPECT_EQ(control->StartTime(), Clock::Now().Add(u'n', -15).ToDateTime());
}
