#include "ChartMouse.h"
#include "ControlFixture.h"
#include "TestHistorian.h"

#include "chart/ChartModel.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"

#include <QSignalSpy>
#include <QTime>
#include <QTimeZone>
#include <cstdlib>
#include <ctime>

using namespace quorvel;

namespace {

std::vector<QString> ShownTimeLabels(FlpGrf& chart)
{
    std::vector<QString> texts;
    for (const AxisLabel& label : chart.AxisLabels(0))
        if (label.shown)
            texts.push_back(label.lines.join(u' '));
    return texts;
}

// The trend in Real Time with one tag pushed once a second, as an operator watches it.
class TimeAxis : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        control->SetNumTags(1);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        Connect();
        control->DefineTags();
        control->show();
        // Off the minute, as a clock usually is.
        Clock::Advance(7);
        for (int s = 0; s < 70; ++s)
            Tick();
    }
    void Tick()
    {
        control->PutValues(std::vector<float>{50.0f});
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
};

TEST_F(TimeAxis, LiveGridSitsOnRoundTimesAndTheEdgeShowsTheNewestSample)
{
    FlpGrf& chart = control->Chart();
    EXPECT_TRUE(Get("RoundTimeGrid").toBool());
    const std::vector<AxisLabel> before = chart.AxisLabels(0);
    const std::vector<QString> texts = ShownTimeLabels(chart);
    ASSERT_GE(texts.size(), 3u);
    // Evenly apart, each a whole multiple of that spacing from midnight (whole minutes, 15 s...).
    std::vector<int> seconds;
    for (const QString& text : texts)
        seconds.push_back(QTime::fromString(text, QStringLiteral("hh:mm:ss")).msecsSinceStartOfDay() / 1000);
    const int spacing = seconds[1] - seconds[0];
    ASSERT_GT(spacing, 0);
    for (std::size_t i = 0; i < seconds.size(); ++i) {
        EXPECT_EQ(seconds[i] % spacing, 0) << texts[i].toStdString() << ": not on a round time";
        if (i > 0) {
            EXPECT_EQ(seconds[i] - seconds[i - 1], spacing);
        }
    }
    // Live: the newest sample's time at the right edge.
    const Date newest = control->History().LastTimestamp();
    TimeMarksScene marks = chart.TimeMarks();
    ASSERT_TRUE(marks.edge.shown);
    EXPECT_EQ(marks.edge.lines, QStringList{newest.Format(kFormatTime)});

    // A second on, the labels keep their texts and slide left with the trace.
    Tick();
    const std::vector<AxisLabel> after = chart.AxisLabels(0);
    int matched = 0;
    for (const AxisLabel& a : after)
        for (const AxisLabel& b : before)
            if (a.lines == b.lines) {
                EXPECT_LT(a.pos, b.pos);
                ++matched;
            }
    EXPECT_GE(matched, 3);
    EXPECT_EQ(chart.TimeMarks().edge.lines, QStringList{control->History().LastTimestamp().Format(kFormatTime)});

    // Stopped, the right edge is not "now" and is not labelled as such.
    control->cmdStop_Click();
    EXPECT_FALSE(chart.TimeMarks().edge.shown);
}

TEST_F(TimeAxis, SwitchedOffTheGridIsTheDescribedOneAgain)
{
    FlpGrf& chart = control->Chart();
    QSignalSpy spy(control.get(), &GraphOCX::RoundTimeGridChanged);
    Set("RoundTimeGrid", false);
    EXPECT_EQ(spy.count(), 1);
    // Ticks at the window's start plus whole steps: the first label is the start itself.
    const std::vector<QString> texts = ShownTimeLabels(chart);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts.front(), Date::FromDateTime(control->StartTime()).Format(kFormatTime));
    EXPECT_FALSE(chart.TimeMarks().edge.shown);
    EXPECT_TRUE(chart.TimeMarks().dayLines.empty());
    // Not kept in the property file.
    const QMetaProperty property =
        control->metaObject()->property(control->metaObject()->indexOfProperty("RoundTimeGrid"));
    EXPECT_FALSE(property.isStored());
    Set("RoundTimeGrid", true);
    EXPECT_TRUE(chart.TimeMarks().edge.shown);
}

// The machine's zone pinned to Berlin for the test, so the control's dates are Berlin wall-clock readings.
class SummerTime : public ControlTest {
protected:
    void SetUp() override
    {
        const char* zone = std::getenv("TZ");
        savedZone_ = zone ? std::optional<QByteArray>(zone) : std::nullopt;
        qputenv("TZ", "Europe/Berlin");
        tzset();
        ControlTest::SetUp();
        served_ = std::make_unique<test::ServedProgId>(QStringLiteral("VisualPHD.Data"),
                                                       test::RecordingHistorianFactory(script_));
        control->UserControl_InitProperties();
        control->show();
    }
    void TearDown() override
    {
        ControlTest::TearDown();
        served_.reset();
        if (savedZone_)
            qputenv("TZ", *savedZone_);
        else
            qunsetenv("TZ");
        tzset();
    }
    // The Berlin reading at an absolute time.
    static Date Reading(const QDateTime& utc) { return Date::FromDateTime(utc.toTimeZone(QTimeZone("Europe/Berlin"))); }

    std::shared_ptr<test::HistorianScript> script_ = std::make_shared<test::HistorianScript>();
    std::unique_ptr<test::ServedProgId> served_;
    std::optional<QByteArray> savedZone_;
};

// 25 Oct 2026, 01:00 UTC: Berlin's clocks go back from 03:00 CEST to 02:00 CET. The present is 03:20 CET
// and the historian has a sample every 15 minutes of absolute time for the last 165 minutes, stamped as its
// clock read them: 00:35 CEST .. 02:50 CEST, then 02:05 CET .. 03:20 CET.
class AutumnHistory : public SummerTime {
protected:
    static constexpr int kSamples = 12;
    const QDateTime change{QDate(2026, 10, 25), QTime(1, 0), QTimeZone::utc()};
    const QDateTime present = change.addSecs(80 * 60);

    void Fetch()
    {
        Clock::Pin(Reading(present));
        test::TagHistory history;
        for (int k = 0; k < kSamples; ++k) {
            history.values.append(k % 2 == 0 ? 20.0 : 80.0);
            history.timestamps.append(Reading(present.addSecs((k - (kSamples - 1)) * 15 * 60)).Value());
            history.confidences.append(100);
        }
        script_->history[QStringLiteral("FIC101.PV")] = history;
        control->SetNumTags(1);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->tmrPHDConnect_Timer();
        control->DefineTags();
        ASSERT_EQ(control->History().NumSamples(), kSamples);
    }
};

TEST_F(AutumnHistory, FetchedHistoryOverTheAutumnChangeShowsTheHourTwiceAndNamesTheZones)
{
    Fetch();

    FlpGrf& chart = control->Chart();
    const TimeAxisOptions& options = chart.Model().TimeOptions();
    EXPECT_TRUE(options.absoluteTime);
    EXPECT_EQ(options.zone.id(), QByteArray("Europe/Berlin"));
    // The hour from 02:00 is labelled twice, at the even spacing of absolute time.
    std::vector<QString> hours;
    const std::vector<AxisLabel> labels = chart.AxisLabels(0);
    for (const AxisLabel& label : labels)
        hours.push_back(label.lines.join(u' '));
    // Half-hour steps: the wall-clock span's five divisions kept over the 165 minutes that passed.
    EXPECT_EQ(hours, (std::vector<QString>{"02:00:00", "02:30:00", "02:00:00", "02:30:00", "03:00:00"}));
    for (std::size_t i = 2; i < labels.size(); ++i)
        EXPECT_NEAR(labels[i].pos - labels[i - 1].pos, labels[1].pos - labels[0].pos, 1e-3);
    const TimeMarksScene marks = chart.TimeMarks();
    ASSERT_EQ(marks.changeLabels.size(), 1u);
    EXPECT_EQ(marks.changeLabels[0].lines.join(u' '), QStringLiteral("CEST \u2192 CET"));
    EXPECT_EQ(marks.zone.lines, QStringList{QStringLiteral("CET")});
    // Read as wall-clock dates the range is 105 minutes; on the axis it is the 165 that passed.
    const ScaleMap x = chart.TimeMap();
    EXPECT_NEAR((x.V2() - x.V1()) * 24 * 60, 165.0, 1e-6);

    // Switched off, the axis is the wall clock's again: the hour shows once.
    Set("SummerTimeAxis", false);
    hours.clear();
    for (const AxisLabel& label : chart.AxisLabels(0))
        hours.push_back(label.lines.join(u' '));
    EXPECT_LE(std::count(hours.begin(), hours.end(), QStringLiteral("02:00:00")), 1);
    EXPECT_FALSE(chart.TimeMarks().zone.shown);
}

// Live over the autumn change: the clock reads 02:00 again after 02:59:59, and the samples of the first
// reading keep their stamps (a clock set back by hand would move them), so none is shown an hour early
// and none is pinned to the present as if stamped ahead.
TEST_F(SummerTime, LiveOverTheAutumnChangeKeepsTheFirstReadingsStamps)
{
    const QDateTime change(QDate(2026, 10, 25), QTime(1, 0), QTimeZone::utc());
    Clock::Pin(Reading(change.addSecs(-10 * 60)));  // 02:50 CEST
    control->SetNumTags(1);
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    control->tmrPHDConnect_Timer();
    control->DefineTags();
    auto tick = [this](const QDateTime& at) {
        control->PutValues(std::vector<float>{50.0f});
        Clock::Pin(Reading(at));
        control->tmr1sec_Timer();
    };
    for (int s = -599; s <= 120; ++s)
        tick(change.addSecs(s));  // to 02:02 CET
    HistBuffer& history = control->History();
    ASSERT_GT(history.NumSamples(), 20);
    // Newest first: the CET samples from 02:02 down to 02:00, then the CEST ones from 02:59 down.
    bool valid = false;
    Date previous = history.GetTimestamp(0, valid);
    int fallBacks = 0;
    Date latestCest;
    for (int i = 1; i < history.NumSamples(); ++i) {
        const Date stamp = history.GetTimestamp(i, valid);
        ASSERT_TRUE(valid);
        if (previous < stamp) {
            ++fallBacks;
            latestCest = stamp;
        }
        previous = stamp;
    }
    EXPECT_EQ(fallBacks, 1) << "one step where the wall clock went back, and no other";
    EXPECT_GE(latestCest.Value(), Reading(change.addSecs(-30)).Value()) << latestCest.Format(u"hh:nn:ss").toStdString();
    EXPECT_LT(latestCest.Value(), Reading(change.addSecs(-3600)).Value() + 3600.0 / 86400.0 + 1e-9);
}

// A cursor reads the time under it: on either side of the change, the wall-clock reading of that instant.
TEST_F(AutumnHistory, TheCursorReadsTheInstantUnderItOnEitherSideOfTheChange)
{
    Fetch();
    control->cmdStop_Click();
    FlpGrf& chart = control->Chart();
    ChartMouse mouse(chart);
    const std::vector<AxisLabel> labels = chart.AxisLabels(0);
    ASSERT_EQ(labels.size(), 5u);
    // 02:00 CEST, 02:30 CEST, 02:00 CET, 02:30 CET, 03:00 CET.
    const char* readings[] = {"02:00", "02:30", "02:00", "02:30", "03:00"};
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const double x = std::round(labels[i].pos * mouse.Tx());
        if (control->Cursor().CursorShown()) {
            // The line dragged there.
            mouse.Down(control->Cursor().CursorX(), mouse.MidY());
            mouse.Move(x, mouse.MidY());
            mouse.Up(x, mouse.MidY());
        } else {
            mouse.Click(x, mouse.MidY());
        }
        ASSERT_TRUE(control->Cursor().CursorShown()) << i;
        control->tmr1sec_Timer();
        EXPECT_EQ(control->History().TimestampCursor().Format(u"hh:nn").toStdString(), readings[i]) << "label " << i;
    }
}

} // namespace
