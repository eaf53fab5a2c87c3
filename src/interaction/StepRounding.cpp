#include "interaction/StepRounding.h"

#include "common/RoundHalfEven.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {
constexpr double kPercent = 100.0;
} // namespace

int StepRounding::ClampStep(int stepPercent) { return std::clamp(stepPercent, kMinStepPercent, kMaxStepPercent); }

long long StepRounding::StepsBelow(double value, double lo, double hi, int stepPercent)
{
    // A value outside the range (a release below the plot, a NaN from an empty layout) counts as the
    // nearer end: the rounded limits then stay inside the range and the right way round.
    double percent = (value - lo) * kPercent / (hi - lo);
    percent = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, kPercent);
    // Integer division of the rounded percentage: whole steps below it.
    return RoundHalfEven(percent) / ClampStep(stepPercent);
}

double StepRounding::Down(double value, double lo, double hi, int stepPercent)
{
    if (!(hi > lo))
        return value;
    const long long k = StepsBelow(value, lo, hi, stepPercent);
    const double rounded = static_cast<double>(k * ClampStep(stepPercent)) / kPercent * (hi - lo) + lo;
    return std::max(rounded, lo);
}

double StepRounding::Up(double value, double lo, double hi, int stepPercent)
{
    if (!(hi > lo))
        return value;
    const long long k = StepsBelow(value, lo, hi, stepPercent);
    const double rounded = static_cast<double>((k + 1) * ClampStep(stepPercent)) / kPercent * (hi - lo) + lo;
    return std::min(rounded, hi);
}

} // namespace quorvel
