#pragma once

#include "common/Date.h"
#include "sources/FetchRequest.h"
#include "sources/HttpTransfer.h"
#include "sources/PhdFetch.h"

#include <QString>
#include <optional>

namespace quorvel {

class ContentHandlerImpl;
class HistoryTarget;
class TagTable;

// A block of history from a web server into the buffer, the twin of PhdFetch: a window ending now or at
// the history end, or a zoomed range between two dates. The request address names the tags, the window
// and the spacing (WebRequestAddress); the answer streams through expat into a ContentHandlerImpl
// (WebAnswerParser) over a bounded blocking transfer (HttpTransfer).
//
// The whole answer is received and checked before the buffer is touched, so a failed or partial answer
// leaves the buffer and the display as they were, with "FetchFromWeb: " or "FetchZoomDataFromWeb: " and
// the reason on the status line; nothing is thrown to the caller. A good fetch shows no status; it shows
// the block and the newest values.
class WebFetch {
public:
    using Outcome = PhdFetch::Outcome;

    explicit WebFetch(HttpLimits limits = {});

    // `minutes` of history: in Real Time up to the server's present (no end is sent), in History up to
    // request.historyEnd. The address asks for request.sampleIntervalSec and names request.baseUrl.
    Outcome FetchFromWeb(int minutes, const FetchRequest& request, const TagTable& tags, HistoryTarget& target);
    // The history between two dates, shown in a time axis prepared for that range; the end is always sent.
    Outcome FetchZoomDataFromWeb(Date start, Date end, const FetchRequest& request, const TagTable& tags,
                                 HistoryTarget& target);

    // The address of the last request, made or attempted.
    const QString& RequestedURL() const { return requestedURL_; }
    // Records the last good fetch appended.
    qint64 MaxSampleCount() const { return maxSampleCount_; }

private:
    struct Range {
        qint64 minutes = 0;
        std::optional<Date> endSent;
        // Set for a zoom: the range the time axis is prepared for.
        std::optional<Date> zoomStart;
        Date zoomEnd;
    };

    Outcome Fetch(const Range& range, const FetchRequest& request, const TagTable& tags, HistoryTarget& target);
    void LoadWebHistory(const ContentHandlerImpl& handler, const FetchRequest& request, bool takeCurrent,
                        HistoryTarget& target) const;

    HttpTransfer transfer_;
    QString requestedURL_;
    qint64 maxSampleCount_ = 0;
};

} // namespace quorvel
