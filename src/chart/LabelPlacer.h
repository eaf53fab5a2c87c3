#pragma once

#include "chart/ScaleMap.h"

#include <QRectF>
#include <QStringList>
#include <functional>
#include <vector>

namespace quorvel {

// One axis label: the tick value it names, where that tick lies along the axis (pixels), its lines of
// text, the box it takes and whether it survived thinning.
struct AxisLabel {
    double value = 0.0;
    double pos = 0.0;
    QStringList lines;
    QRectF rect;
    bool shown = true;
};

// Puts labels beside their ticks and drops labels where they would collide. Pure: text is measured
// through a callback, so tables of cases run without fonts or widgets.
class LabelPlacer {
public:
    using Measure = std::function<double(const QString&)>;
    // Least free space between two neighbouring labels, in pixels.
    static constexpr double kGap = 6.0;

    // Value labels beside a vertical axis: right-aligned ending at anchorX (left axis) or left-aligned
    // starting at anchorX (right axis), vertically centred on their tick.
    static void PlaceVertical(std::vector<AxisLabel>& labels, const ScaleMap& y, double anchorX, bool alignRight,
                              const Measure& width, double lineHeight);
    // Time labels under a horizontal axis, centred on their tick from top downwards, kept inside
    // [0, areaWidth] by shifting the edge ones in.
    static void PlaceHorizontal(std::vector<AxisLabel>& labels, const ScaleMap& x, double top, double areaWidth,
                                const Measure& width, double lineHeight);
    // Keeps every n-th label (starting with the first) for the smallest n at which no two kept labels
    // come closer than kGap; an even rhythm reads better than dropping whichever label happens to collide.
    static int Thin(std::vector<AxisLabel>& labels, bool horizontal);
};

} // namespace quorvel
