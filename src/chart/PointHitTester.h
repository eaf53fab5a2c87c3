#pragma once

#include "chart/ScaleMap.h"

#include <QPointF>
#include <QRect>
#include <optional>
#include <span>

namespace quorvel {

class ChartModel;

// Which drawn point lies under the pointer, for the point-label request. Pure: takes the model and the
// plot area as laid out (its rectangle and maps), so it is tested without a window.
class PointHitTester {
public:
    // The pointer must rest this close (pixels) to a drawn point to ask for its label.
    static constexpr double kRadius = 6.0;

    // The plot area as the chart last laid it out.
    struct View {
        QRect plot;
        ScaleMap time;
        ScaleMap left;
        ScaleMap right;
        // The time column as axis dates (ChartLayout::TimesOnAxis); empty: the points' own.
        std::span<const double> times = {};
    };

    struct Hit {
        int trace = 0;  // from 1
        int point = 0;  // from 1
        bool operator==(const Hit&) const = default;
    };

    // The nearest point within kRadius of `position` (widget pixels) that is drawn: on a value axis,
    // inside the plot's columns, neither NaN nor its trace's missing mark. nullopt when none is.
    static std::optional<Hit> Find(const ChartModel& model, const View& view, QPointF position);
};

} // namespace quorvel
