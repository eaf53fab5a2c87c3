/*
 * Checks that PHDHistory stores a historian's three parallel arrays of values, timestamps and
 * confidences, and reads them back newest first. It also covers index clamping, the defaults for
 * an empty history, a clock that runs ahead of the present, trimming to the shortest array and to
 * a cap, and refusal of unreadable timestamps. Every Store call passes the same fixed present,
 * kNow, so each expected timestamp is worked out from it.
 */
#include "sources/PHDHistory.h"

#include "common/AutomationError.h"

#include <QDateTime>
#include <cmath>
#include <gtest/gtest.h>

using namespace quorvel;

namespace {

// Fixed present passed to every Store; expected timestamps are offsets from it, so no test depends
// on the wall clock.
const Date kNow = Date::FromParts(2026, 12, 5, 10, 0, 0);

// Date value of kNow minus the given seconds, in the double form Store takes; for example,
// SecondsBefore(15) is 15 s earlier.
double SecondsBefore(int seconds) { return kNow.AddSeconds(-seconds).Value(); }

// Reads newest first and clamps: an index past the oldest reads the oldest, a negative one the newest.
TEST(PHDHistory, ReadsNewestFirstAndClampsTheIndex)
{
    PHDHistory h;
    // The arrays are given oldest first, so index 0 must come back as their last element: 3.0,
    // stamped kNow, with confidence 98.
    h.Store("T.PV", {1.0, 2.0, 3.0}, {SecondsBefore(30), SecondsBefore(15), SecondsBefore(0)}, {100, 99, 98}, 100, kNow);
    ASSERT_EQ(h.SampleCount(), 3);
    // Each row holds the index asked for, the expected value, its age in seconds and its
    // confidence. Rows -1 and 9 check clamping to the newest and oldest of the three samples.
    const struct {
        qint64 i;
        float value;
        int seconds;
        int confidence;
    } cases[] = {{-1, 3.0f, 0, 98}, {0, 3.0f, 0, 98}, {1, 2.0f, 15, 99}, {2, 1.0f, 30, 100}, {9, 1.0f, 30, 100}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.i);
        EXPECT_EQ(h.HValue(c.i), c.value);
        EXPECT_EQ(h.HTimestamp(c.i).Value(), SecondsBefore(c.seconds));
        EXPECT_EQ(h.HConfidence(c.i), c.confidence);
    }
    // Every stamp is at or before kNow, so no clock correction applies.
    EXPECT_FALSE(h.ClockAhead());
}

TEST(PHDHistory, NoSamplesReadAsNoValueThePresentAndNoConfidence)
{
    PHDHistory h;
    // Empty arrays are accepted, not refused.
    h.Store("T.PV", {}, {}, {}, 100, kNow);
    EXPECT_EQ(h.SampleCount(), 0);
    EXPECT_TRUE(std::isnan(h.HValue(0)));
    // With no samples, the timestamp falls back to the present passed to Store.
    EXPECT_EQ(h.HTimestamp(0).Value(), kNow.Value());
    EXPECT_EQ(h.HConfidence(0), 0);
}

TEST(PHDHistory, AClockAheadIsReadBackSoTheNewestSampleIsNow)
{
    PHDHistory h;
    // The newest stamp lies 30 s after kNow, so the whole series is moved back 30 s to end at
    // kNow. That puts the older sample 15 s before kNow.
    h.Store("T.PV", {1.0, 2.0}, {kNow.AddSeconds(15).Value(), kNow.AddSeconds(30).Value()}, {100, 100}, 100, kNow);
    EXPECT_TRUE(h.ClockAhead());
    // ClockOffset is in days, so it is multiplied by seconds per day to give the 30 s shift. The
    // loose comparison allows for floating-point day fractions.
    EXPECT_NEAR(h.ClockOffset() * Date::kSecondsPerDay, 30.0, 1e-3);
    EXPECT_EQ(h.HTimestamp(0).Value(), kNow.Value());
    EXPECT_DOUBLE_EQ(h.HTimestamp(1).Value(), kNow.AddSeconds(-15).Value());
}

TEST(PHDHistory, ArraysOfUnequalLengthCountAsTheShortestAndTheNewestAreKept)
{
    PHDHistory h;
    // Four values, three stamps and five confidences give three samples, taken from the start of
    // each array, so the newest value is 3.0.
    h.Store("T.PV", {1.0, 2.0, 3.0, 4.0}, {SecondsBefore(3), SecondsBefore(2), SecondsBefore(1)},
            {100, 100, 100, 100, 100}, 100, kNow);
    EXPECT_EQ(h.SampleCount(), 3);
    EXPECT_EQ(h.HValue(0), 3.0f);

    // A cap keeps the newest samples, which are the ones a trend shows.
    h.Store("T.PV", {1.0, 2.0, 3.0, 4.0}, {SecondsBefore(3), SecondsBefore(2), SecondsBefore(1), SecondsBefore(0)},
            {100, 100, 100, 100}, 2, kNow);
    // A cap of 2 keeps the last two of the four samples, 4.0 then 3.0.
    EXPECT_EQ(h.SampleCount(), 2);
    EXPECT_EQ(h.HValue(0), 4.0f);
    EXPECT_EQ(h.HValue(1), 3.0f);
}

TEST(PHDHistory, OddElementsReadSafelyAndAnUnreadableStampIsRefused)
{
    PHDHistory h;
    const QDateTime at = kNow.ToDateTime();
    // The values are a non-numeric text, a number too large for a float, and an int. The last
    // stamp is a QDateTime, accepted alongside doubles.
    h.Store("T.PV", {QStringLiteral("abc"), 1e300, 7}, {SecondsBefore(2), SecondsBefore(1), at},
            {QStringLiteral("x"), 100.4, 250}, 100, kNow);
    EXPECT_TRUE(std::isnan(h.HValue(2)));  // not a number
    EXPECT_TRUE(std::isnan(h.HValue(1)));  // beyond a single
    EXPECT_EQ(h.HValue(0), 7.0f);
    // The confidence text reads as 0, 100.4 reads as 100, and 250 also reads as 100.
    EXPECT_EQ(h.HConfidence(2), 0);
    EXPECT_EQ(h.HConfidence(1), 100);
    EXPECT_EQ(h.HConfidence(0), 100);
    // The QDateTime stamp equals kNow, so the newest sample reads as the present.
    EXPECT_EQ(h.HTimestamp(0).Value(), kNow.Value());

    // A text stamp and a NaN stamp each make Store throw AutomationError.
    EXPECT_THROW(h.Store("T.PV", {1.0}, {QStringLiteral("yesterday")}, {100}, 100, kNow), AutomationError);
    EXPECT_THROW(h.Store("T.PV", {1.0}, {std::nan("")}, {100}, 100, kNow), AutomationError);
    // A refused answer leaves what was held.
    EXPECT_EQ(h.SampleCount(), 3);
}

} // namespace
