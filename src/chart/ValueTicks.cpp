#include "chart/ValueTicks.h"

#include "chart/TickPlacer.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

std::vector<double> ValueTicks::Place(double minimum, double maximum, double step)
{
    if (!std::isfinite(minimum) || !std::isfinite(maximum))
        return {};
    // A value axis put upside down is drawn the right way up, by the size of its step.
    if (maximum < minimum)
        std::swap(minimum, maximum);
    if (maximum == minimum)
        return {minimum};
    return TickPlacer::Place(minimum, maximum, std::fabs(step));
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
