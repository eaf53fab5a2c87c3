#include "sources/SampleIntervalRule.h"

#include "common/RoundHalfEven.h"
#include "sources/SampleTables.h"

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {

constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kSecondsPerHour = 3600;
// From two days up the grid falls on whole hours.
constexpr qint64 kWholeHourGridFromHours = 48;

// Real-time averaging periods for short windows, so a few minutes still show movement; longer windows
// average over the sample interval itself.
struct UpdateStep {
    qint64 upToMinutes;
    int periodSec;
};
constexpr UpdateStep kUpdateSteps[] = {{5, 1}, {20, 2}, {40, 5}, {60, 10}};

int ToInt(qint64 value)
{
    return static_cast<int>(std::clamp<qint64>(value, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()));
}

} // namespace

SampleIntervalResult SampleIntervalRule::Apply(int windowMinutes, int divisions)
{
    const qint64 w = windowMinutes;
    const qint64 d = std::max(divisions, 1);
    SampleIntervalResult result;
    qint64 length = w * kSecondsPerMinute;

    const qint64 perDivisionSamples =
        std::max<qint64>(RoundHalfEven(static_cast<double>(SampleTables::MaxPhdSamples()) / d), 1);

    qint64 span = std::max<qint64>(length / d, 1);
    length = span * d;

    if (w / 60 >= kWholeHourGridFromHours) {
        // Whole hours per division. When there are more divisions than hours the whole-hour span is
        // zero, which would ask for the finest interval over days; the span above is kept instead.
        const qint64 wholeHours = w / (d * 60) * kSecondsPerHour;
        if (wholeHours > 0)
            span = wholeHours;
    }

    const qint64 wanted = span / perDivisionSamples;
    int index = SampleTables::kCount - 1;
    for (int i = 0; i < SampleTables::kCount; ++i) {
        if (SampleTables::Interval(i) >= wanted) {
            index = i;
            break;
        }
    }
    const qint64 interval = SampleTables::Interval(index);
    result.intervalSec = ToInt(interval);
    result.method = SampleTables::Method(index);

    result.updatePeriodSec = result.intervalSec;
    for (const UpdateStep& step : kUpdateSteps) {
        if (w <= step.upToMinutes) {
            result.updatePeriodSec = step.periodSec;
            break;
        }
    }

    const qint64 perDivision = span / interval;
    qint64 count = 0;
    if (perDivision >= 1) {
        count = perDivision * d;
        length = interval * count;
    } else {
        count = RoundHalfEven(static_cast<double>(length) / interval);
    }
    result.sampleCount = ToInt(count);
    result.windowSec = ToInt(length);
    return result;
}

} // namespace quorvel
