/*
 * Builds the request address from the tag table and streams the answer through WebAnswerParser
 * into a ContentHandlerImpl. Only when both the transfer and the parse succeed does it copy the
 * rows into the HistoryTarget and redraw. Window and zoom fetches differ only in the Range they
 * give Fetch: whether an end is sent, and whether the axis is prepared for a zoom range. Any
 * std::exception inside Fetch becomes a status line carrying that method's prefix, and the result
 * is Outcome::Failed.
 */
#include "sources/WebFetch.h"

#include "common/AutomationError.h"
#include "common/TagSlots.h"
#include "sources/ContentHandlerImpl.h"
#include "sources/HistoryTarget.h"
#include "sources/WebAnswerParser.h"
#include "sources/WebRequestAddress.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <algorithm>
#include <exception>

namespace quorvel {

namespace {

constexpr const char* kWindowPrefix = "FetchFromWeb: ";
constexpr const char* kZoomPrefix = "FetchZoomDataFromWeb: ";
constexpr const char* kInvalidUrl = "Invalid URL";
// This code goes with a refused transfer or answer, and the parser's error text goes with it.
constexpr int kAnswerRefused = 1003;

QStringList TagParameters(const TagTable& tags)
{
    QStringList texts;
    // There is one text per slot up to SlotsInUse, with an empty text for an empty slot, so the
    // address can keep each tag's slot number.
    for (int slot = 0; slot < tags.SlotsInUse(); ++slot) {
        const TagDef* tag = tags.Tag(slot);
        texts.append(tag ? tag->TagParameter() : QString());
    }
    return texts;
}

} // namespace

WebFetch::WebFetch(HttpLimits limits) : transfer_(limits) {}

WebFetch::Outcome WebFetch::FetchFromWeb(int minutes, const FetchRequest& request, const TagTable& tags,
                                         HistoryTarget& target)
{
    Range range;
    range.minutes = minutes;
    // In Real Time no end is sent, so the server ends the window at its own present.
    if (!request.realTime)
        range.endSent = request.historyEnd;
    return Fetch(range, request, tags, target);
}

WebFetch::Outcome WebFetch::FetchZoomDataFromWeb(Date start, Date end, const FetchRequest& request,
                                                 const TagTable& tags, HistoryTarget& target)
{
    Range range;
    // The window is the zoom span in minutes, counted back from the end, and the end is always
    // sent. Setting zoomStart is what makes Fetch treat this as a zoom.
    range.minutes = start.SecondsTo(end) / 60;
    range.endSent = end;
    range.zoomStart = start;
    range.zoomEnd = end;
    return Fetch(range, request, tags, target);
}

WebFetch::Outcome WebFetch::Fetch(const Range& range, const FetchRequest& request, const TagTable& tags,
                                  HistoryTarget& target)
{
    // An empty base address fails before any address is built, so requestedURL_ keeps the previous
    // one.
    if (request.baseUrl.isEmpty()) {
        target.ShowStatus(false, QString::fromLatin1(kInvalidUrl));
        return Outcome::Failed;
    }
    const bool zoom = range.zoomStart.has_value();
    const QString prefix = QString::fromLatin1(zoom ? kZoomPrefix : kWindowPrefix);
    try {
        // The address is stored before the transfer, so it is recorded even when the fetch then
        // fails.
        requestedURL_ = WebRequestAddress::Build(request.baseUrl, TagParameters(tags), range.minutes,
                                                 request.sampleIntervalSec, range.endSent);
        ContentHandlerImpl handler;
        WebAnswerParser parser(handler);
        const bool received =
            transfer_.Get(requestedURL_, [&parser](std::string_view piece) { return parser.Feed(piece); });
        // A failed transfer and a refused answer take the same catch path before anything reaches
        // the target, which leaves the buffer untouched.
        if (!received || !parser.Finish())
            throw AutomationError(kAnswerRefused, parser.Error());

        // This count changes only after a good parse.
        maxSampleCount_ = handler.NumSamples();
        // Only a window fetch may take current values; a zoom leaves them as they were.
        LoadWebHistory(handler, request, !zoom, target);
        if (zoom)
            target.ShowZoomHistory(*range.zoomStart, range.zoomEnd);
        else
            target.ShowHistory();
        // The value boxes show the block's newest values at once, as after any fetch, not only from the
        // next tick on.
        target.ShowValues();
        return Outcome::Fetched;
    } catch (const std::exception& error) {
        // DescriptionOf turns any std::exception, AutomationError included, into the text that
        // follows the prefix.
        target.ShowStatus(false, prefix + AutomationError::DescriptionOf(error));
    }
    return Outcome::Failed;
}

void WebFetch::LoadWebHistory(const ContentHandlerImpl& handler, const FetchRequest& request, bool takeCurrent,
                              HistoryTarget& target) const
{
    const qint64 rows = handler.NumSamples();
    target.StartHistory(rows);
    // The column count is clamped to 0..kTagSlots; a negative numTags gives rows with no columns.
    const auto columns = static_cast<std::size_t>(std::clamp(request.numTags, 0, kTagSlots));
    for (qint64 i = 0; i < rows; ++i) {
        const auto values = handler.HistoryData(i);
        target.AppendRow(std::span<const float>(values.data(), columns), handler.HistoryTimestamp(i));
    }
    // An answer with no records has no newest row to carry on from.
    if (takeCurrent && request.realTime && rows > 0) {
        // Row rows - 1 is the newest record, and its values become the current values.
        const auto newest = handler.HistoryData(rows - 1);
        target.TakeCurrentValues(std::span<const float>(newest.data(), columns));
    }
}

} // namespace quorvel
