/*
 * Exercises the graph control's historian path against a scripted, recording historian that the
 * fixture serves under a prog id. Tests script per-tag answers into `script->history` and drive
 * the connect timer and tag definition directly. They then inspect the recorded call list, the
 * status text and colour, the history buffer and the chart calls. A fetch runs when DefineTags or
 * a left-step click asks for a window, and its rows land in `control->History()` with row 0 the
 * newest. Connecting must come before DefineTags, and `script->calls` is cleared after connecting
 * so that only the registration and fetch calls remain to be checked. A second suite runs the same
 * sequence on the simulator, where the ready signal triggers tag definition.
 */
#include "ControlFixture.h"
#include "TestHistorian.h"

#include "common/ChartDispid.h"
#include "common/Colour.h"
#include "history/HistBuffer.h"
#include "sources/FetchRequest.h"
#include "sources/PhdConnection.h"
#include "tags/TagDef.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <cmath>

using namespace quorvel;
using quorvel::test::HistorianScript;
using quorvel::test::TagHistory;

namespace {

// Compared with the integer that StatusTextColour returns: failure statuses are expected in kRed
// and the connected status in kStatusGrey.
constexpr int kRed = 0x0000FF;
constexpr int kStatusGrey = 0x646464;

// A control logged on to a recording historian served as "VisualPHD.Data", with the clock pinned at
// 2026-12-05 10:00:00 and the 30-minute window chosen.
class Historian : public ControlTest {
protected:
    // ServedProgId registers the recording factory, so component creation by the connect timer
    // reaches `script`; InitProperties and show put the control in run mode, which starts the
    // connect timer.
    void SetUp() override
    {
        ControlTest::SetUp();
        served = std::make_unique<test::ServedProgId>(QStringLiteral("VisualPHD.Data"),
                                                      test::RecordingHistorianFactory(script));
        control->UserControl_InitProperties();
        control->show();
    }
    // The base teardown runs while the served prog id still exists, and the served prog id is
    // reset only afterwards.
    void TearDown() override
    {
        ControlTest::TearDown();
        served.reset();
    }

    // Calls the timer slot directly, so each call is exactly one connect attempt with no waiting
    // on the event loop.
    void ConnectTimer() { control->tmrPHDConnect_Timer(); }
    QString Status() const { return control->PhdConnectionStatus(); }
    // Reads the WindowText colour of the status label and converts it to the same integer form as
    // kRed and kStatusGrey.
    int StatusTextColour() const
    {
        return static_cast<int>(Colour::FromQColor(
            control->Children().labelPHDConnectionStatus->palette().color(QPalette::WindowText)));
    }
    // Connects and defines `tags` in slots 1.., with the calls so far forgotten.
    void DefineTags(const QStringList& tags)
    {
        control->SetNumTags(static_cast<int>(tags.size()));
        for (int i = 0; i < tags.size(); ++i)
            control->SetTagParameter(i + 1, tags[i]);
        // Connects only when not yet connected, so a test that calls DefineTags repeatedly in a
        // loop reuses one logon.
        if (!control->Connection().Connected())
            ConnectTimer();
        // Clearing after the connect and before DefineTags leaves only the registration and fetch
        // calls, which tests then index from position 0.
        script->calls.clear();
        control->DefineTags();
    }
    // `count` samples of `tag`, oldest first, `spacing` seconds apart, the newest `newestOffset` seconds
    // from the present; values first, first + 1, ...; every confidence 100 unless given.
    void Answer(const QString& tag, int count, double first, int spacing = 15, int newestOffset = 0,
                const std::map<int, int>& confidences = {})
    {
        TagHistory history;
        const Date now = Clock::Now();
        for (int k = 0; k < count; ++k) {
            history.values.append(first + k);
            // Oldest first: with count 5, spacing 15 and newestOffset 0, k=0 is stamped now−60 and
            // k=4 is stamped now; with newestOffset 30, the newest is stamped now+30.
            history.timestamps.append(now.AddSeconds(newestOffset - (count - 1 - k) * spacing).Value());
            const auto c = confidences.find(k);
            // Confidence keys are sample indexes counted oldest first, so {2, 99} marks the middle
            // one of five samples.
            history.confidences.append(c == confidences.end() ? 100 : c->second);
        }
        script->history[tag] = history;
    }
    // The valid flag is ignored; tests pass 1-based tag numbers, and index 0 is the newest row.
    float Value(int tagNumber, int index) const
    {
        bool valid = false;
        return control->History().GetVal(tagNumber, index, valid);
    }
    Date Time(int index) const
    {
        bool valid = false;
        return control->History().GetTimestamp(index, valid);
    }
    // Pushes and ticks for up to an hour of seconds; whether the tick appended anything by then.
    bool TicksAppend()
    {
        // Pushes 5.0 into slot 0 and ticks once per simulated second, because a tick need not
        // append on every call. The 3600 bound makes a control that never appends return false
        // instead of looping forever.
        for (int s = 0; s < 3600 && control->History().NumSamples() == 0; ++s) {
            control->PutValues(std::vector<float>{5.0f});
            Clock::Advance(1);
            control->tmr1sec_Timer();
        }
        return control->History().NumSamples() > 0;
    }
    // The calls from the first one named `from` on.
    QStringList CallsFrom(const QString& from) const
    {
        // indexOf finds the first match only; a missing name gives an empty list, so checks
        // against it fail rather than index out of range.
        const qsizetype at = script->calls.indexOf(from);
        return at < 0 ? QStringList() : script->calls.mid(at);
    }

    // Shared, because the factory handed to ServedProgId holds its own reference, through which
    // the recording historian logs calls and reads answers.
    std::shared_ptr<HistorianScript> script = std::make_shared<HistorianScript>();
    std::unique_ptr<test::ServedProgId> served;
};

// Each case fixes one more setting than the one before, so validation fails one field later each
// time.
TEST_F(Historian, ConnectTimerChecksTheSettingsThenLogsOnInTheHistoriansOrder)
{
    struct Case {
        const char* host;
        const char* user;
        const char* password;
        const char* status;
    };
    // Each failure releases the component, so the next tick starts afresh with the corrected setting.
    const Case cases[] = {
        {"  ", "", "", "PHD Connect Timer: Invalid PHD Host Name"},
        {"h1", "", "", "PHD Connect Timer: Invalid PHD User Name"},
        {"h1", "u", "", "PHD Connect Timer: Invalid PHD Password"},
    };
    QSignalSpy ready(control.get(), &GraphOCX::PhdReady);
    QTimer* timer = control->Children().tmrPHDConnect;
    // Before each validation failure, the only recorded call is "create", so no historian member
    // is called with a bad setting.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.status);
        control->SetPhdHostName(QString::fromLatin1(c.host));
        control->SetPhdUserName(QString::fromLatin1(c.user));
        control->SetPhdPassword(QString::fromLatin1(c.password));
        script->calls.clear();
        ConnectTimer();
        EXPECT_EQ(Status(), QString::fromLatin1(c.status));
        EXPECT_EQ(StatusTextColour(), kRed);
        EXPECT_EQ(script->calls, QStringList{QStringLiteral("create")});
        EXPECT_FALSE(control->Connection().Connected());
        EXPECT_TRUE(timer->isActive());
        // After a failure, the timer stays armed at the retry interval, so the next tick tries
        // again.
        EXPECT_EQ(timer->interval(), GraphOCX::kConnectRetryMs);
    }
    EXPECT_EQ(ready.count(), 0);

    control->SetPhdPassword(QStringLiteral("p"));
    script->calls.clear();
    ConnectTimer();
    EXPECT_EQ(Status(), QStringLiteral("Connected to h1"));
    EXPECT_EQ(StatusTextColour(), kStatusGrey);
    // The logon order under test: the host, sampling and confidence settings are given first, and
    // Login comes last.
    EXPECT_EQ(script->calls, (QStringList{"create", "HostName=h1", "SampleFrequency=15", "MinimumConfidence=0",
                                          "SampleMethod=SNAPSHOT", "Login(u,p)"}));
    EXPECT_FALSE(timer->isActive());
    EXPECT_EQ(ready.count(), 1);

    // Connected: a further tick does nothing.
    script->calls.clear();
    // When already connected, the tick neither creates nor calls anything, and PhdReady is not
    // emitted a second time.
    ConnectTimer();
    EXPECT_TRUE(script->calls.isEmpty());
    EXPECT_EQ(ready.count(), 1);
}

TEST_F(Historian, ARefusedLogonIsTriedAgainAndACorrectedPasswordConnects)
{
    // The recording historian refuses Login unless the password matches `script->password`.
    script->password = QStringLiteral("secret");
    control->SetPhdPassword(QStringLiteral("wrong"));
    ConnectTimer();
    EXPECT_EQ(Status(), QStringLiteral("PHD Connect Timer: Logon refused"));
    EXPECT_FALSE(control->Connection().Connected());

    control->SetPhdPassword(QStringLiteral("secret"));
    ConnectTimer();
    EXPECT_EQ(Status(), QStringLiteral("Connected to phdsrv01"));
    EXPECT_TRUE(control->Connection().Connected());
    // Two creations show that the refused component was dropped and a fresh one was created for
    // the retry.
    EXPECT_EQ(script->created, 2);
}

// Simulate bypasses the served factory, so `created` stays 0 even though the status reads
// connected.
TEST_F(Historian, SimulateChoosesTheSimulatorAndAMissingComponentIsNamed)
{
    control->SetSimulate(true);
    ConnectTimer();
    EXPECT_EQ(Status(), QStringLiteral("Connected to phdsrv01"));
    EXPECT_EQ(script->created, 0);

    // `other` is built while the prog id is still served; its tick runs after the reset, so
    // creation fails and the status names the prog id.
    auto other = std::make_unique<GraphOCX>();
    served.reset();
    other->tmrPHDConnect_Timer();
    const QString status = other->PhdConnectionStatus();
    EXPECT_TRUE(status.startsWith(QStringLiteral("PHD Connect Timer: "))) << status.toStdString();
    EXPECT_TRUE(status.contains(QStringLiteral("VisualPHD.Data"))) << status.toStdString();
}

// The fixture's InitProperties and show already leave the connect timer running, without any
// properties read from a file.
TEST_F(Historian, TheConnectTimerStartsInRunModeWithTheHistorianSourceOnly)
{
    // A control placed without stored properties connects as well as one read from a file.
    EXPECT_TRUE(control->Children().tmrPHDConnect->isActive());

    GraphOCX designing;
    // With the ambient user mode false, InitProperties does not start the timer.
    designing.SetAmbientUserMode(false);
    designing.UserControl_InitProperties();
    EXPECT_FALSE(designing.Children().tmrPHDConnect->isActive());

    // Only the historian data source keeps the connect timer running; switching back to it
    // restarts the timer.
    control->SetDataSource(GraphOCX::DataSrcWeb);
    EXPECT_FALSE(control->Children().tmrPHDConnect->isActive());
    control->SetDataSource(GraphOCX::DataSrcPHD);
    EXPECT_TRUE(control->Children().tmrPHDConnect->isActive());
}

// DefineTags without a logon: the status turns red, the control stays in Real Time, and the buffer
// is still sized to NumTags (3).
TEST_F(Historian, DefineTagsWithoutAConnectionShowsTheNoConnectionDisplay)
{
    control->SetNumTags(3);
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    // Drains the chart calls made so far, so that only those made by DefineTags are searched for
    // the clear.
    control->Chart().TakeCalls();
    control->DefineTags();
    EXPECT_EQ(Status(), QStringLiteral("No Connection to PHD"));
    EXPECT_EQ(StatusTextColour(), kRed);
    EXPECT_TRUE(control->NoConnection());
    EXPECT_TRUE(control->IsRealTime());
    EXPECT_EQ(control->History().NumTags(), 3);
    bool cleared = false;
    for (const ChartCall& call : control->Chart().TakeCalls())
        cleared = cleared || (call.kind == u"put" && call.dispid == ChartDispid::kClearPoints &&
                              call.args.value(0).toBool());
    EXPECT_TRUE(cleared);
    // Defining the tags is left unfinished: pushed values are not trended until it is done again.
    EXPECT_FALSE(TicksAppend());

    DefineTags({QStringLiteral("FIC101.PV")});
    EXPECT_FALSE(control->NoConnection());
    EXPECT_TRUE(TicksAppend());
}

// "NOPOINT" has no dot and is skipped, and the second FIC101.PV is registered once, so only two
// Add calls follow removeAll.
TEST_F(Historian, TagsAreRegisteredBySlotOncePerPointThenTheWindowIsFetched)
{
    DefineTags({QStringLiteral("FIC101.PV"), QStringLiteral("NOPOINT"), QStringLiteral("LIC205.PV"),
                QStringLiteral("FIC101.PV")});
    const QStringList expected{"removeAll", "Add(FIC101.PV)", "Add(LIC205.PV)"};
    EXPECT_EQ(script->calls.mid(0, 3), expected);
    const QStringList fetch = CallsFrom(QStringLiteral("Count"));
    // The fetch asks for the 30-minute window up to NOW, then reads the results once for each
    // distinct point, in slot order.
    EXPECT_EQ(fetch, (QStringList{"Count", "StartTime=NOW-30M", "EndTime=NOW", "Fetch", "Item(FIC101.PV)",
                                  "UnpackResults(FIC101.PV)", "Item(LIC205.PV)", "UnpackResults(LIC205.PV)"}));
    // The spacing and method are given just before the count.
    const qsizetype count = script->calls.indexOf(QStringLiteral("Count"));
    // Guards the `count - 2` index below.
    ASSERT_GE(count, 2);
    EXPECT_TRUE(script->calls[count - 2].startsWith(QStringLiteral("SampleFrequency=")));
    EXPECT_EQ(script->calls[count - 1], QStringLiteral("SampleMethod=SNAPSHOT"));

    // Slot 4 duplicates slot 1 and is not counted: its box stays empty and its point is marked
    // invalid.
    EXPECT_EQ(control->ValidTagCount(), 2);
    EXPECT_EQ(Children().txtTag[0]->text(), QStringLiteral("FIC101"));
    EXPECT_EQ(Children().txtTag[1]->text(), QString());
    EXPECT_EQ(Children().txtTag[2]->text(), QStringLiteral("LIC205"));
    EXPECT_EQ(Children().txtTag[3]->text(), QString());
    EXPECT_FALSE(control->Point(4)->property("IsValidTag").toBool());
}

// With the web source, DefineTags still parses and shows the tags but records no historian call at
// all.
TEST_F(Historian, TheWebSourceNeverCallsTheHistorianYetShowsTheTags)
{
    ConnectTimer();
    control->SetDataSource(GraphOCX::DataSrcWeb);
    script->calls.clear();
    control->SetNumTags(2);
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    control->SetTagParameter(2, QStringLiteral("LIC205"));
    control->DefineTags();
    EXPECT_TRUE(script->calls.isEmpty()) << script->calls.join(u' ').toStdString();
    EXPECT_EQ(Children().txtTag[0]->text(), QStringLiteral("FIC101"));
    EXPECT_EQ(Children().txtParameter[0]->text(), QStringLiteral("PV"));
    EXPECT_EQ(control->ValidTagCount(), 1);
    // The slot without a valid tag is cleared, as with the historian.
    EXPECT_EQ(Children().txtTag[1]->text(), QString());
    // "LIC205" has no parameter part, so the slot is invalid and reads back as ".".
    EXPECT_EQ(control->TagParameter(2), QStringLiteral("."));
}

// Changing the window in Real Time fetches at once, relative to NOW: 1h becomes 60 minutes.
TEST_F(Historian, RealTimeAsksForTheLastMinutesAndHistoryForDates)
{
    DefineTags({QStringLiteral("FIC101.PV")});
    script->calls.clear();
    control->SetHistoryWindow(QStringLiteral("1h"));
    EXPECT_TRUE(CallsFrom(QStringLiteral("StartTime=NOW-60M")).startsWith(QStringLiteral("StartTime=NOW-60M")));
    EXPECT_TRUE(script->calls.contains(QStringLiteral("EndTime=NOW")));

    // One small step back is one of the hour's six divisions.
    script->calls.clear();
    // The left step leaves Real Time. With a 1h window, one division is 60/6 = 10 minutes, so the
    // window ends 10 minutes before the pinned clock and starts an hour before that.
    QTest::mouseClick(Children().cmdLeft, Qt::LeftButton);
    EXPECT_FALSE(control->IsRealTime());
    EXPECT_TRUE(script->calls.contains(QStringLiteral("StartTime=date 2026-12-05 08:50:00")))
        << script->calls.join(u' ').toStdString();
    EXPECT_TRUE(script->calls.contains(QStringLiteral("EndTime=date 2026-12-05 09:50:00")));
}

TEST_F(Historian, RowsAlignAtTheNewestSampleAndLowConfidenceIsAGap)
{
    // The second tag has fewer samples: its oldest value repeats back to the first row.
    Answer(QStringLiteral("FIC101.PV"), 5, 1.0, 15, 0, {{2, 99}});
    // LIC205 fills rows 0–2 with 12, 11 and 10; rows 3 and 4 repeat its oldest value, 10.
    Answer(QStringLiteral("LIC205.PV"), 3, 10.0);
    DefineTags({QStringLiteral("FIC101.PV"), QStringLiteral("LIC205.PV")});
    ASSERT_EQ(control->History().NumSamples(), 5);
    EXPECT_EQ(control->MaxSampleCount(), 5);
    // MaxSampleCount is the longest tag's count, and SampleCount takes a 0-based slot, here the
    // second tag with 3 samples.
    EXPECT_EQ(control->SampleCount(1), 3);
    const float first[] = {5.0f, 4.0f, NAN, 2.0f, 1.0f};
    const float second[] = {12.0f, 11.0f, 10.0f, 10.0f, 10.0f};
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        if (std::isnan(first[i]))
            EXPECT_TRUE(std::isnan(Value(1, i)));
        else
            EXPECT_EQ(Value(1, i), first[i]);
        EXPECT_EQ(Value(2, i), second[i]);
        // The row times follow the longer tag: each row is 15 s older than the one before.
        EXPECT_EQ(Time(i).Value(), Clock::Now().AddSeconds(-15 * i).Value());
    }
    // The gap reaches the chart as the missing mark on the left-axis trace.
    int gaps = 0;
    // Reads trace 1 at chart points 1..5; only the NaN row should carry the missing mark.
    for (int p = 1; p <= 5; ++p)
        gaps += control->Chart().Get(ChartDispid::kPointValue, {p, 1}).toDouble() == ChartDispid::kMissingMark;
    EXPECT_EQ(gaps, 1);
    // In Real Time the newest row becomes the current values, and the tick runs on from it.
    EXPECT_EQ(control->CurrentValues()[0], 5.0f);
    EXPECT_EQ(control->CurrentValues()[1], 12.0f);
    EXPECT_TRUE(Children().tmr1sec->isActive());
    EXPECT_EQ(Status(), QStringLiteral("Connected to phdsrv01"));
    // The busy cursor set for the fetch must be restored once the fetch ends.
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST_F(Historian, AHistorianClockAheadIsReadBackToThePresent)
{
    struct Case {
        int newestOffset;
        int expectedNewest;
    };
    // A newest sample 30 s ahead of the clock is pulled back to now; one 30 s behind is kept as it
    // is. The spacing is preserved: row 3 lies 45 s before row 0.
    for (const Case c : {Case{30, 0}, Case{-30, -30}}) {
        SCOPED_TRACE(c.newestOffset);
        Answer(QStringLiteral("FIC101.PV"), 4, 1.0, 15, c.newestOffset);
        DefineTags({QStringLiteral("FIC101.PV")});
        ASSERT_EQ(control->History().NumSamples(), 4);
        EXPECT_EQ(Time(0).Value(), Clock::Now().AddSeconds(c.expectedNewest).Value());
        EXPECT_EQ(Time(3).Value(), Clock::Now().AddSeconds(c.expectedNewest - 45).Value());
    }
}

// Each case fails a different historian call during a left-step fetch. The two sampling setters
// give a generic message; later calls give a message prefixed with "FetchFromPHD: " followed by
// the error text.
TEST_F(Historian, AFailureAtAnyFetchCallKeepsTheBufferAndSaysWhere)
{
    struct Case {
        const char* failAt;
        const char* status;
    };
    const Case cases[] = {
        {"SampleFrequency", "Error fetching data from PHD"},
        {"SampleMethod", "Error fetching data from PHD"},
        {"Count", "FetchFromPHD: injected failure"},
        {"StartTime", "FetchFromPHD: injected failure"},
        {"Fetch", "FetchFromPHD: injected failure"},
        {"Item", "FetchFromPHD: injected failure"},
        {"UnpackResults", "FetchFromPHD: injected failure"},
    };
    // The first fetch fills six rows with 1..6, so row 0 holds 6.
    Answer(QStringLiteral("FIC101.PV"), 6, 1.0);
    DefineTags({QStringLiteral("FIC101.PV")});
    ASSERT_EQ(control->History().NumSamples(), 6);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.failAt);
        // A different answer, which must not arrive.
        Answer(QStringLiteral("FIC101.PV"), 3, 50.0);
        script->failAt = QString::fromLatin1(c.failAt);
        control->Chart().TakeCalls();
        QTest::mouseClick(Children().cmdLeft, Qt::LeftButton);
        EXPECT_EQ(Status(), QString::fromLatin1(c.status));
        EXPECT_EQ(StatusTextColour(), kRed);
        EXPECT_EQ(control->History().NumSamples(), 6);
        EXPECT_EQ(Value(1, 0), 6.0f);
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        // No point values are written to the chart when a fetch fails.
        for (const ChartCall& call : control->Chart().TakeCalls())
            EXPECT_NE(call.dispid, ChartDispid::kPointValue) << "a point was written";
    }
}

TEST_F(Historian, AFailureWhileConnectingOrRegisteringIsShownAndLeavesNoHalfState)
{
    // A failure at any step of the logon, from creation to Login, gives the same prefixed status
    // and leaves the control disconnected.
    for (const char* member : {"create", "HostName", "SampleFrequency", "Login"}) {
        SCOPED_TRACE(member);
        script->failAt = QString::fromLatin1(member);
        ConnectTimer();
        EXPECT_EQ(Status(), QStringLiteral("PHD Connect Timer: injected failure"));
        EXPECT_FALSE(control->Connection().Connected());
    }
    script->failAt.clear();
    ConnectTimer();
    ASSERT_TRUE(control->Connection().Connected());

    // Registering fails: the error's own text, the no-connection display, and the tick running again.
    script->failAt = QStringLiteral("Add");
    DefineTags({QStringLiteral("FIC101.PV")});
    EXPECT_EQ(Status(), QStringLiteral("injected failure"));
    EXPECT_TRUE(control->NoConnection());
    EXPECT_TRUE(TicksAppend());
}

TEST_F(Historian, UnequalArraysCountAsTheShortestAndHugeAnswersAreCapped)
{
    // Six timestamps, four values and five confidences: the rows stop at four, the shortest array.
    TagHistory odd;
    const Date now = Clock::Now();
    for (int k = 0; k < 6; ++k)
        odd.timestamps.append(now.AddSeconds(k - 5).Value());
    odd.values = {1.0, 2.0, 3.0, 4.0};
    odd.confidences = {100, 100, 100, 100, 100};
    script->history[QStringLiteral("FIC101.PV")] = odd;
    DefineTags({QStringLiteral("FIC101.PV")});
    EXPECT_EQ(control->History().NumSamples(), 4);
    // Row 0 is the last of the four values.
    EXPECT_EQ(Value(1, 0), 4.0f);

    // More rows than a fetch may hand over: the newest are kept, and the ring holds them all.
    const qint64 huge = kMaxFetchRows + 1000;
    TagHistory big;
    big.values.reserve(huge);
    big.timestamps.reserve(huge);
    big.confidences.reserve(huge);
    for (qint64 k = 0; k < huge; ++k) {
        big.values.append(static_cast<double>(k % 1000));
        big.timestamps.append(now.AddSeconds(static_cast<double>(k - huge + 1)).Value());
        big.confidences.append(100);
    }
    script->history[QStringLiteral("FIC101.PV")] = std::move(big);
    QTest::mouseClick(Children().cmdLeft, Qt::LeftButton);
    EXPECT_EQ(control->History().NumSamples(), kMaxFetchRows);
    EXPECT_EQ(Value(1, 0), static_cast<float>((huge - 1) % 1000));
    EXPECT_EQ(Time(0).Value(), now.Value());
    EXPECT_EQ(Time(static_cast<int>(kMaxFetchRows) - 1).Value(), now.AddSeconds(-(kMaxFetchRows - 1)).Value());
}

TEST_F(Historian, AnEmptyAnswerEmptiesTheBufferButPushesNothing)
{
    // No answer is scripted for the tag, so the fetch returns nothing; debug mode is set before
    // DefineTags, and the test then reads txtData.
    control->SetDebugMode(true);
    DefineTags({QStringLiteral("FIC101.PV")});
    EXPECT_EQ(control->History().NumSamples(), 0);
    EXPECT_EQ(control->MaxSampleCount(), 0);
    // With no rows, the 1 s tick is not started and the current value stays 0.
    EXPECT_FALSE(Children().tmr1sec->isActive());
    EXPECT_EQ(control->CurrentValues()[0], 0.0f);
    EXPECT_EQ(Children().txtData->text(), QStringLiteral("0"));
    EXPECT_EQ(Status(), QStringLiteral("Connected to phdsrv01"));
}

TEST_F(Historian, TheRowTimesComeFromASlotFetchedNowNotFromAnEarlierFetch)
{
    // The first fetch gives slot 1 five samples. Slot 1 is then deleted and slot 2 has five samples of its
    // own: the rows take slot 2's times, not those of slot 1's earlier answer.
    Answer(QStringLiteral("FIC101.PV"), 5, 1.0, 15);
    Answer(QStringLiteral("LIC205.PV"), 3, 10.0, 15);
    DefineTags({QStringLiteral("FIC101.PV"), QStringLiteral("LIC205.PV")});
    ASSERT_EQ(control->SampleCount(0), 5);
    control->DeleteTag(1);
    // Slot 2's new answer has five samples 60 s apart, so the oldest row is 4 × 60 = 240 s back.
    Answer(QStringLiteral("LIC205.PV"), 5, 20.0, 60);
    script->calls.clear();
    control->DefineTags();
    // The deleted slot is not fetched again, and its sample count drops to 0.
    EXPECT_FALSE(script->calls.contains(QStringLiteral("UnpackResults(FIC101.PV)")));
    EXPECT_EQ(control->SampleCount(0), 0);
    EXPECT_EQ(control->SampleCount(1), 5);
    ASSERT_EQ(control->History().NumSamples(), 5);
    EXPECT_EQ(Time(4).Value(), Clock::Now().AddSeconds(-240).Value());
    // Slot 1 is now empty, so its row-0 value is NaN; slot 2's row 0 is 20 + 4 = 24.
    EXPECT_TRUE(std::isnan(Value(1, 0)));
    EXPECT_EQ(Value(2, 0), 24.0f);
}

} // namespace

namespace {

// The run the README describes, on the real simulator: connect, define the tags when the control says it
// is ready, fetch the 30-minute window, then the live trend carries on from it.
using SimulatorRun = ControlTest;

TEST_F(SimulatorRun, TheSimulatorIsLoggedOnToAndItsWindowCarriesOnLive)
{
    control->UserControl_InitProperties();
    control->SetSimulate(true);
    // Defining the tags in the PhdReady handler makes the connect tick run the fetch before
    // tmrPHDConnect_Timer returns.
    QObject::connect(control.get(), &GraphOCX::PhdReady, control.get(), [this] {
        control->SetNumTags(2);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
        control->DefineTags();
    });
    control->tmrPHDConnect_Timer();
    EXPECT_EQ(control->PhdConnectionStatus(), QStringLiteral("Connected to phdsrv01"));
    const int fetched = control->History().NumSamples();
    EXPECT_GT(fetched, 60);
    // Both simulator tags return equal counts, and the newest row is stamped at the pinned clock.
    EXPECT_EQ(control->SampleCount(0), control->SampleCount(1));
    bool valid = false;
    EXPECT_EQ(control->History().GetTimestamp(0, valid).Value(), Clock::Now().Value());
    EXPECT_TRUE(Children().tmr1sec->isActive());
    // The live trend appends after the fetched block.
    for (int s = 0; s < 600 && control->History().NumSamples() == fetched; ++s) {
        Clock::Advance(1);
        control->PutValues(std::vector<float>{50.0f, 50.0f});
        control->tmr1sec_Timer();
    }
    EXPECT_EQ(control->History().NumSamples(), fetched + 1);
    EXPECT_EQ(control->History().GetVal(1, 0, valid), 50.0f);
}

} // namespace
