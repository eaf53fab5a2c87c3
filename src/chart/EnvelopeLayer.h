#pragma once

#include "chart/EnvelopeBands.h"

#include <QImage>
#include <QRect>
#include <vector>

class QPainter;

namespace quorvel {

class ChartModel;
class ChartPalette;

// The traces' envelopes, drawn faintly behind the traces: the normal band as a light wash of the trace's
// colour, each alarm limit as a thin dashed line in it. A trace whose value is outside is drawn wider.
//
// The envelopes change with the value axes, not with the time, so they are drawn once onto a copy of the
// chart's static layer (Backdrop), which the frame then blits in its place: a frame with envelopes costs
// what one without does, and a new backdrop is drawn only when the static layer, the limits, the axes or
// the traces' colours change. With no envelope set, a frame does nothing here beyond one test of Empty().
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

    // `base` (the static layer) with the envelopes painted on it, kept until something it shows changes.
    const QImage& Backdrop(const QImage& base, const QRect& plot, const ChartModel& model, const ChartPalette& palette,
                           const ScaleMap& left, const ScaleMap& right, double dpr);

private:
    // What a backdrop was drawn from; a frame whose inputs differ draws a new one.
    struct Inputs {
        qint64 base = 0;
        unsigned limits = 0;
        QRect plot;
        double dpr = 0.0;
        std::vector<double> maps;     // both value axes: V1, V2, P1, P2
        std::vector<int> traces;      // per trace: axis and colour
        bool operator==(const Inputs&) const = default;
    };

    std::vector<TraceEnvelope> envelopes_;
    int count_ = 0;
    // Counts changes of the limits (not of the highlight, which only widens a trace).
    unsigned limitsChanged_ = 0;
    QImage backdrop_;
    Inputs drawnFrom_;
};

} // namespace quorvel
