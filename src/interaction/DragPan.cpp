/*
 * Turns a press and drag into a shown range of fixed span. Begin records the press and the range
 * shown then, At maps each later pointer x to a shifted range capped at the present, and End stops
 * the pan; RunsOutOfData tells whether the buffer covers a range.
 */
#include "interaction/DragPan.h"

#include "history/HistBuffer.h"

namespace quorvel {

void DragPan::Begin(double pressX, Range shown, double plotWidth)
{
    // A zero plot width, or an empty or reversed range, leaves the pan inactive, so At returns the
    // pressed range and never divides by a zero width.
    active_ = plotWidth > 0.0 && shown.start < shown.end;
    pressX_ = pressX;
    plotWidth_ = plotWidth;
    pressed_ = shown;
}

DragPan::Range DragPan::At(double x, Date present) const
{
    if (!active_)
        return pressed_;
    const double span = pressed_.end.Value() - pressed_.start.Value();
    // The time under the pointer stays under it: a move right by a plot's width shows one span earlier.
    const double shift = -(x - pressX_) / plotWidth_ * span;
    // For example, with a 6000-twip plot and the pointer 3000 twips right of the press, the shift
    // is minus half a span.
    double end = pressed_.end.Value() + shift;
    if (end > present.Value())
        end = present.Value();
    // The start is taken from the capped end, so capping at the present keeps the span.
    return Range{Date(end - span), Date(end)};
}

bool DragPan::RunsOutOfData(const HistBuffer& history, Range shown, double slackSeconds)
{
    const int count = history.NumSamples();
    if (count == 0)
        return true;
    bool valid = false;
    const Date newest = history.GetTimestamp(0, valid);
    const Date oldest = history.GetTimestamp(count - 1, valid);
    const double slack = slackSeconds / Date::kSecondsPerDay;
    return oldest.Value() - shown.start.Value() > slack || shown.end.Value() - newest.Value() > slack;
}

} // namespace quorvel
