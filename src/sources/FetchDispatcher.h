#pragma once

#include "sources/FetchRequest.h"
#include "sources/PhdFetch.h"
#include "sources/WebFetch.h"

#include <QString>

namespace quorvel {

class HistoryTarget;
class PhdConnection;
class TagTable;

// Chooses the data source of a history fetch and keeps the sample interval of the history in the buffer.
// Without a historian logged on there is nothing to fetch. A fetch that cannot start (a component refusing
// the spacing) is shown on the status line with the source's message, and the buffer keeps what it holds.
// The web source asks for the interval of the buffer, which a zoom may have made finer than the
// configured one.
class FetchDispatcher {
public:
    enum class Source { Phd, Web };

    // The chosen window as the sample-interval rule sized it.
    struct Window {
        int minutes = 0;
        int configuredSampleIntervalSec = 1;
        QString sampleMethod;
    };

    // A zoomed range and the spacing the zoom chose for it.
    struct Zoom {
        Date start;
        Date end;
        int sampleIntervalSec = 1;
        QString sampleMethod;
    };

    explicit FetchDispatcher(PhdConnection& connection, HttpLimits webLimits = {});

    // A window fetch: the interval of the buffer becomes the configured one; the historian is given that
    // spacing and the sample method before it fetches.
    PhdFetch::Outcome FetchHistory(Source source, const Window& window, const FetchRequest& request,
                                   const TagTable& tags, const PhdFetch::Settings& settings, HistoryTarget& target);
    // A window picked with the date pickers: the historian is given the configured spacing only, and the
    // interval of the buffer is left as it is.
    PhdFetch::Outcome FetchPickedWindow(Source source, const Window& window, const FetchRequest& request,
                                        const TagTable& tags, const PhdFetch::Settings& settings,
                                        HistoryTarget& target);

    // A zoom that needs finer history, from either source: the historian is given the zoom's spacing and
    // method, the web request names the zoom's spacing. The interval of the buffer is the zoom's to set
    // (SetCurrentSampleIntervalSec) once the finer history has arrived. A failure is shown with the zoom
    // fetch's prefix and its reason.
    PhdFetch::Outcome FetchZoom(Source source, const Zoom& zoom, const FetchRequest& request, const TagTable& tags,
                                const PhdFetch::Settings& settings, HistoryTarget& target);
    // The web window fetch of defining the tags, which comes before the window is applied; its failure is
    // shown by the fetch itself.
    PhdFetch::Outcome FetchFromWeb(int minutes, const FetchRequest& request, const TagTable& tags,
                                   HistoryTarget& target);

    int CurrentSampleIntervalSec() const { return currentSampleIntervalSec_; }
    // A zoom that fetched finer history says so.
    void SetCurrentSampleIntervalSec(int seconds) { currentSampleIntervalSec_ = seconds; }

    const PhdFetch& Phd() const { return phdFetch_; }
    PhdFetch& Phd() { return phdFetch_; }
    const WebFetch& Web() const { return webFetch_; }

private:
    PhdFetch::Outcome Dispatch(Source source, const Window& window, bool writeMethod, const FetchRequest& request,
                               const TagTable& tags, const PhdFetch::Settings& settings, HistoryTarget& target);
    // The request as the web source sends it: with the interval of the buffer.
    FetchRequest WebRequest(const FetchRequest& request) const;

    PhdConnection& connection_;
    PhdFetch phdFetch_;
    WebFetch webFetch_;
    int currentSampleIntervalSec_ = 0;
};

} // namespace quorvel
