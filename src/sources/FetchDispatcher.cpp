#include "sources/FetchDispatcher.h"

#include "common/AutomationError.h"
#include "sources/HistoryTarget.h"
#include "sources/PhdComponent.h"
#include "sources/PhdConnection.h"

#include <exception>

namespace quorvel {

namespace {

constexpr const char* kPhdFailed = "Error fetching data from PHD";
constexpr const char* kWebFailed = "Error fetching data from web server";
constexpr const char* kZoomPhdPrefix = "FetchZoomDataFromPHD: ";
constexpr const char* kZoomWebPrefix = "FetchZoomDataFromWeb: ";

} // namespace

FetchDispatcher::FetchDispatcher(PhdConnection& connection, HttpLimits webLimits)
    : connection_(connection), webFetch_(webLimits)
{
}

FetchRequest FetchDispatcher::WebRequest(const FetchRequest& request) const
{
    FetchRequest web = request;
    web.sampleIntervalSec = currentSampleIntervalSec_;
    return web;
}

PhdFetch::Outcome FetchDispatcher::FetchFromWeb(int minutes, const FetchRequest& request, const TagTable& tags,
                                                HistoryTarget& target)
{
    return webFetch_.FetchFromWeb(minutes, WebRequest(request), tags, target);
}

PhdFetch::Outcome FetchDispatcher::FetchZoom(Source source, const Zoom& zoom, const FetchRequest& request,
                                             const TagTable& tags, const PhdFetch::Settings& settings,
                                             HistoryTarget& target)
{
    try {
        if (source == Source::Web) {
            // The zoom asks for the finer spacing it needs; the buffer's interval changes only once the finer
            // history has arrived.
            FetchRequest web = request;
            web.sampleIntervalSec = zoom.sampleIntervalSec;
            return webFetch_.FetchZoomDataFromWeb(zoom.start, zoom.end, web, tags, target);
        }
        PhdComponent* component = connection_.Component();
        if (!component)
            return PhdFetch::Outcome::NothingToFetch;
        component->SetSampleFrequency(zoom.sampleIntervalSec);
        component->SetSampleMethod(zoom.sampleMethod);
        return phdFetch_.FetchZoomDataFromPHD(component, zoom.start, zoom.end, request, tags, settings, target);
    } catch (const std::exception& error) {
        // A zoom has no caller that reports for it: the operator sees which step refused and why.
        target.ShowStatus(false, QString::fromLatin1(source == Source::Phd ? kZoomPhdPrefix : kZoomWebPrefix) +
                                     AutomationError::DescriptionOf(error));
    }
    return PhdFetch::Outcome::Failed;
}

PhdFetch::Outcome FetchDispatcher::FetchHistory(Source source, const Window& window, const FetchRequest& request,
                                                const TagTable& tags, const PhdFetch::Settings& settings,
                                                HistoryTarget& target)
{
    currentSampleIntervalSec_ = window.configuredSampleIntervalSec;
    return Dispatch(source, window, true, request, tags, settings, target);
}

PhdFetch::Outcome FetchDispatcher::FetchPickedWindow(Source source, const Window& window,
                                                     const FetchRequest& request, const TagTable& tags,
                                                     const PhdFetch::Settings& settings, HistoryTarget& target)
{
    return Dispatch(source, window, false, request, tags, settings, target);
}

PhdFetch::Outcome FetchDispatcher::Dispatch(Source source, const Window& window, bool writeMethod,
                                            const FetchRequest& request, const TagTable& tags,
                                            const PhdFetch::Settings& settings, HistoryTarget& target)
{
    try {
        if (source == Source::Phd) {
            PhdComponent* component = connection_.Component();
            // Before the logon there is nothing to fetch, and nothing has failed: the status line keeps the
            // connection's own state rather than a fetch error at every start. The trend of pushed values
            // still shows the chosen window.
            if (!component)
                return PhdFetch::Outcome::NothingToFetch;
            component->SetSampleFrequency(window.configuredSampleIntervalSec);
            if (writeMethod)
                component->SetSampleMethod(window.sampleMethod);
            return phdFetch_.FetchFromPHD(component, window.minutes, request, tags, settings, target);
        }
        return webFetch_.FetchFromWeb(window.minutes, WebRequest(request), tags, target);
    } catch (const std::exception&) {
        // The source's own message: the component's text would say less to an operator than which source
        // failed, and the fetches report their own failures in detail.
        target.ShowStatus(false, QString::fromLatin1(source == Source::Phd ? kPhdFailed : kWebFailed));
    }
    return PhdFetch::Outcome::Failed;
}

} // namespace quorvel
