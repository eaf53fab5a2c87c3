/*
 * Paints a chart from prepared scenes in three passes. PaintStatic draws backgrounds, horizontal
 * grid, frame, border and value axes; PaintTimeAxis draws vertical grid lines, time ticks and
 * labels; PaintTraces draws the data lines. Hairlines are drawn one device pixel wide at pixel
 * centres found by Crisp, with antialiasing off, so they stay sharp at any device pixel ratio.
 * Traces are drawn antialiased and clipped to the plot. Each pass leaves the painter's state as it
 * found it.
 */
#include "display/ChartPainter.h"

#include <QPainter>
#include <QPen>
#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

QPen HairPen(const QColor& colour)
{
    // A cosmetic pen keeps its one-pixel width in device pixels, whatever the painter's transform.
    QPen pen(colour);
    pen.setCosmetic(true);
    pen.setWidth(1);
    return pen;
}

// The device column (or row) of a logical coordinate, the unit in which "same line" is decided.
long DevicePixel(double logical, double dpr) { return std::lround(std::floor(logical * dpr + 1e-9)); }

void DrawLabel(QPainter& painter, const AxisLabel& label, int alignment)
{
    // TextDontClip lets a label draw past its rect instead of being cut off at its edge.
    painter.drawText(label.rect, alignment | Qt::TextDontClip, label.lines.join(u'\n'));
}

void PaintValueAxis(QPainter& painter, const QRect& plot, const AxisScene& axis, bool leftSide, double dpr)
{
    if (!axis.labelsShown)
        return;
    painter.setPen(HairPen(axis.colour));
    // Ticks start one device pixel outside the frame line, so they never overdraw the frame.
    const double edge = leftSide ? ChartPainter::Crisp(plot.left(), dpr) - 1.0 / dpr
                                 : ChartPainter::Crisp(plot.right(), dpr) + 1.0 / dpr;
    const double out = leftSide ? -ChartPainter::kTickLength : ChartPainter::kTickLength;
    for (double y : axis.ticks) {
        const double cy = ChartPainter::Crisp(y, dpr);
        // The end is placed one device pixel short of kTickLength from the start.
        painter.drawLine(QPointF(edge, cy), QPointF(edge + out + (leftSide ? 1.0 / dpr : -1.0 / dpr), cy));
    }
    const int alignment = (leftSide ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter;
    for (const AxisLabel& label : axis.labels)
        if (label.shown)
            DrawLabel(painter, label, alignment);
}

void PaintHorizontalGrid(QPainter& painter, const QRect& plot, const AxisScene& axis, double dpr)
{
    if (!axis.gridShown)
        return;
    painter.setPen(HairPen(axis.gridColour));
    // Compared as whole device rows, so a tick that lands on a frame row is dropped even when its
    // logical y differs slightly.
    const long top = DevicePixel(plot.top(), dpr);
    const long bottom = DevicePixel(plot.bottom(), dpr);
    const double x1 = ChartPainter::Crisp(plot.left(), dpr);
    const double x2 = ChartPainter::Crisp(plot.right(), dpr);
    for (double y : axis.ticks) {
        const long row = DevicePixel(y, dpr);
        // The frame already marks the edges.
        if (row <= top || row >= bottom)
            continue;
        const double cy = ChartPainter::Crisp(y, dpr);
        painter.drawLine(QPointF(x1, cy), QPointF(x2, cy));
    }
}

Qt::PenStyle StyleOf(int style)
{
    // Codes 1 to 4 are dash patterns and 5 is no pen; 0 and any other value draw solid.
    switch (style) {
    case 1:
        return Qt::DashLine;
    case 2:
        return Qt::DotLine;
    case 3:
        return Qt::DashDotLine;
    case 4:
        return Qt::DashDotDotLine;
    case 5:
        return Qt::NoPen;
    default:
        return Qt::SolidLine;
    }
}

} // namespace

// The centre of the device pixel holding a logical coordinate, given back in logical units. At dpr
// 2, both 10 and 10.3 fall in pixel 20 and give 20.5 / 2 = 10.25. The 1e-9 keeps a product such as
// 2.9999999999 from landing a pixel short.
double ChartPainter::Crisp(double logical, double dpr) { return (std::floor(logical * dpr + 1e-9) + 0.5) / dpr; }

void ChartPainter::PaintStatic(QPainter& painter, const Frame& frame, const AxisScene& left, const AxisScene& right,
                               const QFont& font, double dpr)
{
    painter.save();
    // With antialiasing off, a hairline at a pixel centre fills exactly one device pixel instead
    // of being smeared over two.
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(frame.widget, frame.back);
    // QRect's right() and bottom() are inclusive, so one device pixel is added to fill the plot's
    // last column and row.
    painter.fillRect(QRectF(frame.plot.left(), frame.plot.top(), frame.plot.right() - frame.plot.left() + 1.0 / dpr,
                            frame.plot.bottom() - frame.plot.top() + 1.0 / dpr),
                     frame.plotBack);

    PaintHorizontalGrid(painter, frame.plot, left, dpr);
    PaintHorizontalGrid(painter, frame.plot, right, dpr);

    painter.setPen(HairPen(frame.frame));
    painter.drawRect(QRectF(QPointF(Crisp(frame.plot.left(), dpr), Crisp(frame.plot.top(), dpr)),
                            QPointF(Crisp(frame.plot.right(), dpr), Crisp(frame.plot.bottom(), dpr))));
    // A non-zero border style adds a rectangle round the widget's outermost device pixels.
    if (frame.borderStyle != 0)
        painter.drawRect(QRectF(QPointF(Crisp(0, dpr), Crisp(0, dpr)),
                                QPointF(Crisp(frame.widget.width() - 1.0 / dpr, dpr),
                                        Crisp(frame.widget.height() - 1.0 / dpr, dpr))));

    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PaintValueAxis(painter, frame.plot, left, true, dpr);
    PaintValueAxis(painter, frame.plot, right, false, dpr);
    painter.restore();
}

void ChartPainter::PaintTimeAxis(QPainter& painter, const QRect& plot, const AxisScene& time, const QFont& font,
                                 double dpr)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const long leftColumn = DevicePixel(plot.left(), dpr);
    const long rightColumn = DevicePixel(plot.right(), dpr);
    if (time.gridShown) {
        painter.setPen(HairPen(time.gridColour));
        // Vertical grid lines stop one device pixel inside the frame's top and bottom lines.
        const double y1 = Crisp(plot.top(), dpr) + 1.0 / dpr;
        const double y2 = Crisp(plot.bottom(), dpr) - 1.0 / dpr;
        for (double x : time.ticks) {
            const long column = DevicePixel(x, dpr);
            // Strict comparisons drop grid lines on the frame's columns. The tick marks below use
            // inclusive ones, so a tick on the plot's edge column is still drawn.
            if (column <= leftColumn || column >= rightColumn)
                continue;
            const double cx = Crisp(x, dpr);
            painter.drawLine(QPointF(cx, y1), QPointF(cx, y2));
        }
    }
    if (time.labelsShown) {
        painter.setPen(HairPen(time.colour));
        const double y1 = Crisp(plot.bottom(), dpr) + 1.0 / dpr;
        const double y2 = y1 + kTickLength - 1.0 / dpr;
        for (double x : time.ticks) {
            const long column = DevicePixel(x, dpr);
            if (column < leftColumn || column > rightColumn)
                continue;
            const double cx = Crisp(x, dpr);
            painter.drawLine(QPointF(cx, y1), QPointF(cx, y2));
        }
        painter.setFont(font);
        for (const AxisLabel& label : time.labels)
            if (label.shown)
                DrawLabel(painter, label, Qt::AlignHCenter | Qt::AlignTop);
    }
    painter.restore();
}

void ChartPainter::PaintTraces(QPainter& painter, const QRect& plot, const std::vector<TraceScene>& traces, double dpr)
{
    painter.save();
    // Columns left..right and rows top..bottom, frame included: a value at the axis limit still shows.
    painter.setClipRect(QRectF(plot.left(), plot.top(), plot.right() - plot.left() + 1.0 / dpr,
                               plot.bottom() - plot.top() + 1.0 / dpr));
    painter.setRenderHint(QPainter::Antialiasing, true);
    for (const TraceScene& trace : traces) {
        // A trace with no points, or with style 5 (no pen), is skipped.
        if (!trace.lines || trace.lines->points.empty() || StyleOf(trace.style) == Qt::NoPen)
            continue;
        QPen pen(trace.colour);
        // A width of zero or less gives a one-device-pixel hairline; otherwise the width is scaled
        // by kTracePenScale into the pen's logical width.
        if (trace.width <= 0.0) {
            pen.setCosmetic(true);
            pen.setWidth(1);
        } else {
            pen.setWidthF(trace.width * kTracePenScale);
        }
        pen.setStyle(StyleOf(trace.style));
        pen.setCapStyle(Qt::RoundCap);
        pen.setJoinStyle(Qt::RoundJoin);
        painter.setPen(pen);
        const QPointF* points = trace.lines->points.data();
        // The points are one flat array cut into runs, and each run's length advances the pointer,
        // so the run lengths must add up to no more than the number of points. A one-point run has
        // no segment to draw, so it is drawn as a point.
        for (int length : trace.lines->runs) {
            if (length == 1)
                painter.drawPoint(*points);
            else
                painter.drawPolyline(points, length);
            points += length;
        }
    }
    painter.restore();
}

} // namespace quorvel
