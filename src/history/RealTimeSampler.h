#pragma once

#include <array>

namespace quorvel {

// The one-second sampling state: the running sums of the pushed values and the averages last
// appended. Owned by the control; the tick that uses it comes with real-time trending.
class RealTimeSampler {
public:
    static constexpr int kSlots = 4;

    // Restarts the current interval: nothing summed, no ticks counted.
    void ClearSums()
    {
        sampleSums.fill(0.0f);
        tickCount = 0;
    }
    // Forgets sums and averages of the first `count` slots (a new tag count).
    void ZeroSlots(int count)
    {
        for (int i = 0; i < count && i < kSlots; ++i) {
            sampleSums[i] = 0.0f;
            sampleAverages[i] = 0.0f;
        }
    }

    std::array<float, kSlots> sampleSums{};
    std::array<float, kSlots> sampleAverages{};
    int tickCount = 0;
    int sampleIntervalSec = 0;
};

} // namespace quorvel
