#pragma once

#include "common/Date.h"

#include <QString>
#include <QVariantList>
#include <vector>

namespace quorvel {

// One tag's share of a historian fetch: the values, timestamps and confidences its tag item handed out,
// read back newest first. Index 0 is the newest sample; an index past the oldest reads the oldest, so a
// tag with fewer samples than another repeats its oldest value when the rows are merged.
//
// When the historian's clock runs ahead of ours (the newest stamp is later than the present) every stamp
// is read back by the same offset, so the newest sample lies at the present and the trace ends at "now"
// rather than past the right edge.
class PHDHistory {
public:
    // What the accessors read with no samples: the value is NaN, the stamp the present, the confidence 0.
    static constexpr int kNoConfidence = 0;

    // Takes the three arrays of one tag item, oldest first. Arrays of unequal length count as the
    // shortest; only the newest `maxSamples` are kept. A value that is not a number reads NaN and a
    // confidence that is not a number reads 0; a stamp that is not a date throws AutomationError naming
    // `tag`, as the rows could not be placed in time. `now` is the present for the clock check.
    void Store(const QString& tag, const QVariantList& values, const QVariantList& timestamps,
               const QVariantList& confidences, qint64 maxSamples, Date now);

    qint64 SampleCount() const { return static_cast<qint64>(values_.size()); }
    bool ClockAhead() const { return clockAhead_; }
    // Newest stamp minus the present, in days, while ClockAhead.
    double ClockOffset() const { return clockOffset_; }

    float HValue(qint64 i) const;
    Date HTimestamp(qint64 i) const;
    int HConfidence(qint64 i) const;

private:
    // The array element for a newest-first index, clamped to the samples held.
    std::size_t Element(qint64 i) const;

    std::vector<float> values_;
    std::vector<double> timestamps_;
    std::vector<int> confidences_;
    bool clockAhead_ = false;
    double clockOffset_ = 0.0;
    Date now_;
};

} // namespace quorvel
