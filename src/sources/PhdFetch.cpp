/*
 * Runs one historian fetch from the range to the display. Fetch sets the start and end on the
 * component, fetches, and then Unpack turns each named slot's tag item into a PHDHistory,
 * recording counts per slot. LoadPhdHistory merges those holders into rows, oldest first, and
 * hands them to the HistoryTarget. Every exception is caught in Fetch and shown on the status
 * line, prefixed by which entry point ran. WaitCursor ties the wait pointer to scope, and only
 * window fetches show it.
 */
#include "sources/PhdFetch.h"

#include "common/AutomationError.h"
#include "common/Clock.h"
#include "common/Nan.h"
#include "sources/HistoryTarget.h"
#include "sources/PhdComponent.h"
#include "sources/PhdTagItem.h"
#include "sources/PhdTags.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <algorithm>
#include <exception>

namespace quorvel {

namespace {

// The prefix tells the user which kind of fetch failed.
constexpr const char* kWindowPrefix = "FetchFromPHD: ";
constexpr const char* kZoomPrefix = "FetchZoomDataFromPHD: ";

// The wait pointer goes back on every way out of a fetch, errors included.
class WaitCursor {
public:
    // With show false, neither the constructor nor the destructor touches the pointer; zoom
    // fetches pass false.
    WaitCursor(HistoryTarget& target, bool show) : target_(target), shown_(show)
    {
        if (shown_)
            target_.SetWaitCursor(true);
    }
    ~WaitCursor()
    {
        if (shown_)
            target_.SetWaitCursor(false);
    }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

private:
    HistoryTarget& target_;
    bool shown_;
};

QString Connected(const PhdFetch::Settings& settings)
{
    return QStringLiteral("Connected to ") + settings.hostName;
}

} // namespace

// A slot outside 0 to kTagSlots-1 reads 0 rather than indexing past the array.
qint64 PhdFetch::SampleCount(int slot) const
{
    return slot >= 0 && slot < kTagSlots ? sampleCounts_[static_cast<std::size_t>(slot)] : 0;
}

PhdFetch::Outcome PhdFetch::FetchFromPHD(PhdComponent* component, int minutes, const FetchRequest& request,
                                         const TagTable& tags, const Settings& settings, HistoryTarget& target)
{
    QVariant start;
    QVariant end;
    if (request.realTime) {
        // The historian reads the range against its own clock, which is the one its stamps are in.
        start = QStringLiteral("NOW-%1M").arg(minutes);
        end = QStringLiteral("NOW");
    } else {
        // In History the start is `minutes` before historyEnd, and both ends are passed as
        // automation-date doubles.
        start = request.historyEnd.Add(u'n', -minutes).Value();
        end = request.historyEnd.Value();
    }
    return Fetch(component, start, end, false, request, tags, settings, target);
}

PhdFetch::Outcome PhdFetch::FetchZoomDataFromPHD(PhdComponent* component, Date start, Date end,
                                                 const FetchRequest& request, const TagTable& tags,
                                                 const Settings& settings, HistoryTarget& target)
{
    return Fetch(component, start.Value(), end.Value(), true, request, tags, settings, target);
}

PhdFetch::Outcome PhdFetch::Fetch(PhdComponent* component, const QVariant& start, const QVariant& end, bool zoom,
                                  const FetchRequest& request, const TagTable& tags, const Settings& settings,
                                  HistoryTarget& target)
{
    if (!component)
        return Outcome::NothingToFetch;
    const QString prefix = QString::fromLatin1(zoom ? kZoomPrefix : kWindowPrefix);
    try {
        // Count runs inside the try, so a component that throws here is shown rather than thrown
        // onward. Returning here keeps the previous sample counts.
        if (component->Tags().Count() < 1)
            return Outcome::NothingToFetch;
        // The counts are reset before the range is set, so after any failure from here on
        // SampleCount and MaxSampleCount read 0.
        sampleCounts_.fill(0);
        maxSampleCount_ = 0;
        component->SetStartTime(start);
        component->SetEndTime(end);
        // The wait pointer is restored by the destructor even when Fetch or Unpack throws.
        const WaitCursor wait(target, !zoom);
        component->Fetch();
        // Unpack can throw on a bad timestamp or an unknown item; that happens before the target
        // is touched, so the buffer keeps its rows.
        const Holders holders = Unpack(*component, tags);
        target.ShowSampleCount(maxSampleCount_);
        LoadPhdHistory(holders, request, tags, settings, target);
        if (zoom) {
            target.ShowZoomHistory(Date(start.toDouble()), Date(end.toDouble()));
        } else {
            target.ShowHistory();
        }
        target.ShowValues();
        target.ShowStatus(true, Connected(settings));
        return Outcome::Fetched;
    } catch (const std::exception& error) {
        // Out of memory on an absurd answer, or a component's own failure outside the contract, is shown
        // as any automation error: the display must keep going.
        target.ShowStatus(false, prefix + AutomationError::DescriptionOf(error));
    }
    // Reached only through the catch above.
    return Outcome::Failed;
}

// The present is read once, so every holder's clock check uses the same instant. A slot without a
// tag or with an empty name gets no holder. Two slots naming one point each get their own holder
// from the same item.
PhdFetch::Holders PhdFetch::Unpack(PhdComponent& component, const TagTable& tags)
{
    Holders holders;
    const Date now = Clock::Now();
    for (int slot = 0; slot < tags.SlotsInUse(); ++slot) {
        const TagDef* tag = tags.Tag(slot);
        if (!tag || tag->Name().isEmpty())
            continue;
        QVariantList values;
        QVariantList timestamps;
        QVariantList confidences;
        component.Tags().Item(tag->TagParameter())->UnpackResults(values, timestamps, confidences);
        PHDHistory& holder = holders[static_cast<std::size_t>(slot)].emplace();
        // kMaxFetchRows caps each holder to its newest rows.
        holder.Store(tag->TagParameter(), values, timestamps, confidences, kMaxFetchRows, now);
        sampleCounts_[static_cast<std::size_t>(slot)] = holder.SampleCount();
        maxSampleCount_ = std::max(maxSampleCount_, holder.SampleCount());
    }
    return holders;
}

void PhdFetch::LoadPhdHistory(const Holders& holders, const FetchRequest& request, const TagTable& tags,
                              const Settings& settings, HistoryTarget& target) const
{
    // The target is told the row count even when it is zero; with zero rows nothing is appended.
    target.StartHistory(maxSampleCount_);
    if (maxSampleCount_ < 1)
        return;

    // The rows take their times from the first slot with the most samples; only a slot fetched now can
    // be that slot, as a slot skipped by this fetch has no holder to read.
    std::size_t reference = 0;
    // Some holder must match, since maxSampleCount_ is at least 1 here and came from a holder.
    for (std::size_t slot = 0; slot < holders.size(); ++slot) {
        if (holders[slot] && holders[slot]->SampleCount() == maxSampleCount_) {
            reference = slot;
            break;
        }
    }
    const PHDHistory& times = *holders[reference];

    // Only the first numTags slots, at most kTagSlots, become columns.
    const int columns = std::clamp(request.numTags, 0, kTagSlots);
    std::array<float, kTagSlots> row{};
    row.fill(Nan::Value());
    // With a maximum of 3, i runs 2, 1, 0, so rows go oldest to newest. A holder with fewer
    // samples repeats its oldest value for the larger indices.
    for (qint64 k = 1; k <= maxSampleCount_; ++k) {
        const qint64 i = maxSampleCount_ - k;
        for (int slot = 0; slot < columns; ++slot) {
            const std::optional<PHDHistory>& holder = holders[static_cast<std::size_t>(slot)];
            const TagDef* tag = tags.Tag(slot);
            float value = Nan::Value();
            // A slot without a holder, without a tag, with an invalid tag, or below the minimum
            // confidence is NaN.
            if (holder && tag && tag->IsValidTag() && holder->HConfidence(i) >= settings.minConfidence)
                value = holder->HValue(i);
            row[static_cast<std::size_t>(slot)] = value;
        }
        // Every row takes its time from the reference holder, with the clock offset already
        // removed.
        target.AppendRow(std::span<const float>(row.data(), static_cast<std::size_t>(columns)), times.HTimestamp(i));
    }
    // After the loop, row holds the newest samples (i is 0), which serve as the current values.
    if (request.realTime)
        target.TakeCurrentValues(std::span<const float>(row.data(), static_cast<std::size_t>(columns)));
}

} // namespace quorvel
