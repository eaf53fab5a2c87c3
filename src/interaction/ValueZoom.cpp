#include "interaction/ValueZoom.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "interaction/StepRounding.h"

#include <algorithm>

namespace quorvel {

using namespace ChartDispid;

namespace {
constexpr int kLeftAxis = 1;
constexpr int kRightAxis = 2;
} // namespace

void ValueZoom::PutRange(ChartDispatch& chart, int axis, double minimum, double maximum)
{
    chart.Put(kSelectAxis, axis);
    chart.Put(kAxisRangeFixed, true);
    chart.Put(kAxisMinimum, minimum);
    chart.Put(kAxisMaximum, maximum);
    chart.Put(kGridStep, (maximum - minimum) * kStepFraction);
}

ValueZoom::Window ValueZoom::ZoomAxis(ChartDispatch& chart, int axis, int yTop, int yBottom, double lo, double hi)
{
    chart.Put(kSelectAxis, axis);
    chart.Put(kAxisRangeFixed, true);
    const double atBottom = chart.Call(kPositionToValue, {yBottom, axis}).toDouble();
    const double atTop = chart.Call(kPositionToValue, {yTop, axis}).toDouble();
    double minimum = StepRounding::Down(atBottom, lo, hi, kStepPercent);
    const double maximum = StepRounding::Up(atTop, lo, hi, kStepPercent);
    if (hi > lo && minimum >= maximum) {
        // A box within the top half-step rounds both edges to the top of the range; it keeps one step
        // of height rather than an axis of no height.
        minimum = std::max(lo, maximum - (hi - lo) * kStepPercent / kPercentHi);
    }
    chart.Put(kAxisMinimum, minimum);
    chart.Put(kAxisMaximum, maximum);
    chart.Put(kGridStep, (maximum - minimum) * kStepFraction);
    if (!(hi > lo))
        return Window{minimum, maximum, false};
    return Window{(minimum - lo) / (hi - lo), (maximum - lo) / (hi - lo), true};
}

void ValueZoom::Apply(ChartDispatch& chart, int yTop, int yBottom, double leftLo, double leftHi)
{
    left_ = ZoomAxis(chart, kLeftAxis, yTop, yBottom, leftLo, leftHi);
    right_ = ZoomAxis(chart, kRightAxis, yTop, yBottom, kPercentLo, kPercentHi);
    active_ = true;
}

void ValueZoom::PutWindow(ChartDispatch& chart, int axis, const Window& window, double lo, double hi)
{
    if (window.fractions && hi > lo)
        PutRange(chart, axis, lo + window.low * (hi - lo), lo + window.high * (hi - lo));
    else if (!window.fractions)
        PutRange(chart, axis, window.low, window.high);
    // Fractions of a range that has no span now: the full-scale axis the caller set stays.
}

void ValueZoom::Reapply(ChartDispatch& chart, double leftLo, double leftHi) const
{
    if (!active_)
        return;
    PutWindow(chart, kLeftAxis, left_, leftLo, leftHi);
    PutWindow(chart, kRightAxis, right_, kPercentLo, kPercentHi);
}

} // namespace quorvel
