#pragma once

#include "common/Date.h"
#include "common/TagSlots.h"
#include "sources/FetchRequest.h"
#include "sources/PHDHistory.h"

#include <QString>
#include <QVariant>
#include <array>
#include <optional>

namespace quorvel {

class HistoryTarget;
class PhdComponent;
class TagTable;

// A block of history from the historian component into the buffer: a window ending now or at the history
// end, or a zoomed range between two dates. Each named tag's arrays go into a PHDHistory; the holders are
// then merged row by row, newest samples aligned, a sample below the minimum confidence as NaN.
//
// Everything the component hands over is unpacked and checked before the buffer is touched, so a failure
// at any call leaves the buffer and the display as they were and is shown on the status line; nothing is
// thrown to the caller.
class PhdFetch {
public:
    enum class Outcome {
        Fetched,
        // No component, or no tag registered with it: the buffer keeps what it holds.
        NothingToFetch,
        // Shown on the status line; the buffer keeps what it holds.
        Failed,
    };

    struct Settings {
        // A sample whose confidence is below this is stored as NaN.
        int minConfidence = 100;
        // Shown in the status after a good fetch.
        QString hostName;
    };

    // `minutes` of history: in Real Time "NOW-<minutes>M" to "NOW", in History the minutes up to
    // request.historyEnd. The wait pointer is shown for the whole fetch.
    Outcome FetchFromPHD(PhdComponent* component, int minutes, const FetchRequest& request, const TagTable& tags,
                         const Settings& settings, HistoryTarget& target);
    // The history between two dates, shown in a time axis prepared for that range.
    Outcome FetchZoomDataFromPHD(PhdComponent* component, Date start, Date end, const FetchRequest& request,
                                 const TagTable& tags, const Settings& settings, HistoryTarget& target);

    // What the last fetch returned per slot (0 for a slot it did not fetch), and the most of them.
    qint64 SampleCount(int slot) const;
    qint64 MaxSampleCount() const { return maxSampleCount_; }

private:
    using Holders = std::array<std::optional<PHDHistory>, kTagSlots>;

    Outcome Fetch(PhdComponent* component, const QVariant& start, const QVariant& end, bool zoom,
                  const FetchRequest& request, const TagTable& tags, const Settings& settings,
                  HistoryTarget& target);
    // Unpacks every named slot's tag item into a holder.
    Holders Unpack(PhdComponent& component, const TagTable& tags);
    void LoadPhdHistory(const Holders& holders, const FetchRequest& request, const TagTable& tags,
                        const Settings& settings, HistoryTarget& target) const;

    std::array<qint64, kTagSlots> sampleCounts_{};
    qint64 maxSampleCount_ = 0;
};

} // namespace quorvel
