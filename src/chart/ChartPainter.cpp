#include "chart/ChartPainter.h"

#include "chart/TraceBands.h"
#include "chart/ColourScience.h"
#include "chart/RasterImage.h"
#include "chart/TraceRasterizer.h"

#include <QImage>
#include <QPaintEngine>
#include <QPainter>
#include <QRegion>
#include <QPen>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace quorvel {

namespace {

QPen HairPen(const QColor& colour)
{
    QPen pen(colour);
    pen.setCosmetic(true);
    pen.setWidth(1);
    return pen;
}

// The device column (or row) of a logical coordinate, the unit in which "same line" is decided.
long DevicePixel(double logical, double dpr) { return std::lround(std::floor(logical * dpr + 1e-9)); }

void DrawLabel(QPainter& painter, const AxisLabel& label, int alignment)
{
    painter.drawText(label.rect, alignment | Qt::TextDontClip, label.lines.join(u'\n'));
}

void PaintValueAxis(QPainter& painter, const QRect& plot, const AxisScene& axis, const QColor& back, bool leftSide,
                    double dpr)
{
    if (!axis.labelsShown)
        return;
    painter.setPen(HairPen(ColourScience::Legible(axis.colour, back, ChartPainter::kLabelContrast)));
    const double edge = leftSide ? ChartPainter::Crisp(plot.left(), dpr) - 1.0 / dpr
                                 : ChartPainter::Crisp(plot.right(), dpr) + 1.0 / dpr;
    const double out = leftSide ? -ChartPainter::kTickLength : ChartPainter::kTickLength;
    for (double y : axis.ticks) {
        const double cy = ChartPainter::Crisp(y, dpr);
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

// A trace's marks: segments between points, and spans over device columns where points are denser
// than the pixels (a decimated column keeps its first, lowest, highest and last point).
struct TraceMarks {
    struct Span {
        double x;       // widget pixels; the span fills the device column holding x
        double top;
        double bottom;
    };
    std::vector<QLineF> segments;
    std::vector<Span> spans;
    void Clear()
    {
        segments.clear();
        spans.clear();
    }
};

// Splits a polyline into marks. A column with more than one point becomes a span over its extent; where
// such a column follows right after the one before, the span also reaches the previous column's last
// point, which joins the two without a segment of its own. That covers the pixels the zigzag through
// the points would, with each pixel drawn about once.
void AppendMarks(const QPointF* points, int length, double dpr, TraceMarks& marks)
{
    if (length == 1) {
        marks.segments.emplace_back(points[0], points[0]);  // a lone point: a dot
        return;
    }
    // The column of a point inside the plot (positive x): truncation, no library floor.
    auto columnOf = [dpr](const QPointF& p) { return static_cast<long>(p.x() * dpr); };
    int i = 0;
    bool havePrevious = false;
    long previousColumn = 0;
    QPointF previous;
    while (i < length) {
        const long column = columnOf(points[i]);
        int j = i + 1;
        double low = points[i].y();
        double high = low;
        while (j < length && columnOf(points[j]) == column) {
            low = std::min(low, points[j].y());
            high = std::max(high, points[j].y());
            ++j;
        }
        const bool dense = j - i > 1;
        if (havePrevious && dense && column - previousColumn == 1) {
            low = std::min(low, previous.y());
            high = std::max(high, previous.y());
        } else if (havePrevious) {
            marks.segments.emplace_back(previous, points[i]);
        }
        if (dense)
            marks.spans.push_back(TraceMarks::Span{points[i].x(), low, high});
        previous = points[j - 1];
        previousColumn = column;
        havePrevious = true;
        i = j;
    }
}

// The pixels under the painter, when they can be written directly: the raster engine painting a
// 32-bit premultiplied (or opaque) image through a plain scale and offset, clipped to one rectangle.
// Then traces skip the painter's stroker. Anything else (a printer, a picture, a rotated painter, a
// ragged exposed region) goes through the painter.
struct DirectTarget {
    std::uint8_t* bits = nullptr;
    std::ptrdiff_t stride = 0;
    QRect clip;
    QTransform toDevice;
};

std::optional<DirectTarget> Direct(QPainter& painter, const QRectF& logicalClip)
{
    QImage* image = RasterImage::Of(painter);
    if (!image)
        return std::nullopt;
    QPaintEngine* engine = painter.paintEngine();
    const QTransform toDevice = painter.deviceTransform();
    if (toDevice.type() > QTransform::TxScale)
        return std::nullopt;
    QRect clip = toDevice.mapRect(logicalClip).toAlignedRect().intersected(image->rect());
    const QRegion system = engine->systemClip();
    if (!system.isEmpty()) {
        if (system.rectCount() != 1)
            return std::nullopt;
        clip = clip.intersected(system.boundingRect());
    }
    DirectTarget target;
    // The engine already holds the image detached for painting: writing through constBits() changes
    // the very pixels it paints, without a second detach.
    target.bits = const_cast<std::uint8_t*>(image->constBits());
    target.stride = image->bytesPerLine();
    target.clip = clip;
    target.toDevice = toDevice;
    return target;
}

} // namespace

double ChartPainter::Crisp(double logical, double dpr) { return (std::floor(logical * dpr + 1e-9) + 0.5) / dpr; }

void ChartPainter::PaintStatic(QPainter& painter, const Frame& frame, const AxisScene& left, const AxisScene& right,
                               const QFont& font, double dpr)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.fillRect(frame.widget, frame.back);
    painter.fillRect(QRectF(frame.plot.left(), frame.plot.top(), frame.plot.right() - frame.plot.left() + 1.0 / dpr,
                            frame.plot.bottom() - frame.plot.top() + 1.0 / dpr),
                     frame.plotBack);

    PaintHorizontalGrid(painter, frame.plot, left, dpr);
    PaintHorizontalGrid(painter, frame.plot, right, dpr);

    painter.setPen(HairPen(frame.frame));
    painter.drawRect(QRectF(QPointF(Crisp(frame.plot.left(), dpr), Crisp(frame.plot.top(), dpr)),
                            QPointF(Crisp(frame.plot.right(), dpr), Crisp(frame.plot.bottom(), dpr))));
    if (frame.borderStyle != 0)
        painter.drawRect(QRectF(QPointF(Crisp(0, dpr), Crisp(0, dpr)),
                                QPointF(Crisp(frame.widget.width() - 1.0 / dpr, dpr),
                                        Crisp(frame.widget.height() - 1.0 / dpr, dpr))));

    painter.setFont(font);
    painter.setRenderHint(QPainter::TextAntialiasing, true);
    PaintValueAxis(painter, frame.plot, left, frame.back, true, dpr);
    PaintValueAxis(painter, frame.plot, right, frame.back, false, dpr);
    painter.restore();
}

void ChartPainter::PaintTimeGrid(QPainter& painter, const QRect& plot, const AxisScene& time, double dpr)
{
    if (!time.gridShown)
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const long leftColumn = DevicePixel(plot.left(), dpr);
    const long rightColumn = DevicePixel(plot.right(), dpr);
    painter.setPen(HairPen(time.gridColour));
    const double y1 = Crisp(plot.top(), dpr) + 1.0 / dpr;
    const double y2 = Crisp(plot.bottom(), dpr) - 1.0 / dpr;
    for (double x : time.ticks) {
        const long column = DevicePixel(x, dpr);
        if (column <= leftColumn || column >= rightColumn)
            continue;
        const double cx = Crisp(x, dpr);
        painter.drawLine(QPointF(cx, y1), QPointF(cx, y2));
    }
    painter.restore();
}

bool ChartPainter::LayTimeGrid(std::uint8_t* bits, std::ptrdiff_t stride, QPoint origin, int first, int last,
                               const QRect& plot, const AxisScene& time, double dpr)
{
    if (!time.gridShown)
        return true;
    if (time.gridColour.alpha() != 255)
        return false;
    // PaintTimeGrid's lines run from the device row under the plot's top edge to the one over its
    // bottom edge, each in its tick's device column between the side edges.
    const long leftColumn = DevicePixel(plot.left(), dpr);
    const long rightColumn = DevicePixel(plot.right(), dpr);
    const long top = std::max<long>(DevicePixel(plot.top(), dpr) + 1 + origin.y(), first);
    const long bottom = std::min<long>(DevicePixel(plot.bottom(), dpr) - 1 + origin.y(), last);
    const QRgb colour = time.gridColour.rgba();
    for (double x : time.ticks) {
        const long column = DevicePixel(x, dpr);
        if (column <= leftColumn || column >= rightColumn)
            continue;
        std::uint8_t* at = bits + top * stride + (column + origin.x()) * static_cast<long>(sizeof(QRgb));
        for (long y = top; y <= bottom; ++y, at += stride)
            *reinterpret_cast<QRgb*>(at) = colour;
    }
    return true;
}

void ChartPainter::PaintTimeAxis(QPainter& painter, const QRect& plot, const AxisScene& time, const QFont& font,
                                 double dpr, const QColor& back)
{
    PaintTimeGrid(painter, plot, time, dpr);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    const long leftColumn = DevicePixel(plot.left(), dpr);
    const long rightColumn = DevicePixel(plot.right(), dpr);
    if (time.labelsShown) {
        const QColor ink = back.isValid() ? ColourScience::Legible(time.colour, back, kLabelContrast) : time.colour;
        painter.setPen(HairPen(ink));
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

void ChartPainter::PaintTraces(QPainter& painter, const QRect& plot, const std::vector<TraceScene>& traces, double dpr,
                               const Under& under)
{
    painter.save();
    // Columns left..right and rows top..bottom, frame included: a value at the axis limit still shows.
    const QRectF clip(plot.left(), plot.top(), plot.right() - plot.left() + 1.0 / dpr, plot.bottom() - plot.top() + 1.0 / dpr);
    painter.setClipRect(clip);
    painter.setRenderHint(QPainter::Antialiasing, true);
    const std::optional<DirectTarget> direct = Direct(painter, clip);
    // Written straight into the pixels, solid traces are drawn band by band, each band laid with what
    // lies under the traces just before (TraceBands); a trace that needs the painter draws over
    // everything laid at once.
    const bool banded = direct && !direct->clip.isEmpty() && std::all_of(traces.begin(), traces.end(), [](const TraceScene& trace) {
        return StyleOf(trace.style) == Qt::SolidLine || StyleOf(trace.style) == Qt::NoPen;
    });
    if (under && !banded)
        under(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    TraceBands bands;
    if (banded) {
        // About a mark a point: a segment to each next point, or a column where points are dense.
        std::size_t points = 0;
        for (const TraceScene& trace : traces)
            points += trace.lines ? trace.lines->points.size() : 0;
        bands.Reserve(points);
    }
    TraceMarks marks;
    for (const TraceScene& trace : traces) {
        if (!trace.lines || trace.lines->points.empty() || StyleOf(trace.style) == Qt::NoPen)
            continue;
        const double width = trace.width <= 0.0 ? 1.0 / dpr : trace.width * kTracePenScale;
        const Qt::PenStyle style = StyleOf(trace.style);
        const QPointF* points = trace.lines->points.data();
        if (style != Qt::SolidLine) {
            // Dashes must run on across joints: the painter strokes whole polylines.
            QPen pen(trace.colour, width, style, Qt::FlatCap, Qt::RoundJoin);
            painter.setPen(pen);
            for (int length : trace.lines->runs) {
                if (length == 1)
                    painter.drawPoint(*points);
                else
                    painter.drawPolyline(points, length);
                points += length;
            }
            continue;
        }
        marks.Clear();
        for (int length : trace.lines->runs) {
            AppendMarks(points, length, dpr, marks);
            points += length;
        }
        if (banded) {
            bands.BeginTrace(qPremultiply(trace.colour.rgba()));
            const double deviceWidth = width * direct->toDevice.m11();
            for (const QLineF& segment : marks.segments)
                bands.AddLine(direct->toDevice.map(segment.p1()), direct->toDevice.map(segment.p2()), deviceWidth);
            for (const TraceMarks::Span& span : marks.spans) {
                const QPointF top = direct->toDevice.map(QPointF(span.x, span.top));
                const QPointF bottom = direct->toDevice.map(QPointF(span.x, span.bottom));
                bands.AddColumn(static_cast<int>(std::floor(top.x())), top.y(), bottom.y(), deviceWidth);
            }
        } else if (direct) {
            TraceRasterizer rasterizer(direct->bits, direct->stride, direct->clip);
            rasterizer.SetColour(qPremultiply(trace.colour.rgba()));
            const double scale = direct->toDevice.m11();
            const double deviceWidth = width * scale;
            for (const QLineF& segment : marks.segments)
                rasterizer.Line(direct->toDevice.map(segment.p1()), direct->toDevice.map(segment.p2()), deviceWidth);
            for (const TraceMarks::Span& span : marks.spans) {
                const QPointF top = direct->toDevice.map(QPointF(span.x, span.top));
                const QPointF bottom = direct->toDevice.map(QPointF(span.x, span.bottom));
                rasterizer.Column(static_cast<int>(std::floor(top.x())), top.y(), bottom.y(), deviceWidth);
            }
        } else {
            // Separate segments with square caps: the raster engine fills each as one quad, and the
            // caps close the joints.
            for (const TraceMarks::Span& span : marks.spans)
                marks.segments.emplace_back(QPointF(span.x, span.top), QPointF(span.x, span.bottom));
            painter.setPen(QPen(trace.colour, width, Qt::SolidLine, Qt::SquareCap, Qt::RoundJoin));
            painter.drawLines(marks.segments.data(), static_cast<int>(marks.segments.size()));
        }
    }
    if (banded)
        bands.Draw(direct->bits, direct->stride, direct->clip, TraceBands::kBandRows, under);
    painter.restore();
}

void ChartPainter::PaintRangeMarks(QPainter& painter, const std::vector<RangeMarkScene>& marks)
{
    if (marks.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setPen(Qt::NoPen);
    for (const RangeMarkScene& mark : marks) {
        const double base = mark.tip.y() + (mark.above ? kRangeMarkHeight : -kRangeMarkHeight);
        const QPointF corners[] = {mark.tip, QPointF(mark.tip.x() - kRangeMarkHalfWidth, base),
                                   QPointF(mark.tip.x() + kRangeMarkHalfWidth, base)};
        painter.setBrush(mark.colour);
        painter.drawPolygon(corners, 3);
    }
    painter.restore();
}

} // namespace quorvel
