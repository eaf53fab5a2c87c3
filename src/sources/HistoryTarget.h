#pragma once

#include "common/Date.h"

#include <QString>
#include <span>

namespace quorvel {

// Where a fetched block of history goes. The control hands this to the fetches, so that the data sources
// never reach the buffer, the chart or the widgets themselves: a fetch collects and checks everything it
// was given first, and only then starts the buffer and appends, so a failed fetch leaves both as they were.
class HistoryTarget {
public:
    virtual ~HistoryTarget() = default;

    // Empties the buffer for the control's tag count, the present fetch window and the real-time update
    // period, with room for at least `rows` rows (a fetch may return more than the window holds).
    virtual void StartHistory(qint64 rows) = 0;
    // One row, oldest first: up to four values (NaN for a slot without one) and the row's time.
    virtual void AppendRow(std::span<const float> values, Date time) = 0;
    // In Real Time the newest row becomes the current values, as if the host had pushed it.
    virtual void TakeCurrentValues(std::span<const float> values) = 0;
    // After a window fetch: the chart reset and the whole block plotted.
    virtual void ShowHistory() = 0;
    // After a zoom fetch: the time axis prepared for start..end and the block plotted in it.
    virtual void ShowZoomHistory(Date start, Date end) = 0;
    // The value boxes show the values at the cursor or the newest ones.
    virtual void ShowValues() = 0;
    virtual void ShowStatus(bool normal, const QString& text) = 0;
    // The wait pointer for the length of a window fetch.
    virtual void SetWaitCursor(bool waiting) = 0;
    // With DebugMode set, the number of samples the last fetch returned for its longest tag.
    virtual void ShowSampleCount(qint64 count) = 0;
};

} // namespace quorvel
