#pragma once

#include "chart/ChartGeometry.h"
#include "chart/LabelPlacer.h"
#include "chart/TraceDecimator.h"

#include <QColor>
#include <QFont>
#include <QPointF>
#include <QRect>
#include <cstdint>
#include <functional>
#include <vector>

class QPainter;

namespace quorvel {

// What one axis puts on the screen: tick positions along it (pixels), labels, and colours.
struct AxisScene {
    std::vector<double> ticks;
    std::vector<AxisLabel> labels;
    QColor colour;      // labels and tick marks
    bool gridShown = false;
    QColor gridColour;
    bool labelsShown = true;
};

// One trace ready to draw: its polylines and its pen.
struct TraceScene {
    const TracePolylines* lines = nullptr;
    QColor colour;
    double width = 1.0;
    int style = 0;
};

// A mark where a trace went beyond its value axis: a small triangle whose tip sits on the plot's edge
// at `tip`, pointing out of the plot (up when `above`).
struct RangeMarkScene {
    QPointF tip;
    bool above = true;
    QColor colour;
};

// Paints what it is given: no data rules, no state. Lines of one device pixel (frame, grid, ticks) sit
// on device-pixel centres so they stay crisp at any device pixel ratio; traces are antialiased.
//
// The plot rectangle's edges carry the frame: left and right are the columns where the time axis
// minimum and maximum fall, top and bottom the rows of the value axes' maximum and minimum.
class ChartPainter {
public:
    // A trace of line width 1 is drawn 1.5 pixels wide: a hairline disappears on a dark plot,
    // two pixels make close traces run together.
    static constexpr double kTracePenScale = 1.5;
    static constexpr int kTickLength = ChartGeometry::kTickLength;
    // Axis labels and ticks keep their axis's colour where it reads on the background at this WCAG
    // contrast, and are drawn darker or lighter in that hue where it does not (amber on a grey plot).
    static constexpr double kLabelContrast = 4.5;

    struct Frame {
        QRect widget;
        QRect plot;
        QColor back;
        QColor plotBack;
        QColor frame;
        int borderStyle = 0;
    };

    // The static layer: background, plot, value-axis grids, frame, value ticks and labels.
    static void PaintStatic(QPainter& painter, const Frame& frame, const AxisScene& left, const AxisScene& right,
                            const QFont& font, double dpr);
    // The time axis: vertical grid lines inside the plot, tick marks and labels under it.
    static void PaintTimeAxis(QPainter& painter, const QRect& plot, const AxisScene& time, const QFont& font,
                              double dpr, const QColor& back = QColor());
    // The time axis's vertical grid lines alone (PaintTimeAxis draws them too).
    static void PaintTimeGrid(QPainter& painter, const QRect& plot, const AxisScene& time, double dpr);
    // The same lines written straight into 32-bit pixels (`bits`, `stride`, the widget's device origin
    // at `origin`) in the target's device rows first..last, as the painter draws them; for an opaque
    // grid colour only: false, and nothing written, otherwise.
    static bool LayTimeGrid(std::uint8_t* bits, std::ptrdiff_t stride, QPoint origin, int first, int last,
                            const QRect& plot, const AxisScene& time, double dpr);
    // What lies under the traces, laid by the caller: called with device rows first..last of the target
    // before any trace is drawn in them, together covering the rows the traces may draw in (once, with
    // the widest range, unless the traces are drawn band by band).
    using Under = std::function<void(int first, int last)>;
    static void PaintTraces(QPainter& painter, const QRect& plot, const std::vector<TraceScene>& traces, double dpr,
                            const Under& under = {});
    static constexpr double kRangeMarkHalfWidth = 5.0;
    static constexpr double kRangeMarkHeight = 8.0;
    static void PaintRangeMarks(QPainter& painter, const std::vector<RangeMarkScene>& marks);

    // The logical coordinate of the centre of the device pixel holding `logical`.
    static double Crisp(double logical, double dpr);
};

} // namespace quorvel
