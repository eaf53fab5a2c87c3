#pragma once

#include "chart/ChartCall.h"

#include <QVariantList>
#include <cstddef>
#include <vector>

namespace quorvel {

// The chart's record of the calls made on it (kind, DISPID, arguments), so tests and scripts can
// compare the control's call sequences. The chart's own doings (layout, painting, label requests)
// never reach it.
//
// A point write is by far the most frequent call, so it is kept without a variant list and made into
// a ChartCall only when the record is taken.
class ChartCallRecord {
public:
    enum Kind : int { kPut = 0, kGet = 1, kCall = 2 };
    // The record keeps at most this many calls; when full, the older half is dropped.
    static constexpr std::size_t kMaxCalls = 500000;

    void SetRecording(bool on) { recording_ = on; }
    bool IsRecording() const { return recording_; }

    void Record(Kind kind, int dispid, QVariantList args);
    // The point write (261 indexed by point and trace): recorded as an indexed put of that value.
    void RecordPoint(int dispid, int point, int trace, double value);
    // The calls recorded since the last take, oldest first; the record is empty afterwards.
    std::vector<ChartCall> Take();
    std::size_t Size() const { return entries_.size(); }

private:
    struct Entry {
        Kind kind = kPut;
        int dispid = 0;
        int point = 0;
        int trace = 0;
        double value = 0.0;
        bool compactPoint = false;
        QVariantList args;
    };

    void MakeRoom();

    bool recording_ = true;
    std::vector<Entry> entries_;
};

} // namespace quorvel
