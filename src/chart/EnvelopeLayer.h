#pragma once

#include "chart/EnvelopeBands.h"

#include <QRect>
#include <vector>

class QPainter;

namespace quorvel {

class ChartModel;
class ChartPalette;

// The traces' envelopes, drawn faintly behind the traces: the normal band as a light wash of the trace's
// colour, each alarm limit as a thin dashed line in it. A trace whose value is outside is drawn wider.
// With no envelope set, a frame does nothing here beyond one test of Empty().
class EnvelopeLayer {
public:
    // Light enough that traces and grid read through the wash on a black or a grey plot.
    static constexpr int kBandAlpha = 56;
    // Dashed and thin, so a limit line never passes for a trace.
    static constexpr int kAlarmAlpha = 210;
    // Twice the width: seen at a glance beside the other traces, without hiding them.
    static constexpr double kHighlightScale = 2.0;

    // True when the trace's envelope changed; an envelope with nothing in it removes the trace's.
    bool Set(int trace, const TraceEnvelope& envelope);
    const TraceEnvelope& At(int trace) const;
    bool Empty() const { return count_ == 0; }
    // The factor for the trace's line width: kHighlightScale while it is highlighted, else 1.
    double WidthScale(int trace) const
    {
        return count_ != 0 && At(trace).highlighted ? kHighlightScale : 1.0;
    }

    // Paints every drawn trace's envelope in its axis's scale.
    void Paint(QPainter& painter, const QRect& plot, const ChartModel& model, const ChartPalette& palette,
               const ScaleMap& left, const ScaleMap& right, double dpr) const;

private:
    std::vector<TraceEnvelope> envelopes_;
    int count_ = 0;
};

} // namespace quorvel
