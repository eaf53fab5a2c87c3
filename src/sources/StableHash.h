#pragma once

#include <QString>
#include <cstdint>

namespace quorvel {

// Hashes that stay the same from run to run (the process's own string hash is seeded per run), so the
// demo process and the simulated history give every tag the same signal and the same gaps every time.
class StableHash {
public:
    // splitmix64's finaliser: a cheap, well-spread hash of an integer.
    static std::uint64_t Mix(std::uint64_t x)
    {
        x += 0x9E3779B97F4A7C15ull;
        x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
        x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
        return x ^ (x >> 31);
    }

    // A number in [0, 1) drawn from a seed and a whole index.
    static double Draw(std::uint64_t seed, std::int64_t index)
    {
        constexpr int kDroppedBits = 11; // 64 - 53: the bits a double's mantissa holds
        return static_cast<double>(Mix(seed ^ Mix(static_cast<std::uint64_t>(index))) >> kDroppedBits) * 0x1.0p-53;
    }

    // A tag name's hash, blanks around it and letter case ignored (FNV-1a, then mixed).
    static std::uint64_t OfName(const QString& name)
    {
        std::uint64_t h = 0xCBF29CE484222325ull;
        for (QChar c : name.trimmed()) {
            h ^= c.toUpper().unicode();
            h *= 0x100000001B3ull;
        }
        return Mix(h);
    }
};

} // namespace quorvel
