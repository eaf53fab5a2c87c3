/*
 * Checks TagEnvelope and EnvelopeWatch. TagEnvelope holds an optional normal band and an optional
 * alarm pair, and classifies a float against them. EnvelopeWatch keeps an envelope and the last
 * shown value for each slot, and judges that value again whenever the slot's limits change.
 * Throughout, a NaN double means "no limit on that side" and a NaN float means "no value".
 */
#include "history/EnvelopeWatch.h"
#include "history/TagEnvelope.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace quorvel;

namespace {
// As a limit, NaN marks that end as absent; the setters accept it on either end or on both.
constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
constexpr float kNan = std::numeric_limits<float>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Fails the calling test without stopping it if either pair is refused; the band and the alarms
// are set independently.
TagEnvelope Envelope(double normalLow, double normalHigh, double alarmLow, double alarmHigh)
{
    TagEnvelope e;
    EXPECT_TRUE(e.SetNormal(normalLow, normalHigh));
    EXPECT_TRUE(e.SetAlarm(alarmLow, alarmHigh));
    return e;
}
} // namespace

TEST(TagEnvelope, ClassifiesAValueAgainstTheBandAndTheAlarms)
{
    // The band is 40..60 inside alarms at 20..80; the other three envelopes drop one side, the
    // band, or everything.
    const TagEnvelope full = Envelope(40, 60, 20, 80);
    const TagEnvelope highOnly = Envelope(kNone, 60, kNone, 80);
    const TagEnvelope alarmsOnly = Envelope(kNone, kNone, 20, 80);
    const TagEnvelope none;
    struct Case {
        const TagEnvelope* envelope;
        float value;
        EnvelopeState state;
    };
    // Both ends are inclusive: 40 and 60 are inside, and 80 is only OutsideNormal. Only a value
    // strictly past an alarm is BeyondAlarm. A NaN value counts as inside, while +infinity is
    // beyond the high alarm.
    const Case cases[] = {
        {&full, 50.0f, EnvelopeState::Inside},          {&full, 40.0f, EnvelopeState::Inside},
        {&full, 60.0f, EnvelopeState::Inside},          {&full, 60.5f, EnvelopeState::OutsideNormal},
        {&full, 39.0f, EnvelopeState::OutsideNormal},   {&full, 80.0f, EnvelopeState::OutsideNormal},
        {&full, 80.5f, EnvelopeState::BeyondAlarm},     {&full, 19.0f, EnvelopeState::BeyondAlarm},
        {&full, kNan, EnvelopeState::Inside},           {&full, std::numeric_limits<float>::infinity(), EnvelopeState::BeyondAlarm},
        // One-sided: nothing below is judged.
        {&highOnly, -1000.0f, EnvelopeState::Inside},   {&highOnly, 70.0f, EnvelopeState::OutsideNormal},
        {&highOnly, 90.0f, EnvelopeState::BeyondAlarm},
        // Alarms without a band: between them is inside.
        {&alarmsOnly, 79.0f, EnvelopeState::Inside},    {&alarmsOnly, 81.0f, EnvelopeState::BeyondAlarm},
        {&none, 1e9f, EnvelopeState::Inside},
    };
    for (const Case& k : cases)
        EXPECT_EQ(k.envelope->Classify(k.value), k.state) << k.value;
}

TEST(TagEnvelope, RefusesLimitsThatDoNotMakeAPairAndKeepsTheOldOnes)
{
    struct Case {
        double low;
        double high;
        bool accepted;
    };
    // Equal ends (20..20) and one-sided or empty pairs are accepted; a reversed pair or an
    // infinite end is refused.
    const Case cases[] = {{10, 20, true},   {20, 20, true},   {kNone, 20, true}, {10, kNone, true},
                          {kNone, kNone, true}, {20, 10, false}, {-kInf, 20, false}, {10, kInf, false}};
    for (const Case& k : cases) {
        TagEnvelope e;
        // A known band of 1..2 is set first, so a refused pair can be shown to leave it in place.
        ASSERT_TRUE(e.SetNormal(1, 2));
        EXPECT_EQ(e.SetNormal(k.low, k.high), k.accepted) << k.low << ".." << k.high;
        EXPECT_EQ(e.SetAlarm(k.low, k.high), k.accepted) << k.low << ".." << k.high;
        if (!k.accepted) {
            EXPECT_EQ(e.NormalLow(), 1.0);
        }
    }
    TagEnvelope cleared = Envelope(1, 2, 0, 3);
    EXPECT_TRUE(cleared.Any());
    // Clearing means setting both ends to NaN, after which Any reports no limit anywhere.
    cleared.SetNormal(kNone, kNone);
    cleared.SetAlarm(kNone, kNone);
    EXPECT_FALSE(cleared.Any());
}

TEST(TagEnvelope, InPercentOfARangeMapsEachLimitAndKeepsAbsentOnes)
{
    // Range 100 .. 300: 150 is 25 %, 350 is 125 %.
    const TagEnvelope percent = Envelope(150, kNone, 50, 350).InPercentOf(100, 200);
    // The second argument is the span, so x maps to (x - 100) / 200 * 100. For example, 150 gives
    // 25, 50 gives -25 and 350 gives 125, and none of these is clipped to 0..100.
    EXPECT_DOUBLE_EQ(percent.NormalLow(), 25.0);
    // An absent limit stays NaN instead of being mapped.
    EXPECT_TRUE(std::isnan(percent.NormalHigh()));
    EXPECT_DOUBLE_EQ(percent.AlarmLow(), -25.0);
    EXPECT_DOUBLE_EQ(percent.AlarmHigh(), 125.0);
}

TEST(EnvelopeWatch, FollowsTheShownValueAndJudgesItAgainWhenTheLimitsChange)
{
    EnvelopeWatch watch;
    EXPECT_FALSE(watch.Any());
    // Without limits nothing is ever outside.
    EXPECT_FALSE(watch.Show(1, 500.0f));
    EXPECT_EQ(watch.State(1), EnvelopeState::Inside);

    // The last value shown is judged as soon as limits arrive.
    ASSERT_TRUE(watch.SetNormal(1, 40, 60));
    EXPECT_TRUE(watch.Any());
    // SetNormal judges the stored 500 straight away, and 500 lies outside 40..60.
    EXPECT_EQ(watch.State(1), EnvelopeState::OutsideNormal);
    ASSERT_TRUE(watch.SetAlarm(1, 0, 100));
    EXPECT_EQ(watch.State(1), EnvelopeState::BeyondAlarm);

    // Show reports a change of state only.
    EXPECT_FALSE(watch.Show(1, 600.0f));
    EXPECT_TRUE(watch.Show(1, 50.0f));
    EXPECT_EQ(watch.State(1), EnvelopeState::Inside);
    EXPECT_TRUE(watch.Show(1, 70.0f));
    EXPECT_EQ(watch.State(1), EnvelopeState::OutsideNormal);
    // No value: inside, the box says "---" already.
    EXPECT_TRUE(watch.Show(1, kNan));
    EXPECT_EQ(watch.State(1), EnvelopeState::Inside);

    // A refused pair changes neither the limits nor the state; other slots are untouched.
    watch.Show(1, 70.0f);
    EXPECT_FALSE(watch.SetNormal(1, 90, 10));
    EXPECT_EQ(watch.Envelope(1).NormalHigh(), 60.0);
    EXPECT_EQ(watch.State(1), EnvelopeState::OutsideNormal);
    EXPECT_FALSE(watch.Envelope(0).Any());

    // Slot 1 was the only slot with limits, so after clearing it Any is false and the state falls
    // back to Inside.
    watch.Clear(1);
    EXPECT_FALSE(watch.Any());
    EXPECT_EQ(watch.State(1), EnvelopeState::Inside);
}
