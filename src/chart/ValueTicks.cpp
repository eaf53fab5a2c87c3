#include "chart/ValueTicks.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {
constexpr double kEdgeTolerance = 1e-6;
} // namespace

std::vector<double> ValueTicks::Place(double minimum, double maximum, double step)
{
    std::vector<double> ticks;
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return ticks;
    if (maximum < minimum)
        std::swap(minimum, maximum);
    if (maximum == minimum) {
        ticks.push_back(minimum);
        return ticks;
    }
    const double span = maximum - minimum;
    step = std::fabs(step);
    if (!std::isfinite(step) || step <= 0.0)
        step = span / kDefaultDivisions;
    const double count = std::floor(span / step * (1.0 + kEdgeTolerance)) + 1.0;
    if (count > kMaxTicks)
        step *= std::ceil(count / kMaxTicks);
    for (int k = 0;; ++k) {
        const double v = minimum + k * step;
        if (v > maximum + step * kEdgeTolerance)
            break;
        ticks.push_back(std::min(v, maximum));
    }
    return ticks;
}

int ValueTicks::AutoDecimals(double step)
{
    step = std::fabs(step);
    if (!std::isfinite(step) || step <= 0.0)
        return 0;
    // The fewest decimals that show the step without rounding it away.
    for (int decimals = 0; decimals < kMaxDecimals; ++decimals) {
        const double scaled = step * std::pow(10.0, decimals);
        if (std::fabs(scaled - std::round(scaled)) < 1e-6 * std::max(1.0, scaled))
            return decimals;
    }
    return kMaxDecimals;
}

QString ValueTicks::Format(double value, int decimals, double step)
{
    if (decimals < 0)
        decimals = AutoDecimals(step);
    decimals = std::min(decimals, kMaxDecimals);
    QString text = QString::number(value, 'f', decimals);
    // A tick a rounding error below zero would otherwise read "-0".
    bool allZero = true;
    for (QChar c : text)
        if (c != u'-' && c != u'0' && c != u'.')
            allZero = false;
    if (allZero && text.startsWith(u'-'))
        text.remove(0, 1);
    return text;
}

} // namespace quorvel
