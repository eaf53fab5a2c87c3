#include "ChartMouse.h"
#include "ControlFixture.h"

#include "chart/ChartOverlay.h"
#include "common/ChartDispid.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"

#include <QHelpEvent>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <optional>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

const QColor kWhite(255, 255, 255);

// A pushed trend: FIC101.PV (0..4000) in the 30-minute window, averaged every 5 s. The host pushes 10, 20,
// 30 ... each second, so the samples lie on one line: at T0 + s seconds the trend reads 10 s - 20.
class PushedTrend : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        mouse.emplace(control->Chart());
        control->show();
        Connect();
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->DefineTags();
        control->SetPVEUHI(1, 4000.0f);
        control->SetHistoryWindow(QStringLiteral("30m"));
        t0 = Clock::Now();
        for (int s = 1; s <= 300; ++s) {
            control->PutValues(std::vector<float>{10.0f * s});
            Clock::Advance(1);
            control->tmr1sec_Timer();
        }
        ASSERT_EQ(control->History().NumSamples(), 60);
    }
    Date At(double seconds) const { return t0.AddSeconds(seconds); }
    static double Value(double seconds) { return 10.0 * seconds - 20.0; }
    QString Text(const char* name) { return Child<QLineEdit>(name)->text(); }
    QString Caption() { return Child<QLabel>("txtCursor")->text(); }
    bool Near(const QDateTime& shown, Date expected)
    {
        return std::llabs(shown.msecsTo(expected.ToDateTime())) < 50;
    }

    std::optional<ChartMouse> mouse;
    Date t0;
};

TEST_F(PushedTrend, APlacedCursorShowsTheInterpolatedValuesAndTimeAndAClickOnItRemovesIt)
{
    control->cmdStop_Click();
    // A whisker after 102 s, so the time read back is 102 s however the twips round.
    mouse->Click(mouse->XOf(At(102.02)), mouse->MidY());
    ASSERT_TRUE(control->Cursor().CursorShown());
    EXPECT_EQ(Text("txtValue_0"), QString::number(Value(102)));
    EXPECT_EQ(Caption(), At(102).Format(kFormatDayTime));

    // Dragged past the right edge: the newest sample, its time, and the line 30 twips inside the plot.
    const double x = control->Cursor().CursorX();
    mouse->Down(x, mouse->MidY());
    mouse->Move(mouse->Right() + 3000, mouse->MidY());
    mouse->Up(mouse->Right() + 3000, mouse->MidY());
    EXPECT_TRUE(control->Cursor().CursorAtNow());
    EXPECT_EQ(Text("txtValue_0"), QString::number(Value(300)));
    EXPECT_EQ(Caption(), At(300).Format(kFormatDayTime));
    const auto& shapes = control->Chart().Overlay().Shapes();
    ASSERT_EQ(shapes.size(), 1u);
    EXPECT_DOUBLE_EQ(shapes[0].p1.x(), mouse->Right() - CursorZoom::kEdgeInset);

    // A plain click on the line takes it away: the column reads the current values again, marked live
    // since the trend itself was stopped.
    mouse->Click(control->Cursor().CursorX() - 20, mouse->MidY());
    EXPECT_FALSE(control->Cursor().CursorShown());
    EXPECT_EQ(Caption(), "Current Values (live)");
    EXPECT_EQ(Text("txtValue_0"), "3000");
    EXPECT_TRUE(control->Chart().Overlay().Shapes().empty());
}

TEST_F(PushedTrend, ACursorAtThePresentFollowsEveryNewSampleInRealTime)
{
    mouse->Click(mouse->XOf(At(200)), mouse->MidY());
    mouse->Down(control->Cursor().CursorX(), mouse->MidY());
    mouse->Move(mouse->Right(), mouse->MidY());
    mouse->Up(mouse->Right(), mouse->MidY());
    ASSERT_TRUE(control->Cursor().CursorAtNow());
    for (int s = 301; s <= 305; ++s) {
        control->PutValues(std::vector<float>{10.0f * s});
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    EXPECT_EQ(Text("txtValue_0"), QString::number(Value(305)));
    EXPECT_EQ(Caption(), At(305).Format(kFormatDayTime));
}

TEST_F(PushedTrend, TheMousePointerTellsADragOfTheCursorFromAZoom)
{
    FlpGrf& chart = control->Chart();
    mouse->Click(mouse->XOf(At(150)), mouse->MidY());
    const double x = control->Cursor().CursorX();
    EXPECT_EQ(chart.cursor().shape(), Qt::SplitHCursor);  // resting on the line just placed
    mouse->Move(x + 1500, mouse->MidY());
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor);
    mouse->Move(x + 30, mouse->MidY());
    EXPECT_EQ(chart.cursor().shape(), Qt::SplitHCursor);
    mouse->Down(x + 30, mouse->MidY());
    mouse->Move(x + 600, mouse->MidY());
    EXPECT_EQ(chart.cursor().shape(), Qt::SplitHCursor);  // dragging the line
    mouse->Up(x + 600, mouse->MidY());

    mouse->Down(mouse->Left() + 300, mouse->Top() + 300);
    EXPECT_EQ(chart.cursor().shape(), Qt::CrossCursor);
    mouse->Move(mouse->Left() + 1500, mouse->Top() + 900);
    EXPECT_EQ(chart.cursor().shape(), Qt::CrossCursor);  // drawing a zoom box
    mouse->Up(mouse->Left() + 1500, mouse->Top() + 900);
    EXPECT_EQ(chart.cursor().shape(), Qt::ArrowCursor);
}

TEST_F(PushedTrend, ABoxOverHeldDataZoomsWithoutFetchingAndZoomOutGoesBack)
{
    const QDateTime before[] = {control->StartTime(), control->EndTime()};
    control->Chart().TakeCalls();
    // 100 s of time, 12 % to 38 % of the range.
    mouse->Drag(mouse->XOf(At(100)), mouse->YOf(1, 1520), mouse->XOf(At(200)), mouse->YOf(1, 480));

    ASSERT_TRUE(control->IsZoomed());
    EXPECT_FALSE(control->IsRealTime());
    EXPECT_EQ(Text("txtRealTime"), "History (Zoom)");
    EXPECT_TRUE(Near(control->StartTime(), At(100)));
    EXPECT_EQ(control->StartTime().secsTo(control->EndTime()), 100);
    EXPECT_EQ(Text("txtZoomWindow"), "Zoom:  00:01:40");
    const ChartModel& model = control->Chart().Model();
    EXPECT_EQ(model.Axis(0).stepUnit, kStepUnitSeconds);
    EXPECT_DOUBLE_EQ(model.Axis(0).step, 20);
    EXPECT_DOUBLE_EQ(model.Axis(1).minimum, 400);
    EXPECT_DOUBLE_EQ(model.Axis(1).maximum, 1600);
    EXPECT_DOUBLE_EQ(model.Axis(1).step, 240);
    EXPECT_DOUBLE_EQ(model.Axis(2).minimum, 10);
    EXPECT_DOUBLE_EQ(model.Axis(2).maximum, 40);
    // The zoom box is gone, and nothing was fetched: the buffer is the pushed trend.
    EXPECT_TRUE(control->Chart().Overlay().Shapes().empty());
    EXPECT_EQ(control->History().NumSamples(), 60);

    // Zoomed: Zoom Out is the way back, the axis and range choices are locked, the time boxes are not white.
    EXPECT_TRUE(Child<QPushButton>("cmdZoomOut")->isEnabled());
    EXPECT_FALSE(Child<QRadioButton>("optPoint_0")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("txtEUHI_0")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("txtEULO_0")->isEnabled());
    EXPECT_TRUE(Child<QLineEdit>("txtZoomWindow")->isVisible());
    EXPECT_NE(Child<QLineEdit>("txtStartTime")->palette().color(QPalette::Base), kWhite);
    EXPECT_NE(Child<QLineEdit>("txtEndTime")->palette().color(QPalette::Base), kWhite);

    Child<QPushButton>("cmdZoomOut")->click();
    EXPECT_FALSE(control->IsZoomed());
    EXPECT_EQ(Text("txtRealTime"), "History");
    EXPECT_EQ(control->StartTime(), before[0]);
    EXPECT_EQ(control->EndTime(), before[1]);
    EXPECT_DOUBLE_EQ(model.Axis(1).maximum, 4000);
    EXPECT_DOUBLE_EQ(model.Axis(2).maximum, 100);
    EXPECT_FALSE(Child<QPushButton>("cmdZoomOut")->isEnabled());
    EXPECT_TRUE(Child<QRadioButton>("optPoint_0")->isEnabled());
    EXPECT_EQ(Child<QLineEdit>("txtStartTime")->palette().color(QPalette::Base), kWhite);
}

TEST_F(PushedTrend, AShortBoxBecomesFiveSecondsAndAFlatOneChangesNothing)
{
    // Two seconds: one second earlier, two later.
    mouse->Drag(mouse->XOf(At(150)), mouse->YOf(1, 2000), mouse->XOf(At(152)), mouse->YOf(1, 1000));
    ASSERT_TRUE(control->IsZoomed());
    EXPECT_TRUE(Near(control->StartTime(), At(149)));
    EXPECT_TRUE(Near(control->EndTime(), At(154)));
    EXPECT_EQ(Text("txtZoomWindow"), "Zoom:  00:00:05");
    EXPECT_EQ(control->Chart().Model().Axis(0).stepUnit, kStepUnitSeconds);
    EXPECT_DOUBLE_EQ(control->Chart().Model().Axis(0).step, 1);

    Child<QPushButton>("cmdZoomOut")->click();
    const QDateTime shown[] = {control->StartTime(), control->EndTime()};
    for (const double dy : {0.0, 600.0}) {
        control->Chart().TakeCalls();
        const double x = mouse->XOf(At(120)), y = mouse->YOf(1, 2000);
        mouse->Drag(x, y, dy == 0.0 ? x + 900 : x, y + dy);
        EXPECT_FALSE(control->IsZoomed());
        EXPECT_EQ(control->StartTime(), shown[0]);
        EXPECT_EQ(control->EndTime(), shown[1]);
        // The box is still selected and the chart redrawn, which takes it away.
        std::vector<int> last;
        for (const ChartCall& call : control->Chart().TakeCalls())
            last.push_back(call.dispid);
        ASSERT_GE(last.size(), 3u);
        EXPECT_EQ(std::vector<int>(last.end() - 3, last.end()), (std::vector<int>{kSelectShape, kMoveBoxCorner, kRedraw}));
        EXPECT_TRUE(control->Chart().Overlay().Shapes().empty());
    }
}

TEST_F(PushedTrend, AnEditWhileZoomedKeepsTheZoomAndItsLockedButtons)
{
    mouse->Drag(mouse->XOf(At(100)), mouse->YOf(1, 1520), mouse->XOf(At(200)), mouse->YOf(1, 480));
    ASSERT_TRUE(control->IsZoomed());
    const QDateTime zoomed[] = {control->StartTime(), control->EndTime()};

    // The host widens the range: the same part of it stays in view, on the same stretch of time.
    control->SetPVEUHI(1, 5000.0f);
    EXPECT_TRUE(control->IsZoomed());
    EXPECT_EQ(control->StartTime(), zoomed[0]);
    EXPECT_EQ(control->EndTime(), zoomed[1]);
    EXPECT_DOUBLE_EQ(control->Chart().Model().Axis(1).minimum, 500);
    EXPECT_DOUBLE_EQ(control->Chart().Model().Axis(1).maximum, 2000);
    EXPECT_FALSE(Child<QRadioButton>("optPoint_0")->isEnabled());
    EXPECT_FALSE(Child<QLineEdit>("txtEUHI_0")->isEnabled());
    // A tag cleared through its panel while zoomed leaves the left-axis buttons locked too.
    control->SetNumTags(2);
    control->SetTagParameter(2, QStringLiteral("TI205.PV"));
    control->Point(2)->setProperty("IsValidTag", true);
    control->txtTag_Click(1);
    Child<QLineEdit>("txtTagEdit")->clear();
    control->cmdTagEditOK_Click();
    EXPECT_TRUE(control->IsZoomed());
    EXPECT_EQ(control->StartTime(), zoomed[0]);
    EXPECT_FALSE(Child<QRadioButton>("optPoint_0")->isEnabled());

    // Zoom Out still returns to the range from before the zoom.
    Child<QPushButton>("cmdZoomOut")->click();
    EXPECT_TRUE(Near(control->StartTime(), At(5)));
    EXPECT_TRUE(Near(control->EndTime(), At(300)));
}

TEST_F(PushedTrend, TheRightAxisReadsInTheUnitsOfItsTagAndAPointIsNamedWithItsValue)
{
    control->SetNumTags(2);
    control->SetTagParameter(2, QStringLiteral("TI205.PV"));
    control->SetPVEULO(2, 50.0f);  // the tag is not defined yet: nothing to store
    control->DefineTags();
    control->SetPVEULO(2, 50.0f);
    control->SetPVEUHI(2, 150.0f);
    control->SetEuDesc(1, QStringLiteral("t/h"));
    Child<QRadioButton>("optAxisRight_1")->click();
    QStringList texts;
    for (const AxisLabel& label : control->Chart().AxisLabels(2))
        texts << label.lines.join(u' ');
    EXPECT_EQ(texts, (QStringList{"50", "70", "90", "110", "130", "150"}));
    Child<QRadioButton>("optAxisRight_0")->click();
    texts.clear();
    for (const AxisLabel& label : control->Chart().AxisLabels(2))
        texts << label.lines.join(u' ');
    EXPECT_EQ(texts, (QStringList{"0", "800", "1600", "2400", "3200", "4000"}));

    // The pointer resting on a point of the trend names it.
    for (int s = 301; s <= 320; ++s) {
        control->PutValues(std::vector<float>{10.0f * s, 100.0f});
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    FlpGrf& chart = control->Chart();
    const QPointF at(chart.TimeMap().ToPixel(At(315).Value()), chart.ValueMap(1).ToPixel(Value(315)));
    QHelpEvent rest(QEvent::ToolTip, at.toPoint(), chart.mapToGlobal(at.toPoint()));
    QCoreApplication::sendEvent(&chart, &rest);
    EXPECT_EQ(chart.Overlay().LastToolTip(), QStringLiteral("FIC101.PV, %1 t/h, ").arg(Value(315)) +
                                                  At(315).Format(kFormatTime));
}

TEST_F(PushedTrend, OnACollapsedChartTheMouseDoesNothing)
{
    control->Chart().resize(0, 0);
    mouse->Click(10, 10);
    mouse->Drag(10, 10, 200, 200);
    EXPECT_FALSE(control->Cursor().CursorShown());
    EXPECT_FALSE(control->IsZoomed());
}

// ---------------------------------------------------------------------------------------------------
// Zooms that need finer history than the buffer holds.

// The 8-hour window in eight divisions is held at 120-second spacing; ten minutes of it need 15 s.
class FinerZoom : public ControlTest {
protected:
    void SetUp() override
    {
        ControlTest::SetUp();
        mouse.emplace(control->Chart());
    }
    void Zoom10Minutes()
    {
        const Date end = Date::FromDateTime(control->EndTime()).AddSeconds(-3600);
        mouse->Drag(mouse->XOf(end.AddSeconds(-600)), mouse->Top() + 600, mouse->XOf(end), mouse->Bottom() - 600);
        boxEnd = end;
    }
    qint64 Spacing()
    {
        bool valid = false;
        return control->History().GetTimestamp(1, valid).SecondsTo(control->History().GetTimestamp(0, valid));
    }

    std::optional<ChartMouse> mouse;
    Date boxEnd;
};

TEST_F(FinerZoom, TheSimulatorIsAskedForTheFinerIntervalAndZoomOutFetchesTheWindowAgain)
{
    ASSERT_NO_FATAL_FAILURE(ConnectSimulator());
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    control->DefineTags();
    control->SetHistoryWindow(QStringLiteral("8h"));
    ASSERT_EQ(Spacing(), 120);
    const QDateTime window[] = {control->StartTime(), control->EndTime()};

    Zoom10Minutes();
    ASSERT_TRUE(control->IsZoomed());
    EXPECT_FALSE(control->Busy());
    EXPECT_EQ(Spacing(), 15);
    EXPECT_EQ(control->PhdSampleMethod(), "SNAPSHOT");
    EXPECT_EQ(control->StartTime().secsTo(control->EndTime()), 600);
    EXPECT_LT(std::llabs(control->EndTime().secsTo(boxEnd.ToDateTime())), 3);
    EXPECT_EQ(Child<QLineEdit>("txtZoomWindow")->text(), "Zoom:  00:10:00");
    EXPECT_EQ(control->Chart().Model().Axis(0).stepUnit, kStepUnitSeconds);
    EXPECT_DOUBLE_EQ(control->Chart().Model().Axis(0).step, 120);
    bool valid = false;
    EXPECT_LE(control->History().GetTimestamp(0, valid).SecondsTo(boxEnd), 15);
    EXPECT_EQ(control->PhdConnectionStatus(), "Connected to phdsrv01");

    // A second zoom inside the first needs nothing finer than 15 s: nothing is fetched.
    const int held = control->History().NumSamples();
    const Date mid = Date::FromDateTime(control->StartTime()).AddSeconds(300);
    mouse->Drag(mouse->XOf(mid.AddSeconds(-120)), mouse->Top() + 600, mouse->XOf(mid), mouse->Bottom() - 600);
    EXPECT_EQ(control->History().NumSamples(), held);
    EXPECT_EQ(control->StartTime().secsTo(control->EndTime()), 120);

    // Zoom Out after a zoom that fetched: the window is fetched again at its own interval.
    Child<QPushButton>("cmdZoomOut")->click();
    EXPECT_FALSE(control->IsZoomed());
    EXPECT_EQ(Spacing(), 120);
    EXPECT_LT(std::llabs(control->EndTime().secsTo(window[1])), 120);
    EXPECT_LT(std::llabs(control->StartTime().secsTo(control->EndTime()) - window[0].secsTo(window[1])), 240);
}

// A historian that records the calls: the zoom's fetch order, and a failure anywhere in it.
class RecordedZoom : public FinerZoom {
protected:
    void SetUp() override
    {
        FinerZoom::SetUp();
        control->show();
        script = std::make_shared<test::HistorianScript>();
        test::TagHistory history;
        const Date now = Clock::Now();
        for (int i = 240; i >= 0; --i) {
            history.values.append(50.0);
            history.timestamps.append(now.AddSeconds(-120.0 * i).Value());
            history.confidences.append(100);
        }
        script->history[QStringLiteral("FIC101.PV")] = history;
        served = std::make_unique<test::ServedProgId>(QStringLiteral("VisualPHD.Data"),
                                                      test::RecordingHistorianFactory(script));
        control->tmrPHDConnect_Timer();
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->DefineTags();
        control->SetHistoryWindow(QStringLiteral("8h"));
        script->calls.clear();
    }
    void TearDown() override
    {
        control.reset();
        served.reset();
        ControlTest::TearDown();
    }

    std::shared_ptr<test::HistorianScript> script;
    std::unique_ptr<test::ServedProgId> served;
};

TEST_F(RecordedZoom, TheZoomGivesTheSpacingAndMethodThenFetchesItsRange)
{
    Zoom10Minutes();
    const Date start = Date::FromDateTime(control->StartTime());
    const Date end = Date::FromDateTime(control->EndTime());
    const QString format = QStringLiteral("yyyy-mm-dd hh:nn:ss");
    const QStringList expected = {"SampleFrequency=15",
                                  "SampleMethod=SNAPSHOT",
                                  "Count",
                                  "StartTime=date " + start.Format(format),
                                  "EndTime=date " + end.Format(format),
                                  "Fetch",
                                  "Item(FIC101.PV)",
                                  "UnpackResults(FIC101.PV)"};
    EXPECT_EQ(script->calls, expected);
}

TEST_F(RecordedZoom, AFailedZoomFetchIsShownKeepsTheDataAndTheNextZoomTriesAgain)
{
    const int held = control->History().NumSamples();
    const QDateTime window[] = {control->StartTime(), control->EndTime()};
    for (const char* failing : {"SampleFrequency", "Fetch", "UnpackResults"}) {
        script->failAt = QString::fromLatin1(failing);
        script->calls.clear();
        Zoom10Minutes();
        EXPECT_TRUE(control->IsZoomed()) << failing;
        EXPECT_FALSE(control->Busy()) << failing;
        EXPECT_EQ(control->PhdConnectionStatus(), "FetchZoomDataFromPHD: injected failure") << failing;
        EXPECT_EQ(control->History().NumSamples(), held) << failing;
        EXPECT_EQ(Spacing(), 120) << failing;
        // The range is shown over what the buffer holds, on a grid of its own.
        EXPECT_EQ(control->StartTime().secsTo(control->EndTime()), 600) << failing;
        EXPECT_EQ(control->Chart().Model().Axis(0).stepUnit, kStepUnitSeconds) << failing;
        EXPECT_DOUBLE_EQ(control->Chart().Model().Axis(0).step, 120) << failing;
        EXPECT_EQ(script->calls.first(), "SampleFrequency=15") << failing;
        // Nothing finer was fetched: Zoom Out shows the window again without asking the historian.
        script->calls.clear();
        Child<QPushButton>("cmdZoomOut")->click();
        EXPECT_TRUE(script->calls.isEmpty()) << failing;
        EXPECT_EQ(control->StartTime(), window[0]) << failing;
        EXPECT_EQ(control->EndTime(), window[1]) << failing;
    }
    // With the historian answering again, the next zoom fetches.
    script->failAt.clear();
    Zoom10Minutes();
    EXPECT_TRUE(script->calls.contains("Fetch"));
    EXPECT_EQ(control->PhdConnectionStatus(), "Connected to phdsrv01");
}

TEST_F(FinerZoom, WithoutAHistorianTheZoomShowsTheHeldDataOverTheFinerRange)
{
    control->show();
    control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
    control->DefineTags();  // no historian: the window follows the present, empty
    control->SetHistoryWindow(QStringLiteral("8h"));
    Zoom10Minutes();
    ASSERT_TRUE(control->IsZoomed());
    EXPECT_FALSE(control->Busy());
    EXPECT_EQ(control->StartTime().secsTo(control->EndTime()), 600);
    EXPECT_EQ(control->Chart().Model().Axis(0).format, "%H:%N:%S");
    EXPECT_DOUBLE_EQ(control->Chart().Model().Axis(0).step, 120);
}

} // namespace
