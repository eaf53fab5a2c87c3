#include "ControlFixture.h"

#include "common/ChartDispid.h"
#include "history/HistBuffer.h"

#include <cmath>

using namespace quorvel;

// With the chart's call record off, as the live display runs, the control hands each pass to the chart
// as one block; the chart must then hold exactly what the point calls leave with the record on.
class BlockPlot : public ControlTest {
protected:
    void Run()
    {
        control->SetNumTags(2);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
        control->SetPVEUHI(2, 50.0f);
        control->SetPVEULO(2, 10.0f);
        Connect();
        control->DefineTags();
        for (const float level : {30.0f, std::nanf(""), 20.0f}) {
            control->PutValues(std::vector<float>{150.0f, level});
            Clock::Advance(1);
            control->tmr1sec_Timer();
        }
    }
    QVariant Point(int point, int trace) { return control->Chart().Get(ChartDispid::kPointValue, {point, trace}); }
};

TEST_F(BlockPlot, APassWrittenAsOneBlockLeavesThePointsThePointCallsLeave)
{
    std::vector<std::vector<double>> recorded;
    for (const bool recording : {true, false}) {
        SCOPED_TRACE(recording);
        control->Chart().SetRecording(recording);
        Run();
        const int count = control->History().NumSamples();
        ASSERT_EQ(count, 3);
        std::vector<double> points;
        for (int p = 1; p <= count; ++p)
            for (int t = 0; t <= 2; ++t)
                points.push_back(Point(p, t).toDouble());
        EXPECT_FALSE(Point(count + 1, 0).isValid()) << "nothing past the pass";
        // Tag 2 in percent of its range, the missing value as the missing mark, times ascending.
        EXPECT_DOUBLE_EQ(points[2], 50.0);
        EXPECT_DOUBLE_EQ(points[5], ChartDispid::kMissingMark);
        EXPECT_DOUBLE_EQ(points[8], 25.0);
        EXPECT_LT(points[0], points[3]);
        recorded.push_back(points);
        TearDown();
        SetUp();
    }
    EXPECT_EQ(recorded[0], recorded[1]);
}
