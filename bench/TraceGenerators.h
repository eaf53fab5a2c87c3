#pragma once

// The data sets the chart benchmarks draw, the same for every chart measured: four tags, the first in
// 0..250, the others in 0..100, values made before timing from a fixed seed.
//
//   Steep         what makes a line rasteriser work: swings of +-30 % of the range over about 40 points,
//                 and a zigzag of about +-5 % from each point to the next, so nearly every segment is steep
//                 and dense data fills solid bands.
//   ProcessLike   what a plant mostly shows: slow swings, a step, measurement noise of about 1 %, and on
//                 the last tag a missing value now and then (the chart's missing mark, or NaN for a chart
//                 that knows no mark).

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quorvel::bench {

enum class TraceShape { Steep = 0, ProcessLike = 1 };

constexpr int kTraceTags = 4;
constexpr double kDataMissing = -999999.0;
constexpr double kTagLow[kTraceTags] = {0.0, 0.0, 0.0, 0.0};
constexpr double kTagHigh[kTraceTags] = {250.0, 100.0, 100.0, 100.0};
// One point in this many of the last tag is missing in the process-like set.
constexpr int kMissingEvery = 997;
// Steep set: points per half swing, swing and zigzag as fractions of the range.
constexpr double kSteepHalfSwingPoints = 40.0;
constexpr double kSteepSwing = 0.30;
constexpr double kSteepZigzag = 0.05;
constexpr double kProcessNoise = 0.01;

// A small deterministic generator, so every run and every chart gets the same values.
class Lcg {
public:
    explicit Lcg(std::uint64_t seed) : state_(seed) {}
    // Uniform in [-0.5, 0.5).
    double Next()
    {
        state_ = state_ * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state_ >> 11) / static_cast<double>(1ull << 53) - 0.5;
    }

private:
    std::uint64_t state_;
};

// `count` values per tag, in engineering units. Missing values are kDataMissing.
struct TraceData {
    std::vector<std::vector<double>> values;  // per tag

    TraceData(TraceShape shape, std::size_t count)
    {
        Lcg random(12345);
        values.assign(kTraceTags, std::vector<double>(count));
        for (int tag = 0; tag < kTraceTags; ++tag) {
            const double low = kTagLow[tag];
            const double span = kTagHigh[tag] - low;
            std::vector<double>& out = values[static_cast<std::size_t>(tag)];
            for (std::size_t i = 0; i < count; ++i) {
                const double k = static_cast<double>(i);
                double fraction;
                if (shape == TraceShape::Steep) {
                    // A triangle wave (a half swing every kSteepHalfSwingPoints, phase per tag) and a
                    // zigzag of alternating sign and random size.
                    const double phase = k / kSteepHalfSwingPoints + 0.37 * tag;
                    const double triangle = 2.0 * std::fabs(phase / 2.0 - std::floor(phase / 2.0 + 0.5));
                    const double zig = (i % 2 == 0 ? 1.0 : -1.0) * kSteepZigzag * (0.5 + random.Next());
                    fraction = 0.5 + kSteepSwing * (2.0 * triangle - 1.0) + zig;
                } else {
                    const double x = 6.0 * k / static_cast<double>(count / 2 + 1);
                    const double swing = 0.25 * std::sin(x * (0.7 + 0.6 * tag) + tag);
                    const double step = (i % (count / 2 + 1)) > count / 4 ? 0.08 : 0.0;
                    fraction = 0.45 + swing + step + kProcessNoise * 2.0 * random.Next();
                }
                out[i] = low + span * fraction;
                if (shape == TraceShape::ProcessLike && tag == kTraceTags - 1 && i % kMissingEvery == kMissingEvery - 1)
                    out[i] = kDataMissing;
            }
        }
    }
};

inline const char* ShapeName(TraceShape shape) { return shape == TraceShape::Steep ? "steep" : "process-like"; }

} // namespace quorvel::bench
