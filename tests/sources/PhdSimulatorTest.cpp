/*
 * Exercises PhdSimulator, which answers historian calls with samples generated from
 * ProcessSignalModel. Each fixture test pins the clock, sets a host, 15 s spacing, zero minimum
 * confidence and the SNAPSHOT method, then logs on. The Fetch helper registers a single tag, sets
 * spacing, method and range, fetches and unpacks the three parallel arrays. The tests cover
 * parsing of relative and absolute times, the sample grid, snapshot and average values against the
 * model, and confidence stretches and filtering. They also cover tag registration, the error
 * number of each refused call, results kept after a refused fetch, the exact sample cap, and
 * creation by name through ComponentRegistry.
 */
#include "common/Clock.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdSimulator.h"
#include "sources/PhdSimulatorError.h"
#include "sources/PhdTagItem.h"
#include "sources/PhdTags.h"
#include "sources/ProcessSignalModel.h"

#include <gtest/gtest.h>

#include <QDateTime>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <vector>

using namespace quorvel;

namespace {

// Pinned present; relative times such as NOW-60M resolve against it.
const Date kNow = Date::FromParts(2026, 5, 4, 10, 0, 0);
// Date values count days, so this factor turns them into milliseconds for exact integer
// comparison.
constexpr double kMsPerDay = 86400000.0;

struct History {
    std::vector<double> values;
    std::vector<double> stamps;
    std::vector<int> confidences;
};

// Rounding to whole milliseconds lets stamps worked out by different paths compare equal despite
// floating-point day fractions.
qint64 MsOf(double days) { return std::llround(days * kMsPerDay); }

// Throws the error the call raised, or fails the test when it raised none.
int ErrorNumberOf(const std::function<void()>& call)
{
    try {
        call();
    } catch (const AutomationError& e) {
        EXPECT_FALSE(e.Description().isEmpty());
        return e.Number();
    }
    ADD_FAILURE() << "no AutomationError";
    return 0;
}

class PhdSimulatorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Stops the test at once if the clock cannot be pinned.
        ASSERT_TRUE(Clock::Pin(kNow));
        sim.SetHostName("phd01");
        sim.SetSampleFrequency(15);
        sim.SetMinimumConfidence(0);
        sim.SetSampleMethod("SNAPSHOT");
        // Logon comes last; the refusal test shows that tag and fetch calls made before logon are
        // refused.
        sim.Login("operator", "secret");
    }
    void TearDown() override { Clock::Unpin(); }

    // Registers `tag` alone, fetches [start, end] at `seconds` with `method` and unpacks it.
    History Fetch(const QString& tag, const QVariant& start, const QVariant& end, int seconds,
                  const QString& method = "SNAPSHOT")
    {
        // Clearing first means only the given tag is generated, so each fetch is independent of
        // earlier ones.
        sim.Tags().removeAll();
        sim.Tags().Add(tag);
        sim.SetSampleFrequency(seconds);
        sim.SetSampleMethod(method);
        sim.SetStartTime(start);
        sim.SetEndTime(end);
        sim.Fetch();
        return Unpack(tag);
    }

    // Pulls the three arrays for a registered tag and checks their lengths match before converting
    // them to numbers.
    History Unpack(const QString& tag)
    {
        QVariantList values, stamps, confidences;
        sim.Tags().Item(tag)->UnpackResults(values, stamps, confidences);
        EXPECT_EQ(values.size(), stamps.size());
        EXPECT_EQ(values.size(), confidences.size());
        History h;
        for (qsizetype i = 0; i < values.size(); ++i) {
            h.values.push_back(values[i].toDouble());
            h.stamps.push_back(stamps[i].toDouble());
            h.confidences.push_back(confidences[i].toInt());
        }
        return h;
    }

    // Date value for a time of day on the same day as kNow.
    static double At(int hour, int minute, int second = 0)
    {
        return Date::FromParts(2026, 5, 4, hour, minute, second).Value();
    }

    PhdSimulator sim;
    ProcessSignalModel model;
};

// One range row: start and end as given to the simulator, the spacing in seconds, and the expected
// first stamp, last stamp and count.
struct RangeCase {
    const char* name;
    QVariant start;
    QVariant end;
    int seconds;
    double firstStamp;
    double lastStamp;
    qsizetype count;
};

} // namespace

TEST_F(PhdSimulatorTest, RelativeAndAbsoluteRangesGiveTheSamplesInside)
{
    const double now = kNow.Value();
    // Both ends count when they lie on the grid: 60 min at 15 s is 240 steps plus one, 241
    // samples, and 30 min at 300 s gives 7. Unaligned ends move inward to the grid, so 08:00:07 to
    // 08:10:59 at 60 s gives 08:01 to 08:10, which is 10 samples.
    const RangeCase cases[] = {
        {"an hour to now", "NOW-60M", "NOW", 15, At(9, 0), now, 241},
        {"blanks and case", " now - 30 m ", "Now", 60, At(9, 30), now, 31},
        {"fractional minutes", "NOW-7.5M", "NOW", 15, At(9, 52, 30), now, 31},
        {"relative end", "NOW-60M", "NOW-30M", 300, At(9, 0), At(9, 30), 7},
        {"dates as numbers", At(8, 0), At(9, 0), 600, At(8, 0), At(9, 0), 7},
        {"date-times", QDateTime(QDate(2026, 5, 4), QTime(8, 0)), QDateTime(QDate(2026, 5, 4), QTime(8, 2)), 60,
         At(8, 0), At(8, 2), 3},
        {"date texts", "2026-05-04 08:00:00", "2026-05-04 08:02", 60, At(8, 0), At(8, 2), 3},
        {"unaligned ends", At(8, 0, 7), At(8, 10, 59), 60, At(8, 1), At(8, 10), 10},
        {"one instant on the grid", At(8, 0), At(8, 0), 60, At(8, 0), At(8, 0), 1},
    };
    for (const RangeCase& c : cases) {
        SCOPED_TRACE(c.name);
        const History h = Fetch("FIC101.PV", c.start, c.end, c.seconds);
        // Stops the case when the count is wrong, so front() and back() are read only with the
        // expected size.
        ASSERT_EQ(static_cast<qsizetype>(h.stamps.size()), c.count);
        EXPECT_EQ(MsOf(h.stamps.front()), MsOf(c.firstStamp));
        EXPECT_EQ(MsOf(h.stamps.back()), MsOf(c.lastStamp));
    }

    // An instant between grid times has no sample, and is no error.
    EXPECT_TRUE(Fetch("FIC101.PV", At(8, 0, 30), At(8, 0, 30), 60).values.empty());
}

TEST_F(PhdSimulatorTest, RelativeTimesReadThePresentAtFetch)
{
    sim.Tags().Add("LIC205.PV");
    sim.SetSampleFrequency(60);
    sim.SetStartTime("NOW-10M");
    sim.SetEndTime("NOW");
    // The clock moves an hour after the range is set, and the last stamp is the new present, so
    // NOW is read at Fetch and not when it is set.
    ASSERT_TRUE(Clock::Advance(3600));
    sim.Fetch();
    const History h = Unpack("LIC205.PV");
    // Ten minutes at 60 s is 11 samples.
    ASSERT_EQ(h.stamps.size(), 11u);
    EXPECT_EQ(MsOf(h.stamps.back()), MsOf(kNow.AddSeconds(3600).Value()));
}

TEST_F(PhdSimulatorTest, UnreadableTimesAreRefused)
{
    // The refused values are a missing unit, a plus sign, an hours unit, doubled signs or units,
    // an unknown word, an empty text and an invalid month. They also include non-date variants,
    // non-finite numbers, Date::kAfterLastDay, a null QDateTime and an oversized minute count.
    const QVariant bad[] = {"NOW-60",
                            "NOW+5M",
                            "NOW-1H",
                            "NOW--5M",
                            "NOW-M",
                            "NOW-5MM",
                            "YESTERDAY",
                            "",
                            "2026-13-01 00:00:00",
                            QVariant(),
                            QVariant(true),
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity(),
                            Date::kAfterLastDay,
                            QDateTime(),
                            "NOW-99999999999999M"};
    for (const QVariant& time : bad) {
        SCOPED_TRACE(time.toString().toStdString());
        // Both setters check the time at once and raise the same error number; neither leaves the
        // check to Fetch.
        EXPECT_EQ(ErrorNumberOf([&] { sim.SetStartTime(time); }), PhdSimulatorError::kBadTime);
        EXPECT_EQ(ErrorNumberOf([&] { sim.SetEndTime(time); }), PhdSimulatorError::kBadTime);
    }
}

TEST_F(PhdSimulatorTest, SamplesAreSpacedByTheFrequencyOnItsWholeMultiples)
{
    // Spacings from 1 s to an hour over a range whose ends are off every grid.
    for (int seconds : {1, 7, 15, 60, 3600}) {
        SCOPED_TRACE(seconds);
        const double start = At(1, 2, 3);
        const double end = At(9, 8, 7);
        const History h = Fetch("TIC310.PV", start, end, seconds);
        ASSERT_FALSE(h.stamps.empty());
        const qint64 stepMs = seconds * 1000LL;
        // The first stamp is a whole multiple of the spacing on the absolute millisecond scale,
        // not a multiple counted from the range start.
        EXPECT_EQ(MsOf(h.stamps.front()) % stepMs, 0);
        // The first stamp is the earliest grid time at or after the start, and the last is the
        // latest at or before the end.
        EXPECT_GE(MsOf(h.stamps.front()), MsOf(start));
        EXPECT_LT(MsOf(h.stamps.front()) - stepMs, MsOf(start));
        EXPECT_LE(MsOf(h.stamps.back()), MsOf(end));
        EXPECT_GT(MsOf(h.stamps.back()) + stepMs, MsOf(end));
        // Consecutive stamps differ by exactly one step, with no gaps.
        for (std::size_t i = 1; i < h.stamps.size(); ++i)
            ASSERT_EQ(MsOf(h.stamps[i]) - MsOf(h.stamps[i - 1]), stepMs) << i;
    }
}

TEST_F(PhdSimulatorTest, SnapshotIsTheModelAtEachSampleTime)
{
    // Covers a lower-case parameter and a loop and parameter absent from the other tests.
    for (const QString tag : {"FIC101.PV", "FIC101.SP", "FIC101.OP", "PIC120.pv", "ANY42.MV"}) {
        SCOPED_TRACE(tag.toStdString());
        const History h = Fetch(tag, "NOW-30M", "NOW", 15);
        // Thirty minutes at 15 s is 121 samples.
        ASSERT_EQ(h.values.size(), 121u);
        // Split at the first dot into loop name and parameter, the pair the model takes.
        const QString name = tag.section('.', 0, 0);
        const QString parameter = tag.section('.', 1);
        for (std::size_t i = 0; i < h.values.size(); ++i)
            ASSERT_EQ(h.values[i], model.Value(name, parameter, Date(h.stamps[i]))) << i;
    }
}

TEST_F(PhdSimulatorTest, AverageIsTheMeanOfTheModelOverEachInterval)
{
    // Each average covers the interval that ends at its stamp. Compared with the model read every
    // second: the same up to the rounding of the reading times where the simulator reads every second
    // too, and within half a percent of the range where it reads fewer times than the interval has
    // seconds.
    struct Case {
        int seconds;
        double tolerance;
    };
    // At 30 s the tolerance is tight. At 300 s it is 0.005 × 200, which is 1.0.
    for (const Case c : {Case{30, 1e-4}, Case{300, 0.005 * 200.0}}) {
        SCOPED_TRACE(c.seconds);
        const History average = Fetch("FIC101.PV", "NOW-240M", "NOW", c.seconds, "AVERAGE");
        const History snapshot = Fetch("FIC101.PV", "NOW-240M", "NOW", c.seconds, "SNAPSHOT");
        // Both methods must share the same grid, so values can be compared stamp by stamp.
        ASSERT_EQ(average.stamps, snapshot.stamps);
        int differing = 0;
        for (std::size_t i = 0; i < average.values.size(); ++i) {
            const Date stamp(average.stamps[i]);
            double sum = 0.0;
            // Sums the seconds from spacing−1 before the stamp up to the stamp itself; at 30 s,
            // that is stamp−29 s through the stamp.
            for (int s = c.seconds - 1; s >= 0; --s)
                sum += model.Value("FIC101", "PV", stamp.AddSeconds(-s));
            ASSERT_NEAR(average.values[i], sum / c.seconds, c.tolerance) << i;
            // Counts stamps where the average and the snapshot differ by more than 0.5, to show
            // that averaging changes the values.
            if (std::fabs(average.values[i] - snapshot.values[i]) > 0.5)
                ++differing;
        }
        // The flow moves within five minutes (set-point steps, noise): averages are not snapshots.
        if (c.seconds == 300)
            EXPECT_GT(differing, static_cast<int>(average.values.size()) / 4);
        else
            EXPECT_GT(differing, 0);
    }

    // A set point only takes its levels; an average over an interval with a step lies between two.
    const History sp = Fetch("FIC101.SP", "NOW-480M", "NOW", 300, "AVERAGE");
    // Each average is compared with the snapshots at its own stamp and the previous one, the two
    // levels at the ends of its interval.
    const History spSnap = Fetch("FIC101.SP", "NOW-480M", "NOW", 300, "SNAPSHOT");
    int between = 0;
    for (std::size_t i = 1; i < sp.values.size(); ++i) {
        const double lo = std::min(spSnap.values[i - 1], spSnap.values[i]);
        const double hi = std::max(spSnap.values[i - 1], spSnap.values[i]);
        // Strictly between the two levels, with 1e-3 margins so a value equal to either level does
        // not count.
        if (sp.values[i] > lo + 1e-3 && sp.values[i] < hi - 1e-3)
            ++between;
    }
    EXPECT_GT(between, 0);
}

TEST_F(PhdSimulatorTest, SameTagGivesTheSameSamplesWhicheverWindowAsks)
{
    // Run for both methods, since an average also depends on the interval before each stamp.
    for (const char* method : {"SNAPSHOT", "AVERAGE"}) {
        SCOPED_TRACE(method);
        const History wide = Fetch("LIC205.PV", At(6, 0), At(10, 0), 60, method);
        // The second window starts off the grid at 08:37:30, so its first stamp is 08:38.
        const History stepped = Fetch("LIC205.PV", At(8, 37, 30), At(12, 0), 60, method);
        std::map<qint64, std::size_t> byStamp;
        for (std::size_t i = 0; i < wide.stamps.size(); ++i)
            byStamp[MsOf(wide.stamps[i])] = i;
        int shared = 0;
        for (std::size_t j = 0; j < stepped.stamps.size(); ++j) {
            const auto found = byStamp.find(MsOf(stepped.stamps[j]));
            if (found == byStamp.end())
                continue;
            ++shared;
            EXPECT_EQ(stepped.stamps[j], wide.stamps[found->second]);
            EXPECT_EQ(stepped.values[j], wide.values[found->second]);
            EXPECT_EQ(stepped.confidences[j], wide.confidences[found->second]);
        }
        // The overlap is 82 minutes at 60 s with both ends included, giving 83 shared stamps.
        EXPECT_EQ(shared, 83); // 08:38 to 10:00
    }

    // Zooming in on snapshots: a finer spacing passes through the coarser one's samples unchanged.
    const History coarse = Fetch("LIC205.PV", At(9, 0), At(10, 0), 300);
    const History fine = Fetch("LIC205.PV", At(9, 0), At(10, 0), 15);
    for (std::size_t i = 0; i < coarse.stamps.size(); ++i) {
        // 300 s is 20 steps of 15 s, so every 20th fine sample must equal a coarse one.
        ASSERT_EQ(fine.stamps[i * 20], coarse.stamps[i]);
        EXPECT_EQ(fine.values[i * 20], coarse.values[i]);
    }
}

TEST_F(PhdSimulatorTest, ConfidenceFallsBelowFullInShortStretches)
{
    // Two days of quarter-minute snapshots: a handful of stretches, each a few minutes at one level.
    const History h = Fetch("FIC101.PV", "NOW-2880M", "NOW", 15);
    // Counts the low-confidence samples and records the length of each run of them.
    std::size_t low = 0;
    std::vector<std::size_t> runLengths;
    for (std::size_t i = 0; i < h.confidences.size(); ++i) {
        const int c = h.confidences[i];
        // A confidence is either 100 or between 60 and 99.
        ASSERT_TRUE(c == 100 || (c >= 60 && c <= 99)) << c;
        if (c == 100)
            continue;
        ++low;
        // A new run starts at the first sample or right after a full-confidence one; inside a run,
        // the level must not change.
        if (i == 0 || h.confidences[i - 1] == 100)
            runLengths.push_back(0);
        else
            EXPECT_EQ(c, h.confidences[i - 1]) << "a stretch keeps one level";
        ++runLengths.back();
    }
    ASSERT_GE(runLengths.size(), 2u);
    // Fewer than one sample in fifty is below full confidence.
    EXPECT_LT(low * 50, h.confidences.size()) << "mostly full confidence";
    for (std::size_t length : runLengths) {
        EXPECT_GE(length, 8u); // at least two minutes of 15 s samples
        EXPECT_LE(length, 33u); // at most eight
    }

    // Another tag has its faults at other times.
    const History other = Fetch("TIC310.PV", "NOW-2880M", "NOW", 15);
    // Faults depend on the tag, so two tags over the same range differ in confidence.
    EXPECT_NE(other.confidences, h.confidences);

    // A minimum confidence leaves those samples out.
    sim.SetMinimumConfidence(100);
    const History filtered = Fetch("FIC101.PV", "NOW-2880M", "NOW", 15);
    // A minimum of 100 removes exactly the low samples counted above.
    EXPECT_EQ(filtered.values.size(), h.values.size() - low);
    for (int c : filtered.confidences)
        EXPECT_EQ(c, 100);
    // Reset so the later fetches in this test see every sample again.
    sim.SetMinimumConfidence(0);

    // An hourly average falls below full confidence only where its hour held low readings, and does so
    // for at least one hour of the two days.
    const History hourly = Fetch("FIC101.PV", "NOW-2880M", "NOW", 3600, "AVERAGE");
    int lowHours = 0;
    for (std::size_t i = 0; i < hourly.stamps.size(); ++i) {
        if (hourly.confidences[i] == 100)
            continue;
        ++lowHours;
        const qint64 endMs = MsOf(hourly.stamps[i]);
        bool lowInside = false;
        for (std::size_t j = 0; j < h.stamps.size(); ++j) {
            const qint64 ms = MsOf(h.stamps[j]);
            // A low 15 s sample inside the hour that ends at the average's stamp, start excluded
            // and end included.
            lowInside = lowInside || (ms > endMs - 3600000 && ms <= endMs && h.confidences[j] < 100);
        }
        EXPECT_TRUE(lowInside) << i;
    }
    EXPECT_GT(lowHours, 0);
}

TEST_F(PhdSimulatorTest, TagsRegisterByTagParameterText)
{
    PhdTags& tags = sim.Tags();
    tags.removeAll();
    tags.Add("FIC101.PV");
    // Blanks and case are ignored, so this is the same tag as FIC101.PV and adds no entry.
    tags.Add(" fic101 . pv ");
    tags.Add("FIC101.SP");
    // A bare name and a name with a trailing dot are one entry; with .PV and .SP that makes three.
    tags.Add("FIC101");
    tags.Add("FIC101.");
    EXPECT_EQ(tags.Count(), 3);
    EXPECT_EQ(tags.Item("Fic101.Pv"), tags.Item("FIC101.PV"));
    EXPECT_NE(tags.Item("FIC101.PV"), tags.Item("FIC101.SP"));
    EXPECT_EQ(tags.Item("FIC101"), tags.Item("FIC101."));

    // Every registered tag is filled by one fetch, each with its own signal.
    sim.SetStartTime("NOW-5M");
    sim.SetEndTime("NOW");
    sim.Fetch();
    const History pv = Unpack("FIC101.PV");
    const History sp = Unpack("FIC101.SP");
    const History bare = Unpack("FIC101");
    // The spacing is still the fixture's 15 s, so five minutes gives 21 samples for every entry.
    ASSERT_EQ(pv.values.size(), 21u);
    EXPECT_EQ(sp.stamps, pv.stamps);
    EXPECT_EQ(bare.values, pv.values) << "a tag name alone reads its measurement";
    EXPECT_NE(sp.values, pv.values);

    tags.removeAll();
    EXPECT_EQ(tags.Count(), 0);
    // After removeAll, a lookup is refused instead of returning nothing.
    EXPECT_EQ(ErrorNumberOf([&] { tags.Item("FIC101.PV"); }), PhdSimulatorError::kTagNotRegistered);
}

TEST_F(PhdSimulatorTest, WhatAHistorianRefusesIsAnAutomationError)
{
    // Has a host but no logon, for the not-logged-on refusals; the logged-on sim serves the
    // remaining rows.
    PhdSimulator fresh;
    fresh.SetHostName("phd01");
    struct Refusal {
        const char* name;
        std::function<void()> call;
        int number;
    };
    // Each row holds a label, a call that must throw, and its error number. The last row is
    // refused because SetUp never sets a range.
    const Refusal refusals[] = {
        {"fetch before logon", [&] { fresh.Fetch(); }, PhdSimulatorError::kNotLoggedOn},
        {"count before logon", [&] { fresh.Tags().Count(); }, PhdSimulatorError::kNotLoggedOn},
        {"add before logon", [&] { fresh.Tags().Add("FIC101.PV"); }, PhdSimulatorError::kNotLoggedOn},
        {"removeAll before logon", [&] { fresh.Tags().removeAll(); }, PhdSimulatorError::kNotLoggedOn},
        {"item before logon", [&] { fresh.Tags().Item("FIC101.PV"); }, PhdSimulatorError::kNotLoggedOn},
        {"empty user", [&] { fresh.Login("", "secret"); }, PhdSimulatorError::kLogonFailed},
        {"blank user", [&] { fresh.Login("  ", "secret"); }, PhdSimulatorError::kLogonFailed},
        {"empty host",
         [&] {
             // No host name is set, so logon fails even with a valid user.
             PhdSimulator hostless;
             hostless.Login("operator", "secret");
         },
         PhdSimulatorError::kLogonFailed},
        {"unknown parameter", [&] { sim.Tags().Add("FIC101.XYZ"); }, PhdSimulatorError::kUnknownTag},
        {"no tag name", [&] { sim.Tags().Add(".PV"); }, PhdSimulatorError::kUnknownTag},
        {"empty definition", [&] { sim.Tags().Add("."); }, PhdSimulatorError::kUnknownTag},
        {"item never added", [&] { sim.Tags().Item("TIC310.PV"); }, PhdSimulatorError::kTagNotRegistered},
        {"zero spacing", [&] { sim.SetSampleFrequency(0); }, PhdSimulatorError::kBadSampleFrequency},
        {"confidence above 100", [&] { sim.SetMinimumConfidence(101); }, PhdSimulatorError::kBadMinimumConfidence},
        {"confidence below 0", [&] { sim.SetMinimumConfidence(-1); }, PhdSimulatorError::kBadMinimumConfidence},
        {"fetch without a range", [&] { sim.Fetch(); }, PhdSimulatorError::kTimeRangeNotSet},
    };
    for (const Refusal& r : refusals) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(ErrorNumberOf(r.call), r.number);
    }
}

TEST_F(PhdSimulatorTest, RefusedFetchesKeepTheLastGoodResults)
{
    // A good ten-minute fetch at 15 s gives 41 samples, the baseline every refusal must leave in
    // place.
    const History good = Fetch("PIC120.PV", "NOW-10M", "NOW", 15);
    ASSERT_EQ(good.values.size(), 41u);

    struct Case {
        const char* name;
        QVariant start;
        QVariant end;
        int seconds;
        const char* method;
        int number;
    };
    // 2,000,000 minutes at 60 s lies far above the per-tag cap, so that fetch is refused for too
    // many samples.
    const Case cases[] = {
        {"end before start", "NOW", "NOW-10M", 15, "SNAPSHOT", PhdSimulatorError::kEndBeforeStart},
        {"dates reversed", At(9, 0, 1), At(9, 0), 15, "SNAPSHOT", PhdSimulatorError::kEndBeforeStart},
        {"unknown method", "NOW-10M", "NOW", 15, "INTERPOLATED", PhdSimulatorError::kBadSampleMethod},
        {"absurd count", "NOW-2000000M", "NOW", 60, "SNAPSHOT", PhdSimulatorError::kTooManySamples},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // These setters accept the values; the refusal comes from Fetch, which checks order,
        // method and count.
        sim.SetStartTime(c.start);
        sim.SetEndTime(c.end);
        sim.SetSampleFrequency(c.seconds);
        sim.SetSampleMethod(c.method);
        EXPECT_EQ(ErrorNumberOf([&] { sim.Fetch(); }), c.number);
        // Unpack still works and returns the earlier arrays unchanged.
        const History kept = Unpack("PIC120.PV");
        EXPECT_EQ(kept.values, good.values);
        EXPECT_EQ(kept.stamps, good.stamps);
    }
}

TEST_F(PhdSimulatorTest, SampleCountCapIsExact)
{
    // With no tag registered the count is checked without generating anything, so the cap itself is cheap
    // to reach: a million one-second samples pass, one more is refused.
    sim.Tags().removeAll();
    sim.SetSampleFrequency(1);
    // Starting kMaxSamplesPerTag−1 seconds before now at 1 s spacing, with both ends on the grid,
    // gives exactly kMaxSamplesPerTag samples.
    sim.SetStartTime(kNow.AddSeconds(-static_cast<double>(PhdSimulator::kMaxSamplesPerTag - 1)).Value());
    sim.SetEndTime(kNow.Value());
    EXPECT_NO_THROW(sim.Fetch());
    // One second earlier adds one sample over the cap.
    sim.SetStartTime(kNow.AddSeconds(-static_cast<double>(PhdSimulator::kMaxSamplesPerTag)).Value());
    EXPECT_EQ(ErrorNumberOf([&] { sim.Fetch(); }), PhdSimulatorError::kTooManySamples);
}

TEST(PhdSimulatorRegistry, ProcessRegistryCreatesTheSimulatorByProgId)
{
    ComponentRegistry own;
    EXPECT_FALSE(own.IsRegistered("VisualPHDSim.Data"));
    // Registers in a local registry; the loop checks that the process-wide Instance creates the
    // simulator too.
    PhdSimulator::RegisterIn(own);

    ASSERT_TRUE(Clock::Pin(kNow));
    for (ComponentRegistry* registry : {&own, &ComponentRegistry::Instance()}) {
        // The name is asked for in lower case and still found, so lookup ignores case.
        std::unique_ptr<PhdComponent> component = registry->Create("visualphdsim.data");
        ASSERT_NE(dynamic_cast<PhdSimulator*>(component.get()), nullptr);

        // In the order the control calls it.
        component->SetHostName("phd01");
        component->SetSampleFrequency(15);
        component->SetMinimumConfidence(0);
        component->SetSampleMethod("SNAPSHOT");
        component->Login("SPO_NYXVVGVG", "SPO_NYXVVGVG");
        component->Tags().removeAll();
        component->Tags().Add("FIC101.PV");
        component->Tags().Add("LIC205.PV");
        ASSERT_EQ(component->Tags().Count(), 2);
        component->SetSampleFrequency(60);
        component->SetStartTime("NOW-60M");
        component->SetEndTime("NOW");
        component->Fetch();
        QVariantList values, stamps, confidences;
        component->Tags().Item("LIC205.PV")->UnpackResults(values, stamps, confidences);
        // Sixty minutes at 60 s is 61 samples, the last stamped at the pinned present.
        ASSERT_EQ(values.size(), 61);
        EXPECT_EQ(stamps.back().toDouble(), kNow.Value());
        EXPECT_EQ(values.back().toDouble(), ProcessSignalModel().Value("LIC205", "PV", kNow));
    }
    // The process registry does not know the other component name.
    EXPECT_FALSE(ComponentRegistry::Instance().IsRegistered("VisualPHD.Data"));
    Clock::Unpin();
}
