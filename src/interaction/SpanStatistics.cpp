#include "interaction/SpanStatistics.h"

#include "common/ChartDispid.h"
#include "common/Nan.h"
#include "history/HistBuffer.h"

#include <algorithm>

namespace quorvel {

namespace {

bool Missing(float value) { return Nan::Is(value) || value == static_cast<float>(ChartDispid::kMissingMark); }

// The first index in [0, count) for which `past` holds, `past` being false up to some index and true after
// it (indexes run from the newest sample back in time); count when it never holds.
template <typename Past>
int FirstIndexWhere(int count, Past past)
{
    int lo = 0;
    int hi = count;
    while (lo < hi) {
        const int mid = lo + (hi - lo) / 2;
        if (past(mid))
            hi = mid;
        else
            lo = mid + 1;
    }
    return lo;
}

} // namespace

std::optional<SpanStatistics::Span> SpanStatistics::SpanFor(std::optional<double> cursorA,
                                                            std::optional<double> cursorB, bool zoomed,
                                                            Date shownStart, Date shownEnd)
{
    if (cursorA && cursorB) {
        const double width = shownEnd.Value() - shownStart.Value();
        const double lo = std::min(*cursorA, *cursorB);
        const double hi = std::max(*cursorA, *cursorB);
        return Span{Date(shownStart.Value() + lo * width), Date(shownStart.Value() + hi * width), Span::Kind::Cursors};
    }
    if (zoomed)
        return Span{shownStart, shownEnd, Span::Kind::Zoom};
    return std::nullopt;
}

std::vector<SpanStatistics::Tag> SpanStatistics::Compute(const HistBuffer& history, Date from, Date to)
{
    const int count = history.NumSamples();
    const auto timeAt = [&history](int index) {
        bool valid = false;
        return history.GetTimestamp(index, valid);
    };
    // The ring is in time order: the samples inside the span are one run of indexes, found by halving.
    const int newest = FirstIndexWhere(count, [&](int index) { return !(to < timeAt(index)); });
    const int pastOldest = FirstIndexWhere(count, [&](int index) { return timeAt(index) < from; });

    std::vector<Tag> tags(static_cast<std::size_t>(std::max(history.NumTags(), 0)));
    std::vector<double> sums(tags.size(), 0.0);
    for (Tag& tag : tags)
        tag.minimum = tag.maximum = tag.mean = tag.first = tag.last = tag.change = Nan::Value();
    // Oldest first, so the first valid value met is the stretch's first.
    for (int index = pastOldest - 1; index >= newest; --index) {
        for (std::size_t t = 0; t < tags.size(); ++t) {
            bool valid = false;
            const float value = history.GetVal(static_cast<int>(t) + 1, index, valid);
            Tag& tag = tags[t];
            if (!valid || Missing(value)) {
                ++tag.missing;
                continue;
            }
            if (tag.samples == 0) {
                tag.minimum = tag.maximum = tag.first = value;
            } else {
                tag.minimum = std::min(tag.minimum, value);
                tag.maximum = std::max(tag.maximum, value);
            }
            tag.last = value;
            sums[t] += value;
            ++tag.samples;
        }
    }
    for (std::size_t t = 0; t < tags.size(); ++t) {
        Tag& tag = tags[t];
        if (tag.samples > 0) {
            tag.mean = static_cast<float>(sums[t] / tag.samples);
            tag.change = tag.last - tag.first;
        }
    }
    return tags;
}

} // namespace quorvel
