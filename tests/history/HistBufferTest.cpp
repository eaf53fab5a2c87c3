/*
 * Exercises HistBuffer, a ring of timestamped samples holding one float per tag, read back newest
 * first by index. The fixture pins the clock at noon on a summer day, so stamps not yet set read
 * as that moment and future stamps can be compared with the present; TearDown unpins it. The tests
 * cover sizing from window and interval, wrapping, clamping of indexes and tag numbers, short
 * arrays, Initialise, the search for the window's start, interpolation at a time or cursor
 * fraction, and following a clock that steps back.
 */
#include "common/Clock.h"
#include "common/Date.h"
#include "common/Nan.h"
#include "history/HistBuffer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

using namespace quorvel;

namespace {

// A summer day, far from any daylight-saving change, so local times convert one to one.
Date At(int hour, int minute, double second)
{
    // FromParts gives the whole minute and the seconds are added afterwards, so fractional seconds
    // such as 29.6 can be expressed.
    return Date::FromParts(2026, 6, 10, hour, minute, 0).AddSeconds(second);
}

// Times compared to the millisecond, so that two routes to the same moment compare equal.
std::string Stamp(Date d)
{
    return d.ToDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString();
}

class HistBufferTest : public ::testing::Test {
protected:
    // With the clock pinned, the fallbacks to the present that an empty buffer and TimestampEnd
    // use read this fixed noon.
    void SetUp() override { Clock::Pin(now); }
    void TearDown() override { Clock::Unpin(); }

    // Appends one single-tag sample per second, value = its number, starting at `first`.
    void AppendSeconds(HistBuffer& target, int count, Date first)
    {
        for (int i = 0; i < count; ++i)
            target.AddVal({static_cast<float>(i)}, first.AddSeconds(i));
    }

    // The newest-first index that reads a given ring slot.
    static int IndexOfSlot(const HistBuffer& buffer, int slot)
    {
        // WriteIndex is one past the newest slot, so index 0 reads slot WriteIndex-1. Adding
        // MaxLength before the modulo keeps the result non-negative: with WriteIndex 5 and
        // MaxLength 301, slot 2 gives (5-1-2+301)%301 = 2.
        return (buffer.WriteIndex() - 1 - slot + buffer.MaxLength()) % buffer.MaxLength();
    }

    const Date now = At(12, 0, 0);
    HistBuffer buffer;
};

TEST_F(HistBufferTest, FreshBufferIsEmptyWithDefaultSizing)
{
    EXPECT_EQ(buffer.NumTags(), 1);
    EXPECT_EQ(buffer.WindowMin(), 5);
    EXPECT_EQ(buffer.WindowSec(), 300);
    EXPECT_EQ(buffer.UpdateIntervalSec(), 1);
    // The default five-minute window at one-second updates gives 300/1 + 1 = 301 slots.
    EXPECT_EQ(buffer.MaxLength(), 301);
    EXPECT_EQ(buffer.ActualLength(), 0);
    EXPECT_EQ(buffer.NumSamples(), 0);
    EXPECT_FALSE(buffer.Wrapped());
    EXPECT_FALSE(buffer.FindStart());
    EXPECT_EQ(Stamp(buffer.TimestampEnd()), Stamp(now));

    bool valid = true;
    // On an empty buffer a value read returns -1 and clears valid, and a timestamp read falls back
    // to the pinned present.
    EXPECT_EQ(buffer.GetVal(1, 0, valid), -1.0f);
    EXPECT_FALSE(valid);
    valid = true;
    EXPECT_EQ(Stamp(buffer.GetTimestamp(0, valid)), Stamp(now));
    EXPECT_FALSE(valid);
    valid = true;
    EXPECT_TRUE(buffer.GetHistoryValues(0, valid).empty());
    EXPECT_FALSE(valid);
    // Unlike the indexed reads, a lookup by time on an empty buffer gives one zero per tag rather
    // than an empty vector.
    EXPECT_EQ(buffer.GetHistoryAtTimestamp(now), std::vector<float>{0.0f});
}

TEST_F(HistBufferTest, RingWrapsAfterMaxLengthAppendsAndKeepsTheNewest)
{
    const Date first = At(11, 50, 0);
    AppendSeconds(buffer, 300, first);
    // 300 appends fill slots 0..299 of 301, so the ring has not yet wrapped.
    EXPECT_FALSE(buffer.Wrapped());
    EXPECT_EQ(buffer.ActualLength(), 300);
    EXPECT_EQ(buffer.WriteIndex(), 300);
    EXPECT_EQ(buffer.OldestIndex(), 0);

    buffer.AddVal({300.0f}, first.AddSeconds(300));
    // The 301st append fills the last slot and sends the write index back to 0; this is when
    // Wrapped turns true.
    EXPECT_TRUE(buffer.Wrapped());
    EXPECT_EQ(buffer.ActualLength(), 301);
    EXPECT_EQ(buffer.WriteIndex(), 0);
    EXPECT_EQ(buffer.OldestIndex(), 0);

    for (int i = 301; i < 306; ++i)
        buffer.AddVal({static_cast<float>(i)}, first.AddSeconds(i));
    EXPECT_EQ(buffer.ActualLength(), 301);
    EXPECT_EQ(buffer.NumSamples(), 301);
    EXPECT_EQ(buffer.WriteIndex(), 5);
    // Once the ring has wrapped, the next slot to be overwritten holds the oldest sample.
    EXPECT_EQ(buffer.OldestIndex(), buffer.WriteIndex());
    EXPECT_EQ(Stamp(buffer.LastTimestamp()), Stamp(first.AddSeconds(305)));

    // Newest first: index 0 is sample 305, index 300 the oldest remaining, sample 5.
    struct Case { int index; float value; };
    // Index 301 lies past the 301 stored samples and clamps to the oldest value, 5. Index -1
    // clamps to the newest value, 305.
    const Case cases[] = {{0, 305.0f}, {4, 301.0f}, {5, 300.0f}, {300, 5.0f}, {301, 5.0f}, {-1, 305.0f}};
    for (const Case& c : cases) {
        bool valid = false;
        EXPECT_EQ(buffer.GetVal(1, c.index, valid), c.value) << c.index;
        EXPECT_TRUE(valid) << c.index;
        // Each value equals its offset in seconds from the first sample, so the expected stamp is
        // derived from the value.
        EXPECT_EQ(Stamp(buffer.GetTimestamp(c.index, valid)), Stamp(first.AddSeconds(c.value))) << c.index;
        EXPECT_TRUE(valid) << c.index;
    }
}

TEST_F(HistBufferTest, IndexesOutsideTheStoredSamplesAreClamped)
{
    buffer.SetNumTags(2);
    buffer.AddVal({10.0f, -10.0f}, At(11, 0, 0));
    buffer.AddVal({20.0f, -20.0f}, At(11, 0, 1));
    buffer.AddVal({30.0f, -30.0f}, At(11, 0, 2));

    struct Case { int index; float tag1; float tag2; Date time; };
    const Case cases[] = {
        {-5, 30.0f, -30.0f, At(11, 0, 2)},  // negative reads the newest
        {0, 30.0f, -30.0f, At(11, 0, 2)},
        {1, 20.0f, -20.0f, At(11, 0, 1)},
        {2, 10.0f, -10.0f, At(11, 0, 0)},
        {3, 10.0f, -10.0f, At(11, 0, 0)},   // beyond the count reads the oldest
        {100000, 10.0f, -10.0f, At(11, 0, 0)},
    };
    for (const Case& c : cases) {
        bool valid = false;
        EXPECT_EQ(buffer.GetVal(1, c.index, valid), c.tag1) << c.index;
        EXPECT_TRUE(valid);
        EXPECT_EQ(buffer.GetVal(2, c.index, valid), c.tag2) << c.index;
        EXPECT_TRUE(valid);
        EXPECT_EQ(Stamp(buffer.GetTimestamp(c.index, valid)), Stamp(c.time)) << c.index;
        EXPECT_TRUE(valid);
        EXPECT_EQ(buffer.GetHistoryValues(c.index, valid), (std::vector<float>{c.tag1, c.tag2})) << c.index;
        EXPECT_TRUE(valid);
    }
}

TEST_F(HistBufferTest, TagNumbersOutsideOneToNumTagsReadAsInvalid)
{
    buffer.SetNumTags(3);
    buffer.AddVal({1.0f, 2.0f, 3.0f}, At(11, 0, 0));
    // Tag numbers are one-based: 0, 4 and -1 lie outside 1..3, so they read as -1 with valid
    // false.
    for (int tagNumber : {0, 4, -1}) {
        bool valid = true;
        EXPECT_EQ(buffer.GetVal(tagNumber, 0, valid), -1.0f) << tagNumber;
        EXPECT_FALSE(valid) << tagNumber;
    }
    bool valid = false;
    EXPECT_EQ(buffer.GetVal(3, 0, valid), 3.0f);
    EXPECT_TRUE(valid);
}

TEST_F(HistBufferTest, ShortArrayKeepsTheOtherTagsOfItsSlot)
{
    // Three slots, so the ring wraps quickly.
    buffer.SetWindowMin(1);
    // One minute at 30 s gives 60/30 + 1 = 3 slots.
    buffer.SetUpdateIntervalSec(30);
    buffer.SetNumTags(4);
    ASSERT_EQ(buffer.MaxLength(), 3);
    // Initialise is what makes the ring use the new three-slot length.
    buffer.Initialise();

    bool valid = false;
    buffer.AddVal({1.0f, 2.0f}, At(11, 0, 0));
    std::vector<float> values = buffer.GetHistoryValues(0, valid);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], 1.0f);
    EXPECT_EQ(values[1], 2.0f);
    // Tags that the short array did not cover read NaN in a fresh slot, yet the read still counts
    // as valid.
    EXPECT_TRUE(Nan::Is(values[2]));
    EXPECT_TRUE(Nan::Is(values[3]));
    EXPECT_TRUE(Nan::Is(buffer.GetVal(4, 0, valid)));
    EXPECT_TRUE(valid);

    // Extra elements are ignored.
    buffer.AddVal({5.0f, 6.0f, 7.0f, 8.0f, 9.0f}, At(11, 0, 30));
    buffer.AddVal({10.0f, 11.0f, 12.0f, 13.0f}, At(11, 1, 0));
    // Index 1 is the 11:00:30 sample; its fifth value, 9, was dropped because there are only four
    // tags.
    EXPECT_EQ(buffer.GetHistoryValues(1, valid), (std::vector<float>{5.0f, 6.0f, 7.0f, 8.0f}));

    // After the wrap, a short array lands in slot 0 and keeps the overwritten sample's tags 3 and 4.
    buffer.AddVal({20.0f, 21.0f}, At(11, 1, 30));
    EXPECT_TRUE(buffer.Wrapped());
    values = buffer.GetHistoryValues(0, valid);
    ASSERT_EQ(values.size(), 4u);
    EXPECT_EQ(values[0], 20.0f);
    EXPECT_EQ(values[1], 21.0f);
    EXPECT_TRUE(Nan::Is(values[2]));  // slot 0 first held {1, 2, NaN, NaN}
    EXPECT_TRUE(Nan::Is(values[3]));

    buffer.AddVal({30.0f}, At(11, 2, 0));  // overwrites slot 1, which held {5, 6, 7, 8}
    // Only tag 1 is replaced; tags 2 to 4 keep what slot 1 held before.
    EXPECT_EQ(buffer.GetHistoryValues(0, valid), (std::vector<float>{30.0f, 6.0f, 7.0f, 8.0f}));
}

TEST_F(HistBufferTest, AppendWithoutAnArrayLeavesTheRingUntouched)
{
    buffer.AddVal({1.0f}, At(11, 0, 0));
    const float value = 2.0f;
    // A null pointer or a negative count appends nothing, not even a timestamp.
    buffer.AddVal(nullptr, 1, At(11, 0, 1));
    buffer.AddVal(&value, -1, At(11, 0, 2));
    EXPECT_EQ(buffer.ActualLength(), 1);
    EXPECT_EQ(buffer.WriteIndex(), 1);
    EXPECT_EQ(Stamp(buffer.LastTimestamp()), Stamp(At(11, 0, 0)));

    // An empty array is still an array: the sample is appended with the slot's previous values.
    buffer.AddVal(std::vector<float>{}, At(11, 0, 3));
    bool valid = false;
    EXPECT_EQ(buffer.ActualLength(), 2);
    EXPECT_EQ(Stamp(buffer.GetTimestamp(0, valid)), Stamp(At(11, 0, 3)));
    // Slot 1 had never been written, so the value it keeps for tag 1 is NaN.
    EXPECT_TRUE(Nan::Is(buffer.GetVal(1, 0, valid)));

    buffer.AddVal(&value, 1, At(11, 0, 4));
    EXPECT_EQ(buffer.GetVal(1, 0, valid), 2.0f);
}

TEST_F(HistBufferTest, SizingRoundsToEven)
{
    struct Case { int windowMin; int intervalSec; int maxLength; };
    // MaxLength is windowSec / intervalSec + 1, rounded half to even. For example, 600/5 + 1 =
    // 121, 300/8 + 1 = 38.5 gives 38, and 60/40 + 1 = 2.5 gives 2.
    const Case cases[] = {
        {5, 1, 301},
        {10, 5, 121},
        {5, 7, 44},   // 300 / 7 + 1 = 43.86
        {5, 8, 38},   // 38.5 rounds to even
        {1, 120, 2},  // 1.5 rounds to even
        {1, 40, 2},   // 2.5 rounds to even
    };
    for (const Case& c : cases) {
        HistBuffer sized;
        sized.SetWindowMin(c.windowMin);
        sized.SetUpdateIntervalSec(c.intervalSec);
        EXPECT_EQ(sized.MaxLength(), c.maxLength) << c.windowMin << " min at " << c.intervalSec << " s";
        sized.Initialise();
        // Exactly MaxLength appends must wrap the ring, which shows that Initialise allocated that
        // many slots.
        AppendSeconds(sized, c.maxLength, At(10, 0, 0));
        EXPECT_TRUE(sized.Wrapped()) << c.maxLength;
        EXPECT_EQ(sized.WriteIndex(), 0) << c.maxLength;
    }
}

TEST_F(HistBufferTest, SettersIgnoreValuesOutOfRange)
{
    buffer.SetWindowSec(90);  // 1.5 minutes rounds to even
    EXPECT_EQ(buffer.WindowMin(), 2);
    EXPECT_EQ(buffer.WindowSec(), 120);
    EXPECT_EQ(buffer.MaxLength(), 301);
    buffer.SetWindowSec(150);
    EXPECT_EQ(buffer.WindowMin(), 2);
    buffer.SetWindowSec(59);
    EXPECT_EQ(buffer.WindowMin(), 2);

    // A rejected window or interval still recomputes the length from the values kept.
    buffer.SetMaxLength(50);
    EXPECT_EQ(buffer.MaxLength(), 50);
    buffer.SetWindowMin(0);
    EXPECT_EQ(buffer.WindowMin(), 2);
    EXPECT_EQ(buffer.MaxLength(), 121);
    buffer.SetMaxLength(50);
    buffer.SetUpdateIntervalSec(-3);
    EXPECT_EQ(buffer.UpdateIntervalSec(), 1);
    EXPECT_EQ(buffer.MaxLength(), 121);

    // A zero length and a zero tag count are rejected, and the previous values stay.
    buffer.SetMaxLength(0);
    EXPECT_EQ(buffer.MaxLength(), 121);
    buffer.SetNumTags(0);
    EXPECT_EQ(buffer.NumTags(), 1);
}

TEST_F(HistBufferTest, NewLengthTakesEffectOnlyAtInitialise)
{
    AppendSeconds(buffer, 10, At(11, 0, 0));
    buffer.SetWindowMin(10);
    // The computed length changes at once to 600/1 + 1 = 601, but the storage keeps its size.
    ASSERT_EQ(buffer.MaxLength(), 601);

    // Until the owner re-initialises, the ring keeps the 301 slots it really has.
    AppendSeconds(buffer, 301, At(11, 1, 0));
    EXPECT_TRUE(buffer.Wrapped());
    EXPECT_EQ(buffer.ActualLength(), 301);
    bool valid = false;
    // Index 400 lies beyond the 301 stored samples and clamps to the oldest. The last batch
    // appended values 0..300, so the oldest is 0.
    EXPECT_EQ(buffer.GetVal(1, 400, valid), 0.0f);

    buffer.Initialise();
    EXPECT_EQ(buffer.ActualLength(), 0);
    AppendSeconds(buffer, 600, At(11, 10, 0));
    EXPECT_FALSE(buffer.Wrapped());
    EXPECT_EQ(buffer.ActualLength(), 600);
}

TEST_F(HistBufferTest, NumTagsClearsOnlyWhenTheCountChanges)
{
    buffer.SetNumTags(2);
    buffer.AddVal({1.0f, 2.0f}, At(11, 0, 0));
    // Setting the same count again keeps the stored sample.
    buffer.SetNumTags(2);
    EXPECT_EQ(buffer.ActualLength(), 1);
    bool valid = false;
    EXPECT_EQ(buffer.GetVal(2, 0, valid), 2.0f);

    // A different count empties the ring and resets the write index, so earlier reads become
    // invalid.
    buffer.SetNumTags(4);
    EXPECT_EQ(buffer.NumTags(), 4);
    EXPECT_EQ(buffer.ActualLength(), 0);
    EXPECT_EQ(buffer.WriteIndex(), 0);
    EXPECT_EQ(buffer.GetVal(2, 0, valid), -1.0f);
    EXPECT_FALSE(valid);
}

TEST_F(HistBufferTest, InitialiseEmptiesTheRingButKeepsTheLastTimes)
{
    buffer.AddVal({1.0f}, At(11, 0, 0));
    buffer.AddVal({3.0f}, At(11, 0, 10));
    // This call is made only to set the cursor time, here halfway between the two samples:
    // 11:00:05.
    buffer.GetCursorHistoryValues(0.5f, At(11, 0, 0), At(11, 0, 10));
    buffer.Initialise();
    EXPECT_EQ(buffer.ActualLength(), 0);
    EXPECT_FALSE(buffer.Wrapped());
    EXPECT_EQ(Stamp(buffer.LastTimestamp()), Stamp(At(11, 0, 10)));
    EXPECT_EQ(Stamp(buffer.TimestampCursor()), Stamp(At(11, 0, 5)));
    // The start stamp goes back to a default Date, while the end falls back to the pinned present.
    EXPECT_EQ(Stamp(buffer.TimestampStart()), Stamp(Date()));
    EXPECT_EQ(Stamp(buffer.TimestampEnd()), Stamp(now));
}

TEST_F(HistBufferTest, FindStartRewritesTheSampleBeforeTheWindow)
{
    // With a one-minute window, the start should be one minute before the newest sample at
    // 10:01:04, which is 10:00:04.
    buffer.SetWindowMin(1);
    buffer.Initialise();
    buffer.AddVal({0.0f}, At(10, 0, 0));
    buffer.AddVal({10.0f}, At(10, 0, 10));
    buffer.AddVal({50.0f}, At(10, 1, 4));

    // The oldest sample, at 10:00:00, lies before the start, so it is rewritten to the
    // interpolated point at 10:00:04: 0 + 4/10 × 10 = 4.
    EXPECT_TRUE(buffer.FindStart());
    EXPECT_EQ(buffer.StartIndex(), 0);
    EXPECT_EQ(Stamp(buffer.TimestampStart()), Stamp(At(10, 0, 4)));
    bool valid = false;
    // Newest-first index 2 is ring slot 0, which holds the rewritten sample.
    EXPECT_FLOAT_EQ(buffer.GetVal(1, 2, valid), 4.0f);
    EXPECT_EQ(Stamp(buffer.GetTimestamp(2, valid)), Stamp(At(10, 0, 4)));

    // The rewritten sample now sits on the window's edge, so a second call keeps it as it is.
    EXPECT_TRUE(buffer.FindStart());
    EXPECT_EQ(buffer.StartIndex(), 0);
    EXPECT_FLOAT_EQ(buffer.GetVal(1, 2, valid), 4.0f);
}

TEST_F(HistBufferTest, FindStartLocatesTheWindowStartInRings)
{
    // Oldest sample already inside the window: it is the start and nothing is rewritten.
    buffer.AddVal({1.0f}, At(10, 0, 0));
    buffer.AddVal({2.0f}, At(10, 2, 0));
    EXPECT_TRUE(buffer.FindStart());
    EXPECT_EQ(buffer.StartIndex(), 0);
    // The five-minute window reaches back before 10:00:00, so the oldest sample's own time becomes
    // the start.
    EXPECT_EQ(Stamp(buffer.TimestampStart()), Stamp(At(10, 0, 0)));

    // A sample exactly on the edge (within a second) is the start.
    buffer.Initialise();
    buffer.AddVal({1.0f}, At(10, 0, 0));
    // 10:00:29.6 is 0.4 s from the edge at 10:00:30, five minutes before 10:05:30, which is close
    // enough to count as the start.
    buffer.AddVal({2.0f}, At(10, 0, 29.6));
    buffer.AddVal({3.0f}, At(10, 5, 30));
    EXPECT_TRUE(buffer.FindStart());
    EXPECT_EQ(buffer.StartIndex(), 1);
    bool valid = false;
    EXPECT_EQ(buffer.GetVal(1, 1, valid), 2.0f);

    // A full ring at one-second spacing starts at its oldest sample, wherever the ring has turned.
    buffer.Initialise();
    // 318 appends carry the ring 17 slots past its end. The oldest kept sample, 10:00:17, is
    // exactly 300 s before the newest, 10:05:17.
    AppendSeconds(buffer, 301 + 17, At(10, 0, 0));
    EXPECT_TRUE(buffer.FindStart());
    EXPECT_EQ(buffer.StartIndex(), buffer.OldestIndex());
    EXPECT_EQ(Stamp(buffer.TimestampStart()), Stamp(At(10, 0, 17)));

    // A wrapped ring holding a longer span: the start falls between two samples part-way round.
    buffer.Initialise();
    // Samples are two seconds apart from 10:00:00. With the extra sample below, 311 appends into
    // 301 slots overwrite the first ten.
    for (int i = 0; i < 310; ++i)
        buffer.AddVal({static_cast<float>(i)}, At(10, 0, 0).AddSeconds(2.0 * i));
    buffer.AddVal({400.0f}, At(10, 10, 19));
    // Window start 10:05:19 lies between sample 159 (10:05:18) and sample 160 (10:05:20).
    EXPECT_TRUE(buffer.FindStart());
    EXPECT_EQ(Stamp(buffer.TimestampStart()), Stamp(At(10, 5, 19)));
    // The start slot now holds the value halfway between 159 and 160, because 10:05:19 lies one
    // second into their two-second gap.
    EXPECT_FLOAT_EQ(buffer.GetVal(1, IndexOfSlot(buffer, buffer.StartIndex()), valid), 159.5f);
    // The next newer sample, one index lower, is left as 160.
    EXPECT_EQ(buffer.GetVal(1, IndexOfSlot(buffer, buffer.StartIndex()) - 1, valid), 160.0f);

    // A lone sample is the start of its own window.
    buffer.Initialise();
    buffer.AddVal({1.0f}, At(10, 0, 0));
    EXPECT_TRUE(buffer.FindStart());
    EXPECT_EQ(buffer.StartIndex(), 0);
}

TEST_F(HistBufferTest, HistoryAtTimestampMatchesOrInterpolates)
{
    buffer.SetNumTags(2);
    buffer.AddVal({0.0f, 100.0f}, At(10, 0, 0));
    buffer.AddVal({10.0f, 200.0f}, At(10, 0, 10));
    buffer.AddVal({20.0f, 50.0f}, At(10, 0, 20));

    struct Case { const char* what; Date at; std::vector<float> expected; };
    const float nan = Nan::Value();
    // Interpolation is linear per tag, and the query time is first rounded to whole seconds. For
    // example, 17.5 s becomes 18 s, which is 8 s of the 10 s gap: 10 + 0.8 × 10 = 18 and 200 - 0.8
    // × 150 = 80. Times after the newest sample give zeros, and times before the oldest give NaN.
    const Case cases[] = {
        {"oldest", At(10, 0, 0), {0.0f, 100.0f}},
        {"stored", At(10, 0, 10), {10.0f, 200.0f}},
        {"under a second off", At(10, 0, 10.4), {10.0f, 200.0f}},
        {"halfway", At(10, 0, 5), {5.0f, 150.0f}},
        {"between, rounded to whole seconds", At(10, 0, 17.5), {18.0f, 80.0f}},  // 8 s of 10
        {"newest", At(10, 0, 20), {20.0f, 50.0f}},
        {"after the newest", At(10, 0, 30), {0.0f, 0.0f}},
        {"before the oldest", At(9, 59, 0), {nan, nan}},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = buffer.GetHistoryAtTimestamp(c.at);
        ASSERT_EQ(got.size(), 2u) << c.what;
        for (std::size_t k = 0; k < 2; ++k) {
            // NaN never compares equal, so expected NaNs are checked with Nan::Is.
            if (Nan::Is(c.expected[k]))
                EXPECT_TRUE(Nan::Is(got[k])) << c.what;
            else
                EXPECT_FLOAT_EQ(got[k], c.expected[k]) << c.what << " tag " << k;
        }
    }
}

TEST_F(HistBufferTest, HistoryAtTimestampReadsTheNewestSampleOfAWrappedRing)
{
    buffer.SetWindowMin(1);
    buffer.SetUpdateIntervalSec(30);
    buffer.Initialise();
    ASSERT_EQ(buffer.MaxLength(), 3);
    for (int i = 0; i < 4; ++i)  // 10:00:00 .. 10:01:30, value 10 * i; the ring holds 1..3
        buffer.AddVal({10.0f * i}, At(10, 0, 30.0 * i));
    ASSERT_TRUE(buffer.Wrapped());

    // 10:00:45 lies halfway between 10 at 10:00:30 and 20 at 10:01:00, so the result is 15.
    EXPECT_EQ(buffer.GetHistoryAtTimestamp(At(10, 0, 45)), std::vector<float>{15.0f});
    EXPECT_EQ(buffer.GetHistoryAtTimestamp(At(10, 1, 15)), std::vector<float>{25.0f});
    EXPECT_EQ(buffer.GetHistoryAtTimestamp(At(10, 1, 30)), std::vector<float>{30.0f});
    EXPECT_EQ(buffer.GetHistoryAtTimestamp(At(10, 2, 0)), std::vector<float>{0.0f});
    // The 10:00:00 sample was overwritten, so that time now lies before the oldest sample and
    // reads NaN.
    EXPECT_TRUE(Nan::Is(buffer.GetHistoryAtTimestamp(At(10, 0, 0))[0]));
}

TEST_F(HistBufferTest, CursorFractionIsClampedToTheRange)
{
    buffer.AddVal({0.0f}, At(10, 0, 0));
    buffer.AddVal({10.0f}, At(10, 0, 10));
    buffer.AddVal({20.0f}, At(10, 0, 20));

    struct Case { float fraction; Date cursor; float value; };
    // The fraction is clamped to 0..1, and NaN counts as 0, before the cursor is set to from +
    // fraction × span. For example, 0.25 of 20 s gives 10:00:05 and the value 5.
    const Case cases[] = {
        {1.5f, At(10, 0, 20), 20.0f},
        {1.0f, At(10, 0, 20), 20.0f},
        {-0.2f, At(10, 0, 0), 0.0f},
        {0.0f, At(10, 0, 0), 0.0f},
        {0.25f, At(10, 0, 5), 5.0f},
        {Nan::Value(), At(10, 0, 0), 0.0f},
    };
    for (const Case& c : cases) {
        const std::vector<float> got = buffer.GetCursorHistoryValues(c.fraction, At(10, 0, 0), At(10, 0, 20));
        EXPECT_EQ(Stamp(buffer.TimestampCursor()), Stamp(c.cursor)) << c.fraction;
        ASSERT_EQ(got.size(), 1u);
        EXPECT_FLOAT_EQ(got[0], c.value) << c.fraction;
    }
    // The span is taken by magnitude, so reversed ends still step forward from `from`.
    buffer.GetCursorHistoryValues(0.5f, At(10, 0, 20), At(10, 0, 0));
    // Half of the 20 s span added to 10:00:20 gives 10:00:30.
    EXPECT_EQ(Stamp(buffer.TimestampCursor()), Stamp(At(10, 0, 30)));
}

TEST_F(HistBufferTest, FutureTimestampReadsBackAsThePresent)
{
    buffer.AddVal({1.0f}, now.AddSeconds(-5));
    bool valid = false;
    EXPECT_EQ(Stamp(buffer.GetTimestamp(0, valid)), Stamp(now.AddSeconds(-5)));
    // The stamp an hour ahead of the pinned present reads back as the present through GetTimestamp
    // and TimestampEnd, while LastTimestamp keeps the stored future time.
    buffer.AddVal({2.0f}, now.AddSeconds(3600));
    EXPECT_EQ(Stamp(buffer.GetTimestamp(0, valid)), Stamp(now));
    EXPECT_TRUE(valid);
    EXPECT_EQ(Stamp(buffer.TimestampEnd()), Stamp(now));
    EXPECT_EQ(Stamp(buffer.LastTimestamp()), Stamp(now.AddSeconds(3600)));
    Clock::Advance(7200);
    // Once the clock has passed the stored stamp, TimestampEnd reports the stamp itself.
    EXPECT_EQ(Stamp(buffer.TimestampEnd()), Stamp(now.AddSeconds(3600)));
}

} // namespace

// The present moving earlier than the newest sample: the stamps move back together, the newest one
// update interval before the present, in order, and the window found ends at the present and starts
// before it. Cases: a wrapped ring (400 samples in 301 slots) and one that has not wrapped.
TEST_F(HistBufferTest, FollowsAClockSteppingBackKeepingOrderAndAges)
{
    // 400 samples overrun the 301 slots; 120 samples do not.
    for (int samples : {400, 120}) {
        SCOPED_TRACE(samples);
        HistBuffer ring;
        const Date first = At(11, 0, 0);
        AppendSeconds(ring, samples, first);
        const Date newest = first.AddSeconds(samples - 1);
        const Date present = newest.AddSeconds(-3600);
        Clock::Pin(present);

        // The present is an hour before the newest sample, and the call reports true when it has
        // shifted the stamps.
        ASSERT_TRUE(ring.FollowClockBack(present));
        bool valid = false;
        // The newest stamp lands one update interval, 1 s, before the present.
        EXPECT_EQ(Stamp(ring.GetTimestamp(0, valid)), Stamp(present.AddSeconds(-1)));
        EXPECT_EQ(Stamp(ring.LastTimestamp()), Stamp(present.AddSeconds(-1)));
        for (int index = 1; index < ring.NumSamples(); ++index) {
            // Each sample keeps its one-second distance to the next, and its value.
            EXPECT_EQ(ring.GetTimestamp(index, valid).SecondsTo(ring.GetTimestamp(index - 1, valid)), 1) << index;
            // Values do not move: index k still holds samples - 1 - k.
            EXPECT_EQ(ring.GetVal(1, index, valid), static_cast<float>(samples - 1 - index)) << index;
        }
        // After a fresh sample at the present, FindStart must give a well-formed window again.
        ring.AddVal({-1.0f}, present);
        ASSERT_TRUE(ring.FindStart());
        EXPECT_LE(ring.TimestampStart(), ring.TimestampEnd());
        EXPECT_EQ(Stamp(ring.TimestampEnd()), Stamp(present));
    }
}

TEST_F(HistBufferTest, AClockGoingForwardOrAnEmptyRingMovesNothing)
{
    HistBuffer empty;
    // An empty ring has nothing to move.
    EXPECT_FALSE(empty.FollowClockBack(now));
    AppendSeconds(buffer, 10, At(11, 0, 0));
    // The present, 11:00:10, is already after the newest stamp, 11:00:09, so nothing shifts.
    EXPECT_FALSE(buffer.FollowClockBack(At(11, 0, 10)));
    // A NaN present is also refused, and the stamps stay as they were.
    EXPECT_FALSE(buffer.FollowClockBack(Date(std::nan(""))));
    bool valid = false;
    EXPECT_EQ(Stamp(buffer.GetTimestamp(0, valid)), Stamp(At(11, 0, 9)));
}
