#include "sources/SimulatedHistory.h"

#include "sources/StableHash.h"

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

int ConfidenceAtMs(std::uint64_t seed, qint64 ms)
{
    constexpr qint64 blockMs = SimulatedHistory::kConfidenceBlockSec * kMsPerSecond;
    const qint64 block = FloorDiv(ms, blockMs);
    if (StableHash::Draw(seed ^ kSaltChance, block) >= SimulatedHistory::kStretchChancePerBlock)
        return SimulatedHistory::kFullConfidence;
    const auto lengthMs = static_cast<qint64>(
        (SimulatedHistory::kMinStretchSec
         + StableHash::Draw(seed ^ kSaltLength, block) * (SimulatedHistory::kMaxStretchSec - SimulatedHistory::kMinStretchSec))
        * kMsPerSecond);
    // The stretch lies wholly inside its block, so one block decides a moment.
    const qint64 startMs = block * blockMs + static_cast<qint64>(StableHash::Draw(seed ^ kSaltStart, block)
                                                                 * static_cast<double>(blockMs - lengthMs));
    if (ms < startMs || ms >= startMs + lengthMs)
        return SimulatedHistory::kFullConfidence;
    const int span = SimulatedHistory::kFullConfidence - SimulatedHistory::kLowestConfidence;
    return SimulatedHistory::kLowestConfidence + static_cast<int>(StableHash::Draw(seed ^ kSaltLevel, block) * span);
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
    return ConfidenceAtMs(StableHash::OfName(tagName), MsOf(at));
}

SimulatedHistory::Samples SimulatedHistory::Generate(const QString& tagName, const QString& parameter, Grid grid,
                                                     int intervalSec, Method method, int minimumConfidence) const
{
    const int interval = std::max(intervalSec, 1);
    const qint64 intervalMs = interval * kMsPerSecond;
    const int readings = method == Method::Average ? std::min(interval, kMaxSubSamplesPerInterval) : 1;
    const std::uint64_t seed = StableHash::OfName(tagName);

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
