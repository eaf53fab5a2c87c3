#pragma once

#include "chart/LabelPlacer.h"
#include "chart/ScaleMap.h"

#include <QRect>
#include <QString>
#include <vector>

namespace quorvel {

class ZoneTimeMap;
struct TimeAxisOptions;

// The marks that help read the time axis, laid out in pixels: where a new day starts, where summer time
// changes, the time at the right edge and the zone's name.
struct TimeMarksScene {
    std::vector<double> dayLines;
    std::vector<AxisLabel> dayLabels;     // the new day's date beside its line, at the top of the plot
    std::vector<double> changeLines;
    std::vector<AxisLabel> changeLabels;  // "CEST → CET" beside the change, under the day labels
    AxisLabel edge{0.0, 0.0, {}, {}, false};  // under the right edge; not shown when off
    AxisLabel zone{0.0, 0.0, {}, {}, false};  // inside the plot's bottom left corner; not shown when off
    bool Empty() const
    {
        return dayLines.empty() && changeLines.empty() && !edge.shown && !zone.shown;
    }
};

// Works out TimeMarksScene from the time ticks and the options. Pure: text is measured through a callback.
class TimeAxisMarks {
public:
    // Room between a mark's line and its text, and inside the zone's plate.
    static constexpr double kTextGap = 3.0;

    struct Input {
        const TimeAxisOptions* options = nullptr;
        const ZoneTimeMap* zone = nullptr;
        ScaleMap x;                        // axis dates to pixels
        const std::vector<double>* ticks = nullptr;  // axis dates
        QString format;                    // the axis's label format
        QRect plot;
        double labelTop = 0.0;             // where the time labels start under the plot
        double areaWidth = 0.0;
        double lineHeight = 0.0;
        LabelPlacer::Measure width;
    };

    // Also hides the time labels that the edge label would overlap.
    static TimeMarksScene Build(const Input& input, std::vector<AxisLabel>& timeLabels);
    // The indexes of the ticks (local dates, ascending) that are the first of a day: each whose date
    // differs from the tick before, and the first when a day starts between `localMinimum` and it.
    static std::vector<std::size_t> DayStarts(const std::vector<double>& localTicks, double localMinimum);
};

} // namespace quorvel
