#pragma once

#include "common/TagSlots.h"
#include "history/TagEnvelope.h"

#include <array>

namespace quorvel {

// Each slot's envelope and where the value its box last showed stands against it. The state is judged
// again when the limits change, so a new limit takes effect at once rather than at the next value.
class EnvelopeWatch {
public:
    const TagEnvelope& Envelope(int slot) const { return slots_[Index(slot)].envelope; }
    // False (and nothing changed) for limits TagEnvelope refuses.
    bool SetNormal(int slot, double low, double high);
    bool SetAlarm(int slot, double low, double high);
    // The slot's limits and its last value forgotten, as for a slot whose tag is gone.
    void Clear(int slot);
    // True when some slot has a limit: with none the control has nothing to draw or judge.
    bool Any() const;

    // The value the slot's box now shows; true when that changes the slot's state.
    bool Show(int slot, float value);
    EnvelopeState State(int slot) const { return slots_[Index(slot)].state; }

private:
    struct Slot {
        TagEnvelope envelope;
        float value = std::numeric_limits<float>::quiet_NaN();
        EnvelopeState state = EnvelopeState::Inside;
    };
    static std::size_t Index(int slot) { return static_cast<std::size_t>(slot); }
    void Judge(Slot& slot);

    std::array<Slot, kTagSlots> slots_{};
};

} // namespace quorvel
