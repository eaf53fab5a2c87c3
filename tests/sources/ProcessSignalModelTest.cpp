/*
 * Checks DemoCatalogue's twelve entries and ProcessSignalModel, which generates their signals. The
 * model behaves as a function of tag, parameter and time: a value must not depend on earlier
 * queries or on letter case. Measurements must move smoothly, follow the set point and stay inside
 * the catalogue range. IntervalMeans must match the mean of per-second readings. Tags missing from
 * the catalogue are checked against a default 0 to 100 span.
 */
#include "sources/DemoCatalogue.h"
#include "sources/ProcessSignalModel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

using namespace quorvel;

namespace {

// Every trace and interval is measured from this start.
const Date kStart = Date::FromParts(2026, 5, 4, 9, 0, 0);
constexpr int kTwoHours = 7200;

// One reading per second from kStart, for the given number of seconds.
std::vector<float> Trace(const ProcessSignalModel& model, const QString& tag, const QString& parameter, int seconds)
{
    std::vector<float> values;
    values.reserve(seconds);
    for (int s = 0; s < seconds; ++s)
        values.push_back(model.Value(tag, parameter, kStart.AddSeconds(s)));
    return values;
}

} // namespace

TEST(DemoCatalogue, OffersFourLoopsWithMeasurementSetPointAndOutput)
{
    const std::vector<DemoTag>& tags = DemoCatalogue::Entries();
    EXPECT_EQ(tags.size(), 12u);
    for (const char* loop : {"FIC101", "LIC205", "TIC310", "PIC120"}) {
        for (const char* parameter : {"PV", "SP", "OP"}) {
            SCOPED_TRACE(std::string(loop) + "." + parameter);
            const DemoTag* tag = DemoCatalogue::Find(loop, parameter);
            ASSERT_NE(tag, nullptr);
            EXPECT_FALSE(tag->description.isEmpty());
            EXPECT_FALSE(tag->eu.isEmpty());
            EXPECT_LT(tag->euLo, tag->euHi);
        }
    }
    // Lookup trims blanks and ignores case, and the entry keeps its upper-case name.
    const DemoTag* flow = DemoCatalogue::Find(" fic101 ", "pv");
    ASSERT_NE(flow, nullptr);
    EXPECT_EQ(flow->name, "FIC101");
    EXPECT_EQ(DemoCatalogue::Find("FIC101", "XX"), nullptr);
    EXPECT_EQ(DemoCatalogue::Find("FIC999", "PV"), nullptr);
}

TEST(ProcessSignalModel, SameTimeGivesSameValueWhateverWasAskedBefore)
{
    std::vector<Date> times;
    // 200 times spaced 37 s apart, with quarter-second offsets so some reads fall between whole
    // seconds.
    for (int i = 0; i < 200; ++i)
        times.push_back(kStart.AddSeconds(i * 37.0 + (i % 7) * 0.25));

    for (const DemoTag& tag : DemoCatalogue::Entries()) {
        SCOPED_TRACE((tag.name + "." + tag.parameter).toStdString());
        ProcessSignalModel forwards;
        std::vector<float> first;
        for (Date t : times)
            first.push_back(forwards.Value(tag.name, tag.parameter, t));

        // A fresh model read in reverse order must give identical values, so no state carries
        // between calls.
        ProcessSignalModel backwards;
        for (int i = static_cast<int>(times.size()) - 1; i >= 0; --i)
            ASSERT_EQ(backwards.Value(tag.name, tag.parameter, times[i]), first[i]) << i;
        // Lower-case tag and parameter give the same value.
        EXPECT_EQ(forwards.Value(tag.name.toLower(), tag.parameter.toLower(), times[5]), first[5]);
    }
}

TEST(ProcessSignalModel, MeasurementMovesLittleFromSecondToSecondAndFollowsTheSetPoint)
{
    ProcessSignalModel model;
    for (const char* loop : {"FIC101", "LIC205", "TIC310", "PIC120", "XI4711"}) {
        SCOPED_TRACE(loop);
        const DemoTag* entry = DemoCatalogue::Find(loop, "PV");
        // XI4711 is not in the catalogue, so its range defaults to 0 to 100.
        const double lo = entry ? entry->euLo : 0.0;
        const double span = entry ? entry->euHi - entry->euLo : 100.0;

        const std::vector<float> pv = Trace(model, loop, "PV", kTwoHours);
        const std::vector<float> sp = Trace(model, loop, "SP", kTwoHours);
        const std::vector<float> op = Trace(model, loop, "OP", kTwoHours);

        double largestStep = 0.0;
        double trackingError = 0.0;
        int setPointMoves = 0;
        int outputPinned = 0;
        for (int s = 1; s < kTwoHours; ++s) {
            largestStep = std::max(largestStep, std::fabs(double(pv[s]) - pv[s - 1]));
            trackingError += std::fabs(double(pv[s]) - sp[s]);
            if (sp[s] != sp[s - 1])
                ++setPointMoves;
            if (op[s] <= 0.0f || op[s] >= 100.0f)
                ++outputPinned;
        }
        // As fractions of the span, the largest per-second step must stay under 3% and the mean
        // tracking error under 5%. The output may sit at 0 or 100 for under a twentieth of the
        // seconds.
        EXPECT_LT(largestStep, 0.03 * span);
        EXPECT_LT(trackingError / kTwoHours, 0.05 * span);
        EXPECT_GE(setPointMoves, 1);
        EXPECT_LT(outputPinned, kTwoHours / 20);

        const auto [pvMin, pvMax] = std::minmax_element(pv.begin(), pv.end());
        EXPECT_GT(*pvMax - *pvMin, 0.01 * span);  // a live signal, not a flat line
        // The measurement stays within the middle 80% of its range.
        EXPECT_GE(*pvMin, lo + 0.1 * span);
        EXPECT_LE(*pvMax, lo + 0.9 * span);
    }
}

TEST(ProcessSignalModel, TagsOutsideTheCatalogueDifferByName)
{
    ProcessSignalModel model;
    const std::vector<float> a = Trace(model, "XI4711", "PV", 600);
    const std::vector<float> b = Trace(model, "XI4712", "PV", 600);
    // Tags missing from the catalogue get signals that differ by name, and the name's case does
    // not matter.
    EXPECT_NE(a, b);
    EXPECT_EQ(a, Trace(model, "xi4711", "pv", 600));
}

TEST(ProcessSignalModel, IntervalMeansAreTheMeansOfTheReadingsOnceASecond)
{
    // Back-to-back intervals from two seconds to an hour over four hours: they cross set-point steps,
    // noise cells of every size, and the stretches where an output's kick runs into its clamp. The mean
    // is worked out without taking each reading, so here every reading is taken and averaged; only the
    // rounding of each reading to single precision separates the two.
    struct Case {
        int seconds;
        int count;
    };
    // 60 s×240, 300 s×48 and 3600 s×4 each cover four hours. 2 s×300 covers ten minutes and 7
    // s×200 about 23 minutes.
    const Case cases[] = {{2, 300}, {7, 200}, {60, 240}, {300, 48}, {3600, 4}};
    std::vector<std::pair<QString, QString>> traces;
    for (const DemoTag& tag : DemoCatalogue::Entries())
        traces.emplace_back(tag.name, tag.parameter);
    for (const char* parameter : {"PV", "SP", "OP"})
        traces.emplace_back("XI4711", parameter);

    ProcessSignalModel model;
    int clampedOutputs = 0;
    for (const auto& [tag, parameter] : traces) {
        const DemoTag* entry = DemoCatalogue::Find(tag, parameter);
        const bool output = parameter == "OP";
        // Outputs use a 0 to 100 span; other parameters use the catalogue range, or 0 to 100 when
        // the tag is missing.
        const double span = output ? 100.0 : entry ? entry->euHi - entry->euLo : 100.0;
        for (const Case& c : cases) {
            SCOPED_TRACE((tag + "." + parameter).toStdString() + " over " + std::to_string(c.seconds) + " s");
            std::vector<Date> ends;
            // Back-to-back interval ends, the i-th lying i spacings after kStart.
            for (int i = 1; i <= c.count; ++i)
                ends.push_back(kStart.AddSeconds(static_cast<double>(i) * c.seconds));
            const std::vector<double> means = model.IntervalMeans(tag, parameter, ends, c.seconds);
            ASSERT_EQ(means.size(), ends.size());
            for (std::size_t i = 0; i < ends.size(); ++i) {
                double sum = 0.0;
                // Each interval covers the spacing's seconds ending at its end, from
                // end−(seconds−1) up to the end.
                for (int s = 0; s < c.seconds; ++s) {
                    const float reading = model.Value(tag, parameter, ends[i].AddSeconds(-s));
                    sum += reading;
                    // Counts clamped output readings, to prove that some interval reached the
                    // clamp.
                    if (output && (reading <= 0.0f || reading >= 100.0f))
                        ++clampedOutputs;
                }
                // The tolerance is one millionth of the span, enough only for single-precision
                // rounding of the readings.
                ASSERT_NEAR(means[i], sum / c.seconds, 1e-6 * span) << i;
            }
        }
    }
    EXPECT_GT(clampedOutputs, 0) << "no interval held a clamped output";

    // A one-second interval is the reading itself.
    const std::vector<Date> ends = {kStart, kStart.AddSeconds(61)};
    // With a one-second spacing the mean is the single reading itself, compared exactly.
    const std::vector<double> single = model.IntervalMeans("FIC101", "OP", ends, 1);
    ASSERT_EQ(single.size(), 2u);
    EXPECT_EQ(single[1], model.Value("FIC101", "OP", ends[1]));
}
