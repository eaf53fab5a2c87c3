#pragma once

#include "chart/ChartPainter.h"
#include "chart/ScaleMap.h"
#include "chart/TimeAxisMarks.h"
#include "chart/TimeLabelMemo.h"
#include "chart/ZoneTimeMap.h"

#include <QFont>
#include <QRect>
#include <QSize>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

class QFontMetricsF;
class QPaintDevice;

namespace quorvel {

class ChartModel;
class ChartPalette;
class ChartPoints;

// Where everything of the chart goes: the label font, the value axes' ticks and labels (with the answers
// to their label requests), the plot rectangle they leave, and the time axis's ticks and labels. Works
// out only what a change made stale, so the once-a-second update neither measures value labels nor asks
// for them again.
//
// The value axes and the plot rectangle are one layout; the time labels a second, cheaper one on top of
// it, redone when the time range moves. Each full layout bumps Generation(), so caches built from it
// know when they are stale.
class ChartLayout {
public:
    // Asked for every numeric value-axis label as it is laid out (code, tick value, axis); an answer
    // replaces the label's text.
    using LabelRequest = std::function<std::optional<QString>(int code, double value, int axis)>;
    static constexpr int kValueLabelCode = 1;

    ChartLayout(const ChartModel& model, const ChartPalette& palette, LabelRequest request);
    ~ChartLayout();

    // What a model change (ChartModel::Change) makes stale.
    void Invalidate(unsigned change);
    // Lays the value axes and the plot out for this size if stale; `device` measures the text.
    void Ensure(QSize size, const QPaintDevice* device);
    // The time axis's ticks and labels, on the layout as it stands (Ensure first).
    void EnsureTime();

    const QRect& Plot() const { return plot_; }
    const QFont& Font() const { return font_; }
    const AxisScene& Left() const { return left_; }
    const AxisScene& Right() const { return right_; }
    const AxisScene& Time() const { return time_; }
    // The time axis's reading aids (TimeAxisOptions), laid out with its labels.
    const TimeMarksScene& TimeMarks() const { return timeMarks_; }
    std::size_t Generation() const { return generation_; }

    // The maps of the axes' ranges (AutoRange) onto the plot rectangle. The time map maps axis dates:
    // local dates as they are, unless the options place them by absolute time (Zone()).
    ScaleMap TimeMap() const;
    // Local dates to axis dates and back for the time range as it stands; the identity unless the options
    // place dates by absolute time and a change of summer time is near.
    const ZoneTimeMap& Zone() const;
    // The time column of the points as axis dates: the column itself while Zone() is the identity.
    std::span<const double> TimesOnAxis(const ChartPoints& points) const;
    // Axis 1 (left) or 2 (right).
    ScaleMap ValueMap(int axis) const;

private:
    double BuildValueAxis(int axis, AxisScene& scene);

    const ChartModel& model_;
    const ChartPalette& palette_;
    LabelRequest request_;
    bool valid_ = false;
    bool timeValid_ = false;
    // A label request is answered by a slot that may ask for the plot edges: it gets the layout as it
    // was instead of a layout within a layout.
    bool inLayout_ = false;
    std::size_t generation_ = 0;
    QSize size_;
    QRect plot_;
    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_;
    TimeLabelMemo timeLabels_;
    AxisScene left_;
    AxisScene right_;
    AxisScene time_;
    TimeMarksScene timeMarks_;

    struct ZoneKey {
        double minimum = 0.0;
        double maximum = 0.0;
        bool absolute = false;
        QTimeZone zone;
        bool operator==(const ZoneKey&) const = default;
    };
    mutable std::optional<ZoneKey> zoneKey_;
    mutable ZoneTimeMap zone_;
    mutable std::vector<double> axisTimes_;
    mutable std::optional<std::pair<std::size_t, ZoneKey>> axisTimesKey_;
};

} // namespace quorvel
