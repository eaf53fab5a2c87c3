#pragma once

#include "common/Date.h"
#include "sources/ProcessSignalModel.h"

#include <QString>
#include <QtGlobal>
#include <vector>

namespace quorvel {

// The history the simulated historian hands out for one tag: samples of ProcessSignalModel on a grid of
// whole multiples of the sample interval (counted from the epoch of the automation dates), so the same
// tag gives the same sample at the same time whichever window or zoom asks for it.
//
// SNAPSHOT is the model's value at the sample time. AVERAGE is the mean of the model's readings once a
// second over the interval that ends at the sample time, (t - interval, t], as a historian averages the
// raw values it stored; the model works the mean out piece by piece in closed form rather than by taking
// every reading. The interval ends at the stamp so that the newest average, at or before the present,
// is complete.
//
// Confidence is 100 except in short stretches, as when a transmitter or its link misbehaves: each tag
// has, in each block of kConfidenceBlockSec, a chance of one stretch of a few minutes at a level of
// 60-99, drawn from the tag name and the block, so it too is the same whichever window asks. An average
// takes the mean confidence of the readings it averaged, rounded down, so an interval holding a reading
// of a stretch falls below 100 as well.
class SimulatedHistory {
public:
    enum class Method { Snapshot, Average };

    struct Samples {
        std::vector<double> values;
        std::vector<double> timestamps; // automation dates
        std::vector<int> confidences;
    };

    // Sample times k * interval for k in [first, first + count): those inside [start, end].
    struct Grid {
        qint64 first = 0;
        qint64 count = 0;
    };

    static constexpr int kConfidenceBlockSec = 2 * 3600;
    // About three stretches a day of two to eight minutes each: rare enough to look like faults.
    static constexpr double kStretchChancePerBlock = 0.25;
    static constexpr int kMinStretchSec = 2 * 60;
    static constexpr int kMaxStretchSec = 8 * 60;
    static constexpr int kLowestConfidence = 60;
    static constexpr int kFullConfidence = 100;

    // The sample times within [start, end] for `intervalSec` (at least 1). An end before the start
    // gives no samples.
    static Grid GridOf(Date start, Date end, int intervalSec);
    // The confidence of the tag's readings at that moment.
    static int ConfidenceAt(const QString& tagName, Date at);

    // The samples of `grid`; those with a confidence below `minimumConfidence` are left out.
    Samples Generate(const QString& tagName, const QString& parameter, Grid grid, int intervalSec, Method method,
                     int minimumConfidence) const;

private:
    ProcessSignalModel model_;
};

} // namespace quorvel
