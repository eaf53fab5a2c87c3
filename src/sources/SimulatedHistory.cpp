#include "sources/SimulatedHistory.h"

#include "sources/StableHash.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <optional>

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

// The stretch of low confidence a block holds, if it holds one: [startMs, endMs) at `level`.
struct Stretch {
    qint64 startMs = 0;
    qint64 endMs = 0;
    int level = SimulatedHistory::kFullConfidence;
};

constexpr qint64 kBlockMs = SimulatedHistory::kConfidenceBlockSec * kMsPerSecond;

std::optional<Stretch> StretchIn(std::uint64_t seed, qint64 block)
{
    if (StableHash::Draw(seed ^ kSaltChance, block) >= SimulatedHistory::kStretchChancePerBlock)
        return std::nullopt;
    const auto lengthMs = static_cast<qint64>(
        (SimulatedHistory::kMinStretchSec
         + StableHash::Draw(seed ^ kSaltLength, block) * (SimulatedHistory::kMaxStretchSec - SimulatedHistory::kMinStretchSec))
        * kMsPerSecond);
    // The stretch lies wholly inside its block, so one block decides a moment.
    const qint64 startMs = block * kBlockMs + static_cast<qint64>(StableHash::Draw(seed ^ kSaltStart, block)
                                                                  * static_cast<double>(kBlockMs - lengthMs));
    const int span = SimulatedHistory::kFullConfidence - SimulatedHistory::kLowestConfidence;
    const int level = SimulatedHistory::kLowestConfidence
                      + static_cast<int>(StableHash::Draw(seed ^ kSaltLevel, block) * span);
    return Stretch{startMs, startMs + lengthMs, level};
}

int ConfidenceAtMs(std::uint64_t seed, qint64 ms)
{
    const std::optional<Stretch> stretch = StretchIn(seed, FloorDiv(ms, kBlockMs));
    if (!stretch || ms < stretch->startMs || ms >= stretch->endMs)
        return SimulatedHistory::kFullConfidence;
    return stretch->level;
}

// The mean confidence of the readings once a second over the `seconds` that end at `endMs`, rounded
// down, counted stretch by stretch rather than reading by reading.
int MeanConfidenceMs(std::uint64_t seed, qint64 endMs, int seconds)
{
    const qint64 firstMs = endMs - (seconds - 1) * kMsPerSecond;
    qint64 shortfall = 0; // what the readings lack of full confidence, added up
    for (qint64 block = FloorDiv(firstMs, kBlockMs); block <= FloorDiv(endMs, kBlockMs); ++block) {
        const std::optional<Stretch> stretch = StretchIn(seed, block);
        if (!stretch)
            continue;
        // Readings firstMs + i s for i in [from, to) lie in the stretch.
        const qint64 from = std::max<qint64>(CeilDiv(stretch->startMs - firstMs, kMsPerSecond), 0);
        const qint64 to = std::min<qint64>(CeilDiv(stretch->endMs - firstMs, kMsPerSecond), seconds);
        if (to > from)
            shortfall += (to - from) * (SimulatedHistory::kFullConfidence - stretch->level);
    }
    return static_cast<int>((SimulatedHistory::kFullConfidence * static_cast<qint64>(seconds) - shortfall) / seconds);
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
    // An average over one second is the one reading at the stamp.
    const bool average = method == Method::Average && interval > 1;
    const std::uint64_t seed = StableHash::OfName(tagName);

    Samples out;
    const auto reserve = static_cast<std::size_t>(grid.count);
    out.timestamps.reserve(reserve);
    out.confidences.reserve(reserve);
    std::vector<Date> stamps;
    stamps.reserve(reserve);
    for (qint64 k = grid.first; k < grid.first + grid.count; ++k) {
        const qint64 stampMs = k * intervalMs;
        const int confidence = average ? MeanConfidenceMs(seed, stampMs, interval) : ConfidenceAtMs(seed, stampMs);
        if (confidence < minimumConfidence)
            continue;
        stamps.push_back(DateOfMs(stampMs));
        out.timestamps.push_back(stamps.back().Value());
        out.confidences.push_back(confidence);
    }
    if (average) {
        out.values = model_.IntervalMeans(tagName, parameter, stamps, interval);
    } else {
        out.values.reserve(stamps.size());
        for (Date stamp : stamps)
            out.values.push_back(model_.Value(tagName, parameter, stamp));
    }
    return out;
}

} // namespace quorvel
