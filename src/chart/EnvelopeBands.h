#pragma once

#include "chart/ScaleMap.h"

#include <QRect>
#include <limits>
#include <optional>

namespace quorvel {

// A trace's envelope in the units of the axis it is drawn on: the normal operating band and the alarm
// limits, each limit optional (NaN), and whether the trace is to stand out because its value is outside.
struct TraceEnvelope {
    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
    double normalLow = kNone;
    double normalHigh = kNone;
    double alarmLow = kNone;
    double alarmHigh = kNone;
    bool highlighted = false;

    // True when there is something to draw or a trace to widen.
    bool Any() const;
    // Equal limit by limit, an absent limit equal to an absent one.
    bool Same(const TraceEnvelope& other) const;
};

// Where an envelope falls on the plot, in widget pixels: the band's rows, clipped to the plot, and the
// row of each alarm limit that lies on it. Pure mapping, so it is tested without a window.
struct EnvelopeRows {
    // A band with only one limit reaches to the plot's edge on the other side; a band wholly off the plot
    // is not shown.
    std::optional<double> bandTop;
    std::optional<double> bandBottom;
    std::optional<double> alarmHighRow;
    std::optional<double> alarmLowRow;

    bool BandShown() const { return bandTop.has_value(); }
};

class EnvelopeBands {
public:
    // `map` is the trace's value axis (value -> row); `plot` the plot area whose top and bottom rows are
    // the axis's maximum and minimum.
    static EnvelopeRows Place(const TraceEnvelope& envelope, const ScaleMap& map, const QRect& plot);
};

} // namespace quorvel
