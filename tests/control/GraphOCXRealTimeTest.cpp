#include "ControlFixture.h"

#include "common/ChartDispid.h"
#include "common/Colour.h"
#include "display/LegendLine.h"
#include "history/HistBuffer.h"

#include <QLabel>
#include <QPushButton>
#include <cmath>

using namespace quorvel;

// The control's own wiring of the one-second tick: pushed values through the sampler and the plotter
// to its boxes, its chart and its time range.
class RealTime : public ControlTest {
protected:
    void DefineTwoTags()
    {
        control->SetNumTags(2);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
        control->SetNumDecimals(1, 1);
        control->SetPVEUHI(1, 200.0f);
        control->SetPVEUHI(2, 50.0f);
        control->SetPVEULO(2, 10.0f);
        Connect();
        control->DefineTags();
    }
    void Tick()
    {
        Clock::Advance(1);
        control->tmr1sec_Timer();
    }
    double Point(int point, int trace) { return control->Chart().Get(ChartDispid::kPointValue, {point, trace}).toDouble(); }
};

TEST_F(RealTime, PushedValuesReachTheBoxesTheChartAndTheRange)
{
    DefineTwoTags();
    control->PutValues(std::vector<float>{150.0f, 30.0f});
    Tick();
    Tick();
    EXPECT_EQ(Children().txtValue[0]->text(), "150.0");
    EXPECT_EQ(Children().txtValue[1]->text(), "30");
    EXPECT_EQ(Child<QLabel>("txtNow")->text(), "05 Dec 26  10:00:02");
    // Tag 1 is on the left axis in its units; tag 2 in percent of its 10..50 range.
    EXPECT_DOUBLE_EQ(Point(2, 1), 150.0);
    EXPECT_DOUBLE_EQ(Point(2, 2), 50.0);
    EXPECT_DOUBLE_EQ(Point(2, 0), Date::FromParts(2026, 12, 5, 10, 0, 2).Value());
    EXPECT_EQ(control->StartTime(), QDateTime(QDate(2026, 12, 5), QTime(10, 0, 1)));
    EXPECT_EQ(control->EndTime(), QDateTime(QDate(2026, 12, 5), QTime(10, 0, 2)));
    EXPECT_EQ(Children().txtStartTime->text(), "05 Dec 26");
    // The range boxes and the legend follow the scaling.
    EXPECT_EQ(Children().txtEUHI[1]->text(), "50");
    EXPECT_EQ(Children().txtEULO[1]->text(), "10");
    EXPECT_EQ(Colour::FromQColor(Children().lineLegend[1]->BorderColour()),
              static_cast<std::uint32_t>(control->TraceColour(2)));
}

TEST_F(RealTime, HistoryModeShowsValuesButAppendsNothing)
{
    DefineTwoTags();
    control->PutValues(std::vector<float>{100.0f, std::nanf("")});
    Tick();
    ASSERT_EQ(control->History().NumSamples(), 1);
    Children().cmdStop->click();
    EXPECT_FALSE(control->IsRealTime());
    Tick();
    Tick();
    EXPECT_EQ(control->History().NumSamples(), 1);
    EXPECT_EQ(Children().txtValue[1]->text(), "---");
    EXPECT_EQ(Child<QLabel>("txtNow")->text(), "05 Dec 26  10:00:03");
}
