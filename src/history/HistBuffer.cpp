#include "history/HistBuffer.h"

#include "common/Clock.h"
#include "common/Nan.h"
#include "common/RoundHalfEven.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <limits>

namespace quorvel {

namespace {

constexpr int kSecondsPerMinute = 60;
// WindowSec is WindowMin in seconds as a 32-bit value, so no longer window can be told apart.
constexpr int kMaxWindowMin = std::numeric_limits<int>::max() / kSecondsPerMinute;

// Two seconds as a part of a day: a sample this far before a time is more than a whole second before it,
// however both are rounded to whole seconds.
constexpr double kFarBeforeDays = 2.0 / Date::kSecondsPerDay;

qint64 AbsSeconds(Date from, Date to)
{
    return std::llabs(from.SecondsTo(to));
}

} // namespace

HistBuffer::HistBuffer()
{
    RecomputeMaxLength();
    Initialise();
}

void HistBuffer::Initialise()
{
    const auto slotCount = static_cast<std::size_t>(maxLength_);
    sampleValues_.assign(slotCount * static_cast<std::size_t>(numTags_), Nan::Value());
    sampleTimes_.assign(slotCount, Date());
    startIndex_ = 0;
    oldestIndex_ = 0;
    writeIndex_ = 0;
    actualLength_ = 0;
    wrapped_ = false;
}

int HistBuffer::WindowSec() const
{
    return windowMin_ * kSecondsPerMinute;
}

void HistBuffer::SetWindowSec(int seconds)
{
    if (seconds < kSecondsPerMinute)
        return;
    // The window is kept in whole minutes; MaxLength follows only when minutes or interval are set.
    windowMin_ = static_cast<int>(RoundHalfEven(static_cast<double>(seconds) / kSecondsPerMinute));
}

void HistBuffer::SetWindowMin(int minutes)
{
    if (minutes > 0 && minutes <= kMaxWindowMin)
        windowMin_ = minutes;
    RecomputeMaxLength();
}

void HistBuffer::SetNumTags(int count)
{
    if (count < 1 || count == numTags_)
        return;
    numTags_ = count;
    Initialise();
}

void HistBuffer::KeepSamplesForNumTags(int count)
{
    if (count < 1 || count == numTags_)
        return;
    Relayout(count, SlotCount());
}

void HistBuffer::ResizeKeepingSamples(int windowMin, int updateIntervalSec)
{
    SetWindowMin(windowMin);
    SetUpdateIntervalSec(updateIntervalSec);
    Relayout(numTags_, maxLength_);
}

void HistBuffer::Relayout(int numTags, int maxLength)
{
    const int keep = std::min(actualLength_, maxLength);
    std::vector<Date> times;
    std::vector<float> values;
    times.reserve(static_cast<std::size_t>(keep));
    values.reserve(static_cast<std::size_t>(keep) * static_cast<std::size_t>(numTags));
    for (int index = keep - 1; index >= 0; --index) {
        int slot = 0;
        SlotForIndex(index, slot);
        times.push_back(sampleTimes_[static_cast<std::size_t>(slot)]);
        for (int tag = 0; tag < numTags; ++tag)
            values.push_back(tag < numTags_ ? ValueAt(tag, slot) : Nan::Value());
    }
    numTags_ = numTags;
    SetMaxLength(maxLength);
    Initialise();
    for (int k = 0; k < keep; ++k)
        AddVal(std::span<const float>(values.data() + static_cast<std::size_t>(k) * static_cast<std::size_t>(numTags),
                                      static_cast<std::size_t>(numTags)),
               times[static_cast<std::size_t>(k)]);
}

void HistBuffer::SetMaxLength(int length)
{
    if (length >= 1 && length != maxLength_)
        maxLength_ = length;
}

void HistBuffer::SetUpdateIntervalSec(int seconds)
{
    if (seconds > 0)
        updateIntervalSec_ = seconds;
    RecomputeMaxLength();
}

void HistBuffer::RecomputeMaxLength()
{
    // Both ends of the window are included, hence the extra slot.
    const double length =
        RoundHalfEven(static_cast<double>(windowMin_) * kSecondsPerMinute / updateIntervalSec_ + 1.0);
    if (length <= static_cast<double>(std::numeric_limits<int>::max()))
        SetMaxLength(static_cast<int>(length));
}

void HistBuffer::AddVal(const float* values, int count, Date timestamp)
{
    // No array at all is the one thing an append cannot make sense of; it leaves the ring untouched.
    if (values == nullptr || count < 0)
        return;
    AddVal(std::span<const float>(values, static_cast<std::size_t>(count)), timestamp);
}

void HistBuffer::AddVal(std::span<const float> values, Date timestamp)
{
    const std::size_t stored = std::min(values.size(), static_cast<std::size_t>(numTags_));
    for (std::size_t tag = 0; tag < stored; ++tag)
        ValueAt(static_cast<int>(tag), writeIndex_) = values[tag];
    sampleTimes_[static_cast<std::size_t>(writeIndex_)] = timestamp;
    lastTimestamp_ = timestamp;

    ++writeIndex_;
    if (writeIndex_ >= SlotCount()) {
        writeIndex_ = 0;
        wrapped_ = true;
    }
    if (wrapped_)
        oldestIndex_ = writeIndex_;
    actualLength_ = std::min(actualLength_ + 1, SlotCount());
}

bool HistBuffer::FollowClockBack(Date present)
{
    if (actualLength_ == 0 || !present.IsValid() || present > lastTimestamp_)
        return false;
    const double step = (present.Value() - lastTimestamp_.Value()) -
                        static_cast<double>(updateIntervalSec_) / Date::kSecondsPerDay;
    const int stored = wrapped_ ? SlotCount() : writeIndex_;
    for (int slot = 0; slot < stored; ++slot) {
        Date& time = sampleTimes_[static_cast<std::size_t>(slot)];
        time = Date(time.Value() + step);
    }
    lastTimestamp_ = Date(lastTimestamp_.Value() + step);
    return true;
}

bool HistBuffer::SlotForIndex(int index, int& slot) const
{
    if (index < 0)
        index = 0;
    if (index > actualLength_ - 1)
        index = actualLength_ - 1;
    slot = writeIndex_ - 1 - index;
    if (slot < 0)
        slot += SlotCount();
    return slot >= 0 && slot < actualLength_;
}

float HistBuffer::GetVal(int tagNumber, int index, bool& valid) const
{
    valid = false;
    if (tagNumber < 1 || tagNumber > numTags_)
        return kInvalidValue;
    int slot = 0;
    if (!SlotForIndex(index, slot))
        return kInvalidValue;
    valid = true;
    return ValueAt(tagNumber - 1, slot);
}

Date HistBuffer::GetTimestamp(int index, bool& valid) const
{
    int slot = 0;
    valid = SlotForIndex(index, slot);
    if (!valid)
        return Clock::Now();
    // A sample stamped by a clock running ahead must not push the time axis past the present; one from
    // the first reading of a repeated hour is not ahead, only read so.
    const Date stamp = sampleTimes_[static_cast<std::size_t>(slot)];
    if (repeatedHourEnd_ && !(*repeatedHourEnd_ < stamp) && Clock::Now() < *repeatedHourEnd_)
        return stamp;
    return Clock::NotAfterNow(stamp);
}

std::vector<float> HistBuffer::GetHistoryValues(int index, bool& valid) const
{
    int slot = 0;
    valid = SlotForIndex(index, slot);
    std::vector<float> values;
    if (!valid)
        return values;
    values.reserve(static_cast<std::size_t>(numTags_));
    for (int tag = 0; tag < numTags_; ++tag)
        values.push_back(ValueAt(tag, slot));
    return values;
}

Date HistBuffer::TimestampStart() const
{
    return sampleTimes_[static_cast<std::size_t>(startIndex_)];
}

Date HistBuffer::TimestampEnd() const
{
    bool valid = false;
    return GetTimestamp(0, valid);
}

bool HistBuffer::FindStart()
{
    if (NumSamples() < 1)
        return false;
    const Date start = lastTimestamp_.Add(u'n', -windowMin_);

    int slot = oldestIndex_;
    if (sampleTimes_[static_cast<std::size_t>(slot)].SecondsTo(start) < 0) {
        startIndex_ = slot;
        return true;
    }

    while (!AtEnd(slot)) {
        const int next = NextIndex(slot);
        const Date here = sampleTimes_[static_cast<std::size_t>(slot)];
        const Date there = sampleTimes_[static_cast<std::size_t>(next)];
        if (std::llabs(here.SecondsTo(start)) < 1) {
            startIndex_ = slot;
            return true;
        }
        // The slot after the newest sample holds no sample (or the oldest one), so it never bounds
        // the window start.
        if (slot != NewestSlot() && here < start && start < there) {
            startIndex_ = slot;
            const qint64 span = AbsSeconds(here, there);
            if (span <= 0)
                return false;
            const double fraction = static_cast<double>(AbsSeconds(here, start)) / static_cast<double>(span);
            for (int tag = 0; tag < numTags_; ++tag) {
                const double from = ValueAt(tag, slot);
                const double to = ValueAt(tag, next);
                ValueAt(tag, slot) = static_cast<float>(from + fraction * (to - from));
            }
            sampleTimes_[static_cast<std::size_t>(slot)] = start;
            return true;
        }
        IncIndex(slot);
    }
    return false;
}

std::vector<float> HistBuffer::GetHistoryAtTimestamp(Date at) const
{
    std::vector<float> result(static_cast<std::size_t>(numTags_), 0.0f);
    int slot = oldestIndex_;
    bool first = true;
    for (;;) {
        bool last = false;
        if (AtEnd(slot)) {
            // A wrapped walk stops on the newest sample; it is a sample all the same, and the cursor
            // over the last interval of a full ring must read it like any other.
            if (!wrapped_)
                break;
            last = true;
        }
        const Date here = sampleTimes_[static_cast<std::size_t>(slot)];
        // Well before the wanted time a sample can neither match it nor follow it, so the walk steps on
        // without reckoning whole seconds: a cursor dragged over a long history reads it in a fraction
        // of the time. Only from 1900 on, where the day count runs with the time.
        const bool farBefore = here.Value() >= 0.0 && here.Value() < at.Value() - kFarBeforeDays;
        if (!farBefore && std::llabs(here.SecondsTo(at)) < 1) {
            for (int tag = 0; tag < numTags_; ++tag)
                result[static_cast<std::size_t>(tag)] = ValueAt(tag, slot);
            return result;
        }
        if (farBefore || here <= at) {
            if (last)
                break;
            IncIndex(slot);
            first = false;
            continue;
        }
        if (first) {
            // Earlier than anything stored: there is no value to show.
            std::fill(result.begin(), result.end(), Nan::Value());
            return result;
        }
        const int after = slot;
        int before = slot;
        DecIndex(before);
        const Date beforeTime = sampleTimes_[static_cast<std::size_t>(before)];
        const qint64 span = AbsSeconds(beforeTime, here);
        if (span <= 0)
            return result;
        const double fraction = static_cast<double>(AbsSeconds(beforeTime, at)) / static_cast<double>(span);
        for (int tag = 0; tag < numTags_; ++tag) {
            const double from = ValueAt(tag, before);
            const double to = ValueAt(tag, after);
            result[static_cast<std::size_t>(tag)] = static_cast<float>(from + fraction * (to - from));
        }
        return result;
    }
    return result;
}

std::vector<float> HistBuffer::GetCursorHistoryValues(float fraction, Date from, Date to)
{
    // A NaN fraction would make a NaN time that no sample can be compared with; read it as the start.
    const double clamped = std::isnan(fraction) ? 0.0 : std::clamp(static_cast<double>(fraction), 0.0, 1.0);
    const qint64 span = AbsSeconds(from, to);
    cursorTimestamp_ = from.AddSeconds(clamped * static_cast<double>(span));
    return GetHistoryAtTimestamp(cursorTimestamp_);
}

void HistBuffer::IncIndex(int& slot) const
{
    ++slot;
    if (slot >= SlotCount())
        slot = 0;
}

void HistBuffer::DecIndex(int& slot) const
{
    --slot;
    if (slot < 0)
        slot = SlotCount() - 1;
}

int HistBuffer::NextIndex(int slot) const
{
    IncIndex(slot);
    return slot;
}

int HistBuffer::NewestSlot() const
{
    return writeIndex_ == 0 ? SlotCount() - 1 : writeIndex_ - 1;
}

bool HistBuffer::AtEnd(int slot) const
{
    if (slot >= SlotCount())
        return true;
    if (!wrapped_)
        return slot >= writeIndex_;
    // A wrapped walk stops on the newest sample without examining it.
    return slot == NewestSlot();
}

} // namespace quorvel
