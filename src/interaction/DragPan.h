#pragma once

#include "common/Date.h"

namespace quorvel {

class HistBuffer;

// Pan by drag: the shown range follows the pointer as paper under a hand does, keeping its span (the
// zoom's or the window's). Dragging to the right brings earlier times into view. The range never runs past
// the present, so a drag to the left stops at "now" rather than showing an empty future.
class DragPan {
public:
    struct Range {
        Date start;
        Date end;
    };

    // The press: the range shown then, and the plot's width in the same units as the pointer's x.
    void Begin(double pressX, Range shown, double plotWidth);
    // The range to show with the pointer at x; `present` is the latest end allowed.
    Range At(double x, Date present) const;
    void End() { active_ = false; }
    bool Active() const { return active_; }
    // Whether the pointer has moved the range at all since the press.
    bool Moved(double x) const { return x != pressX_; }
    // Whether the pointer is left of the press: later times, towards the present.
    bool TowardsPresent(double x) const { return x < pressX_; }

    // Whether the buffer lacks samples for part of `shown`: its oldest sample comes more than `slackSeconds`
    // after the range's start, or its newest more than `slackSeconds` before the range's end. An empty
    // buffer lacks everything.
    static bool RunsOutOfData(const HistBuffer& history, Range shown, double slackSeconds);

private:
    bool active_ = false;
    double pressX_ = 0.0;
    double plotWidth_ = 0.0;
    Range pressed_;
};

} // namespace quorvel
