#include "sources/SampleIntervalRule.h"
#include "sources/SampleTables.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// The tables are shared by the whole process, so every test starts from and leaves a fresh set.
class SharedTables : public ::testing::Test {
protected:
    void SetUp() override { Restore(); }
    void TearDown() override { Restore(); }
    static void Restore()
    {
        SampleTables::Reset();
        SampleTables::SetMaxPhdSamples(SampleTables::kDefaultMaxPhdSamples);
    }
};

using SampleTablesTest = SharedTables;
using SampleIntervalRuleTest = SharedTables;

} // namespace

TEST_F(SampleTablesTest, HoldsFourteenIntervalsWithTheirMethods)
{
    const int intervals[] = {15, 30, 60, 120, 300, 600, 1200, 1800, 3600, 7200, 14400, 28800, 43200, 86400};
    for (int i = 0; i < SampleTables::kCount; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SampleTables::Interval(i), intervals[i]);
        EXPECT_EQ(SampleTables::Method(i), i < 8 ? "SNAPSHOT" : "AVERAGE");
    }
    EXPECT_EQ(SampleTables::Interval(-1), -1);
    EXPECT_EQ(SampleTables::Interval(14), -1);
    EXPECT_EQ(SampleTables::Method(-1), "Invalid");
    EXPECT_EQ(SampleTables::Method(14), "Invalid");
}

TEST_F(SampleTablesTest, MethodTakesOnlyTheTwoMethodsUntilTheNextReset)
{
    EXPECT_TRUE(SampleTables::SetMethod(3, "average"));
    EXPECT_EQ(SampleTables::Method(3), "AVERAGE");
    EXPECT_FALSE(SampleTables::SetMethod(3, "MAX"));
    EXPECT_EQ(SampleTables::Method(3), "AVERAGE");
    EXPECT_TRUE(SampleTables::SetMethod(13, "Snapshot"));
    EXPECT_EQ(SampleTables::Method(13), "SNAPSHOT");
    EXPECT_FALSE(SampleTables::SetMethod(14, "AVERAGE"));
    EXPECT_FALSE(SampleTables::SetMethod(-1, "AVERAGE"));

    SampleTables::Reset();
    EXPECT_EQ(SampleTables::Method(3), "SNAPSHOT");
    EXPECT_EQ(SampleTables::Method(13), "AVERAGE");
}

TEST_F(SampleTablesTest, MaxPhdSamplesIsClampedAndSurvivesReset)
{
    const std::pair<int, int> cases[] = {{1000, 500}, {501, 500}, {500, 500}, {250, 250},
                                         {6, 6},      {5, 6},     {0, 6},     {-40, 6}};
    for (auto [set, stored] : cases) {
        SampleTables::SetMaxPhdSamples(set);
        EXPECT_EQ(SampleTables::MaxPhdSamples(), stored) << set;
    }
    // A valid limit set by one control is not overwritten when another control initialises.
    SampleTables::SetMaxPhdSamples(6);
    SampleTables::Reset();
    EXPECT_EQ(SampleTables::MaxPhdSamples(), 6);
}

namespace {

struct RuleCase {
    int windowMinutes;
    int divisions;
    int maxPhdSamples;
    int intervalSec;
    const char* method;
    int updatePeriodSec;
    int windowSec;
    int sampleCount;
};

const RuleCase kRuleCases[] = {
    // The two worked examples. P = 50, S = 180, S \ P = 3: the finest interval, q = 12.
    {15, 5, 250, 15, "SNAPSHOT", 2, 900, 60},
    // Two days: whole hours per division; P = 62 (62.5 to even), S = 43200, S \ P = 696, q = 36.
    {2880, 4, 250, 1200, "SNAPSHOT", 1200, 172800, 144},
    // The update period's steps: up to 5, 20, 40 and 60 minutes, then the interval itself.
    {5, 5, 250, 15, "SNAPSHOT", 1, 300, 20},
    {30, 6, 250, 15, "SNAPSHOT", 5, 1800, 120},
    {60, 6, 250, 15, "SNAPSHOT", 10, 3600, 240},
    {61, 6, 250, 15, "SNAPSHOT", 15, 3600, 240},  // L = I × N drops the odd minute
    {480, 8, 250, 120, "SNAPSHOT", 120, 28800, 240},
    {1440, 4, 250, 600, "SNAPSHOT", 600, 86400, 144},
    // Just under two days the span stays L \ D (43185 s, q = 35); from two days it is whole hours per
    // division: 3000 minutes in 4 gives 12 hours, not the 45000 s of L \ D (which would give N = 148).
    {2879, 4, 250, 1200, "SNAPSHOT", 1200, 168000, 140},
    {3000, 4, 250, 1200, "SNAPSHOT", 1200, 172800, 144},
    {10080, 7, 250, 3600, "AVERAGE", 3600, 604800, 168},
    {43200, 6, 250, 14400, "AVERAGE", 14400, 2592000, 180},
    // Divisions below 1 count as one.
    {15, 0, 250, 15, "SNAPSHOT", 2, 900, 60},
    {15, -3, 250, 15, "SNAPSHOT", 2, 900, 60},
    // P at least 1: 6 samples over 20 divisions rounds to 0. S \ P = 180 asks for 300 s, longer than a
    // division, so q = 0 and N = L / I rounded.
    {60, 20, 6, 300, "SNAPSHOT", 10, 3600, 12},
    // S at least 1: a minute in 100 divisions. L becomes 100 s and N = 100 / 15 rounded.
    {1, 100, 250, 15, "SNAPSHOT", 1, 100, 7},
    // Fewer samples wanted than fit a division: the interval exceeds the span, so N = L / I rounded.
    {15, 5, 6, 300, "SNAPSHOT", 2, 900, 3},
    {1, 5, 6, 15, "SNAPSHOT", 1, 60, 4},
    // No table interval reaches S \ P: the longest one serves.
    {2000000, 2, 6, 86400, "AVERAGE", 86400, 119923200, 1388},
    // More divisions than hours in a long window: the whole-hour span would be zero, so the span per
    // division is kept rather than falling to the finest interval over two days.
    {2880, 100, 250, 1200, "SNAPSHOT", 1200, 120000, 100},
};

} // namespace

TEST_F(SampleIntervalRuleTest, TurnsWindowAndDivisionsIntoInterval)
{
    for (const RuleCase& c : kRuleCases) {
        SCOPED_TRACE(QStringLiteral("W %1, D %2, max %3").arg(c.windowMinutes).arg(c.divisions).arg(c.maxPhdSamples)
                         .toStdString());
        SampleTables::SetMaxPhdSamples(c.maxPhdSamples);
        const SampleIntervalResult r = SampleIntervalRule::Apply(c.windowMinutes, c.divisions);
        EXPECT_EQ(r.intervalSec, c.intervalSec);
        EXPECT_EQ(r.method, c.method);
        EXPECT_EQ(r.updatePeriodSec, c.updatePeriodSec);
        EXPECT_EQ(r.windowSec, c.windowSec);
        EXPECT_EQ(r.sampleCount, c.sampleCount);
    }
}

TEST_F(SampleIntervalRuleTest, MethodComesFromTheSharedTable)
{
    ASSERT_TRUE(SampleTables::SetMethod(6, "average"));
    const SampleIntervalResult r = SampleIntervalRule()(2880, 4);
    EXPECT_EQ(r.intervalSec, 1200);
    EXPECT_EQ(r.method, "AVERAGE");
}
