#include "sources/SimulatedHistory.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace quorvel {

namespace {

constexpr qint64 kMsPerSecond = 1000;
constexpr double kMsPerDay = Date::kSecondsPerDay * 1000.0;
// Salts that keep the draws of one block independent of each other.
constexpr std::uint64_t kSaltChance = 0xC0F1ull;
constexpr std::uint64_t kSaltLength = 0x1E76ull;
constexpr std::uint64_t kSaltStart = 0x57A7ull;
constexpr std::uint64_t kSaltLevel = 0x1E7Eull;

// Whole milliseconds on the linear scale of the automation dates; whole so that grid times compare
// exactly, and far inside qint64 for every date.
qint64 MsOf(Date at) { return std::llround(at.Value() * kMsPerDay); }
Date DateOfMs(qint64 ms) { return Date(static_cast<double>(ms) / kMsPerDay); }

qint64 FloorDiv(qint64 a, qint64 b)
{
    const qint64 q = a / b;
    return (a % b != 0 && a < 0) ? q - 1 : q;
}

qint64 CeilDiv(qint64 a, qint64 b) { return -FloorDiv(-a, b); }

std::uint64_t Mix(std::uint64_t x)
{
    // splitmix64 finaliser: a cheap, well-spread hash of an integer.
    x += 0x9E3779B97F4A7C15ull;
    x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
    x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
    return x ^ (x >> 31);
}

// Stable across runs, unlike the process's seeded string hash, so a stretch stays where it was.
std::uint64_t NameSeed(const QString& name)
{
    std::uint64_t h = 0xCBF29CE484222325ull;
    for (QChar c : name.trimmed()) {
        h ^= c.toUpper().unicode();
        h *= 0x100000001B3ull;
    }
    return Mix(h);
}

// A number in [0, 1) drawn from a seed and a whole index.
double Draw(std::uint64_t seed, qint64 index)
{
    return static_cast<double>(Mix(seed ^ Mix(static_cast<std::uint64_t>(index))) >> 11) * 0x1.0p-53;
}

int ConfidenceAtMs(std::uint64_t seed, qint64 ms)
{
    constexpr qint64 blockMs = SimulatedHistory::kConfidenceBlockSec * kMsPerSecond;
    const qint64 block = FloorDiv(ms, blockMs);
    if (Draw(seed ^ kSaltChance, block) >= SimulatedHistory::kStretchChancePerBlock)
        return SimulatedHistory::kFullConfidence;
    const auto lengthMs = static_cast<qint64>(
        (SimulatedHistory::kMinStretchSec
         + Draw(seed ^ kSaltLength, block) * (SimulatedHistory::kMaxStretchSec - SimulatedHistory::kMinStretchSec))
        * kMsPerSecond);
    // The stretch lies wholly inside its block, so one block decides a moment.
    const qint64 startMs = block * blockMs + static_cast<qint64>(Draw(seed ^ kSaltStart, block)
                                                                 * static_cast<double>(blockMs - lengthMs));
    if (ms < startMs || ms >= startMs + lengthMs)
        return SimulatedHistory::kFullConfidence;
    const int span = SimulatedHistory::kFullConfidence - SimulatedHistory::kLowestConfidence;
    return SimulatedHistory::kLowestConfidence + static_cast<int>(Draw(seed ^ kSaltLevel, block) * span);
}

} // namespace

SimulatedHistory::Grid SimulatedHistory::GridOf(Date start, Date end, int intervalSec)
{
    const qint64 intervalMs = std::max(intervalSec, 1) * kMsPerSecond;
    const qint64 first = CeilDiv(MsOf(start), intervalMs);
    const qint64 last = FloorDiv(MsOf(end), intervalMs);
    return {first, std::max<qint64>(last - first + 1, 0)};
}

int SimulatedHistory::ConfidenceAt(const QString& tagName, Date at)
{
    return ConfidenceAtMs(NameSeed(tagName), MsOf(at));
}

SimulatedHistory::Samples SimulatedHistory::Generate(const QString& tagName, const QString& parameter, Grid grid,
                                                     int intervalSec, Method method, int minimumConfidence) const
{
    const int interval = std::max(intervalSec, 1);
    const qint64 intervalMs = interval * kMsPerSecond;
    const int readings = method == Method::Average ? std::min(interval, kMaxSubSamplesPerInterval) : 1;
    const std::uint64_t seed = NameSeed(tagName);

    Samples out;
    const auto reserve = static_cast<std::size_t>(grid.count);
    out.values.reserve(reserve);
    out.timestamps.reserve(reserve);
    out.confidences.reserve(reserve);
    for (qint64 k = grid.first; k < grid.first + grid.count; ++k) {
        const qint64 stampMs = k * intervalMs;
        double value = 0.0;
        int confidence = 0;
        if (readings == 1) {
            value = model_.Value(tagName, parameter, DateOfMs(stampMs));
            confidence = ConfidenceAtMs(seed, stampMs);
        } else {
            // Readings evenly across (t - interval, t], the last at t itself.
            double sum = 0.0;
            int confidenceSum = 0;
            for (int i = 1; i <= readings; ++i) {
                const qint64 atMs = stampMs - intervalMs + intervalMs * i / readings;
                sum += model_.Value(tagName, parameter, DateOfMs(atMs));
                confidenceSum += ConfidenceAtMs(seed, atMs);
            }
            value = sum / readings;
            confidence = confidenceSum / readings;
        }
        if (confidence < minimumConfidence)
            continue;
        out.values.push_back(value);
        out.timestamps.push_back(DateOfMs(stampMs).Value());
        out.confidences.push_back(confidence);
    }
    return out;
}

} // namespace quorvel
