#pragma once

#include "sources/FetchRequest.h"
#include "sources/PhdFetch.h"

#include <QString>

namespace quorvel {

class HistoryTarget;
class PhdConnection;
class TagTable;

// Chooses the data source of a history fetch and keeps the sample interval of the history in the buffer.
// Without a historian logged on there is nothing to fetch. A fetch that cannot start (a component refusing
// the spacing, no web fetch) is shown on the status line with the source's message, and the buffer keeps
// what it holds.
class FetchDispatcher {
public:
    enum class Source { Phd, Web };

    // The chosen window as the sample-interval rule sized it.
    struct Window {
        int minutes = 0;
        int configuredSampleIntervalSec = 1;
        QString sampleMethod;
    };

    explicit FetchDispatcher(PhdConnection& connection);

    // A window fetch: the interval of the buffer becomes the configured one; the historian is given that
    // spacing and the sample method before it fetches.
    PhdFetch::Outcome FetchHistory(Source source, const Window& window, const FetchRequest& request,
                                   const TagTable& tags, const PhdFetch::Settings& settings, HistoryTarget& target);
    // A window picked with the date pickers: the historian is given the configured spacing only, and the
    // interval of the buffer is left as it is.
    PhdFetch::Outcome FetchPickedWindow(Source source, const Window& window, const FetchRequest& request,
                                        const TagTable& tags, const PhdFetch::Settings& settings,
                                        HistoryTarget& target);

    int CurrentSampleIntervalSec() const { return currentSampleIntervalSec_; }
    // A zoom that fetched finer history says so.
    void SetCurrentSampleIntervalSec(int seconds) { currentSampleIntervalSec_ = seconds; }

    const PhdFetch& Phd() const { return phdFetch_; }
    PhdFetch& Phd() { return phdFetch_; }

private:
    PhdFetch::Outcome Dispatch(Source source, const Window& window, bool writeMethod, const FetchRequest& request,
                               const TagTable& tags, const PhdFetch::Settings& settings, HistoryTarget& target);

    PhdConnection& connection_;
    PhdFetch phdFetch_;
    int currentSampleIntervalSec_ = 0;
};

} // namespace quorvel
