#pragma once

namespace quorvel {

// Rounds a value outward to whole steps of a range, so a zoomed value axis starts and ends on tidy
// fractions of the tag's range (5 %, 10 %, ...) rather than at the pixel the mouse happened to leave.
class StepRounding {
public:
    static constexpr int kMinStepPercent = 1;
    static constexpr int kMaxStepPercent = 50;

    // The step at or below `value`, never below `lo`. With hi <= lo there is no range to step through
    // and the value comes back unchanged.
    static double Down(double value, double lo, double hi, int stepPercent);
    // The step above `value` (a value on a step goes one step up), never above `hi`.
    static double Up(double value, double lo, double hi, int stepPercent);

private:
    // The whole step count below the value's percentage of the range.
    static long long StepsBelow(double value, double lo, double hi, int stepPercent);
    static int ClampStep(int stepPercent);
};

} // namespace quorvel
