/*
 * Each setter leaves the slot untouched when the envelope refuses the limits. Otherwise it judges
 * the slot's stored value again against the new limits. Show stores the value before judging it,
 * and Clear resets the slot to NaN with the Inside state.
 */
#include "history/EnvelopeWatch.h"

#include <algorithm>

namespace quorvel {

bool EnvelopeWatch::SetNormal(int slot, double low, double high)
{
    Slot& s = slots_[Index(slot)];
    if (!s.envelope.SetNormal(low, high))
        return false;
    Judge(s);
    return true;
}

bool EnvelopeWatch::SetAlarm(int slot, double low, double high)
{
    Slot& s = slots_[Index(slot)];
    if (!s.envelope.SetAlarm(low, high))
        return false;
    Judge(s);
    return true;
}

void EnvelopeWatch::Clear(int slot) { slots_[Index(slot)] = Slot{}; }

bool EnvelopeWatch::Any() const
{
    return std::any_of(slots_.begin(), slots_.end(), [](const Slot& s) { return s.envelope.Any(); });
}

bool EnvelopeWatch::Show(int slot, float value)
{
    Slot& s = slots_[Index(slot)];
    s.value = value;
    const EnvelopeState before = s.state;
    Judge(s);
    // A value that leaves the state where it was reports false, so callers redraw only on a
    // change.
    return s.state != before;
}

void EnvelopeWatch::Judge(Slot& slot) { slot.state = slot.envelope.Classify(slot.value); }

} // namespace quorvel
