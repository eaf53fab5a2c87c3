#pragma once

#include "common/Date.h"

#include <cstddef>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {

// The ring of timestamped samples behind the trend: one timestamp and one single-precision value per
// tag in every slot. The real-time tick appends to it, a history fetch rebuilds it, plotting reads it
// newest-first by index and the cursor reads interpolated values at a chosen time.
//
// "Index" in the reads is a distance back from the newest sample (0 = newest); "slot" is a position in
// the ring. Tag numbers in GetVal are 1-based, like the control's public tag numbers.
class HistBuffer {
public:
    static constexpr int kDefaultNumTags = 1;
    static constexpr int kDefaultWindowMin = 5;
    static constexpr int kDefaultUpdateIntervalSec = 1;
    static constexpr float kInvalidValue = -1.0f;

    HistBuffer();

    // Sizes the ring to the present NumTags and MaxLength and empties it. LastTimestamp and the
    // cursor time survive, as they describe what was shown rather than what is stored.
    void Initialise();

    int WindowSec() const;
    void SetWindowSec(int seconds);
    int WindowMin() const { return windowMin_; }
    void SetWindowMin(int minutes);
    int NumTags() const { return numTags_; }
    void SetNumTags(int count);
    int MaxLength() const { return maxLength_; }
    void SetMaxLength(int length);
    int ActualLength() const { return actualLength_; }
    int NumSamples() const { return actualLength_; }
    int UpdateIntervalSec() const { return updateIntervalSec_; }
    void SetUpdateIntervalSec(int seconds);

    // Changes the tag count keeping every stored sample: the tags that remain keep their values, a tag
    // added reads NaN in the samples from before it.
    void KeepSamplesForNumTags(int count);
    // Sizes the ring for a window and an update interval, keeping the newest samples that fit.
    void ResizeKeepingSamples(int windowMin, int updateIntervalSec);

    // Appends one sample. Tags beyond `count` keep what their slot held; values beyond NumTags are
    // ignored. A null array or a negative count appends nothing.
    void AddVal(const float* values, int count, Date timestamp);
    void AddVal(std::span<const float> values, Date timestamp);
    void AddVal(const std::vector<float>& values, Date timestamp)
    {
        AddVal(std::span<const float>(values), timestamp);
    }

    // The present has moved earlier than the newest sample (a corrected clock). Every
    // stored stamp moves back by the same step, so that the newest sits one update interval before
    // `present`: the ring stays in time order, each sample keeps its age and its place in the trace, and
    // a window ending at the present starts before it ends. Returns whether anything moved.
    bool FollowClockBack(Date present);
    // Summer time has ended and the wall clock reads its last hour again until `end`: until then the
    // stamps of that hour's first reading are shown as they are, not as a clock running ahead.
    void HoldRepeatedHour(Date end) { repeatedHourEnd_ = end; }

    float GetVal(int tagNumber, int index, bool& valid) const;
    Date GetTimestamp(int index, bool& valid) const;
    // Every tag's value at the index, or an empty array when there is no sample there.
    std::vector<float> GetHistoryValues(int index, bool& valid) const;

    Date TimestampStart() const;
    Date TimestampEnd() const;

    // Finds the first sample of the window that ends at LastTimestamp and rewrites the sample just
    // before the window so that the trace starts exactly at the window's left edge.
    bool FindStart();

    // Every tag's value at `at`, interpolated between the samples around it; zeros when `at` is later
    // than every sample, NaN when it is earlier than every sample.
    std::vector<float> GetHistoryAtTimestamp(Date at) const;
    std::vector<float> GetCursorHistoryValues(float fraction, Date from, Date to);
    Date TimestampCursor() const { return cursorTimestamp_; }

    int StartIndex() const { return startIndex_; }
    int OldestIndex() const { return oldestIndex_; }
    int WriteIndex() const { return writeIndex_; }
    bool Wrapped() const { return wrapped_; }
    Date LastTimestamp() const { return lastTimestamp_; }

private:
    // The ring's geometry is that of the storage made by the last Initialise. MaxLength may be changed
    // ahead of the next Initialise; until then the ring keeps the size it really has, so a stale
    // MaxLength can never send a write or a walk past the end of the storage.
    int SlotCount() const { return static_cast<int>(sampleTimes_.size()); }

    void IncIndex(int& slot) const;
    void DecIndex(int& slot) const;
    int NextIndex(int slot) const;
    bool AtEnd(int slot) const;
    int NewestSlot() const;

    // Clamps a newest-first index and turns it into a slot; false when that slot holds no sample.
    bool SlotForIndex(int index, int& slot) const;
    void RecomputeMaxLength();
    // Rebuilds the ring for a tag count and a length from the samples it holds, oldest first.
    void Relayout(int numTags, int maxLength);

    float& ValueAt(int tag, int slot)
    {
        return sampleValues_[static_cast<std::size_t>(slot) * static_cast<std::size_t>(numTags_) +
                             static_cast<std::size_t>(tag)];
    }
    float ValueAt(int tag, int slot) const
    {
        return sampleValues_[static_cast<std::size_t>(slot) * static_cast<std::size_t>(numTags_) +
                             static_cast<std::size_t>(tag)];
    }

    int numTags_ = kDefaultNumTags;
    int maxLength_ = 1;
    // Tag index fastest: a slot's values sit together, so an append touches one short run of memory.
    std::vector<float> sampleValues_;
    std::vector<Date> sampleTimes_;
    int startIndex_ = 0;
    int oldestIndex_ = 0;
    int writeIndex_ = 0;
    int actualLength_ = 0;
    bool wrapped_ = false;
    Date lastTimestamp_;
    std::optional<Date> repeatedHourEnd_;
    int windowMin_ = kDefaultWindowMin;
    Date cursorTimestamp_;
    int updateIntervalSec_ = kDefaultUpdateIntervalSec;
};

} // namespace quorvel
