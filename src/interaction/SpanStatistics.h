#pragma once

#include "common/Date.h"

#include <optional>
#include <vector>

namespace quorvel {

class HistBuffer;

// What an operator asks of a stretch of trend: the lowest and highest value, the mean, where the stretch
// began and ended and by how much it moved. Computed over the buffered samples that lie inside the stretch
// (both ends included); a missing value (NaN in the buffer, or the chart's missing mark pushed as a value,
// which the chart draws as a gap) is left out of every figure and counted instead.
class SpanStatistics {
public:
    // One tag's figures. Without any valid sample (`samples` 0) the values are NaN.
    struct Tag {
        int samples = 0;
        int missing = 0;
        float minimum;
        float maximum;
        // The plain mean of the valid samples: fetched history is evenly spaced, so it is the time mean too.
        float mean;
        float first;
        float last;
        // last - first.
        float change;
    };

    // The stretch the figures cover: between the two cursors, or the zoomed range.
    struct Span {
        enum class Kind { Cursors, Zoom };
        Date from;
        Date to;
        Kind kind = Kind::Cursors;
    };

    // Two cursors (as fractions of the shown range, 0 at its left edge) give the stretch between them in
    // either order; without both, a zoom gives the zoomed range; otherwise there is nothing to describe.
    static std::optional<Span> SpanFor(std::optional<double> cursorA, std::optional<double> cursorB, bool zoomed,
                                       Date shownStart, Date shownEnd);

    // The figures of each of the buffer's tags (slot 0 first) over from..to.
    static std::vector<Tag> Compute(const HistBuffer& history, Date from, Date to);
};

} // namespace quorvel
