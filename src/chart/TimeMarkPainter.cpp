/*
 * Paints a TimeMarksScene in two passes: the lines, solid for day starts and dashed for
 * summer-time changes, and then the texts. The zone name goes on a plate of the plot colour, and
 * the edge time gets a frame. Both passes return early when there is nothing to draw. Both save
 * and restore the painter, so its pen, font and hints come back unchanged.
 */
#include "chart/TimeMarkPainter.h"

#include "chart/ChartPainter.h"
#include "chart/TimeAxisMarks.h"

#include <QPainter>

namespace quorvel {

namespace {

constexpr double kFramePadding = 1.0;

// A cosmetic pen stays one pixel wide whatever transform the painter has.
QPen LinePen(const QColor& colour, Qt::PenStyle style)
{
    QPen pen(colour, 1.0, style);
    pen.setCosmetic(true);
    return pen;
}

void DrawLines(QPainter& painter, const std::vector<double>& xs, const QRect& plot, double dpr)
{
    // Each line stops one device pixel (1/dpr logical) inside the plot's top and bottom, so it
    // does not draw over the frame.
    const double y1 = ChartPainter::Crisp(plot.top(), dpr) + 1.0 / dpr;
    const double y2 = ChartPainter::Crisp(plot.bottom(), dpr) - 1.0 / dpr;
    for (double x : xs) {
        const double cx = ChartPainter::Crisp(x, dpr);
        painter.drawLine(QPointF(cx, y1), QPointF(cx, y2));
    }
}

void DrawTexts(QPainter& painter, const std::vector<AxisLabel>& labels)
{
    for (const AxisLabel& label : labels)
        if (label.shown)
            painter.drawText(label.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, label.lines.join(u'\n'));
}

} // namespace

void TimeMarkPainter::PaintLines(QPainter& painter, const QRect& plot, const TimeMarksScene& scene,
                                 const QColor& axisColour, double dpr)
{
    if (scene.dayLines.empty() && scene.changeLines.empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setPen(LinePen(axisColour, Qt::SolidLine));
    DrawLines(painter, scene.dayLines, plot, dpr);
    painter.setPen(LinePen(axisColour, Qt::DashLine));
    DrawLines(painter, scene.changeLines, plot, dpr);
    painter.restore();
}

void TimeMarkPainter::PaintTexts(QPainter& painter, const TimeMarksScene& scene, const QFont& font,
                                 const QColor& axisColour, const QColor& plotBack)
{
    // Day and change labels are only made together with their lines, so Empty also covers them.
    if (scene.Empty())
        return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, false);
    painter.setFont(font);
    painter.setPen(axisColour);
    DrawTexts(painter, scene.dayLabels);
    DrawTexts(painter, scene.changeLabels);
    if (scene.zone.shown) {
        // The plate is widened by kTextGap on each side and filled before the text, so traces
        // under the name are covered.
        const QRectF plate = scene.zone.rect.adjusted(-TimeAxisMarks::kTextGap, 0.0, TimeAxisMarks::kTextGap, 0.0);
        painter.fillRect(plate, plotBack);
        painter.drawText(scene.zone.rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, scene.zone.lines.join(u'\n'));
    }
    if (scene.edge.shown) {
        painter.drawText(scene.edge.rect, Qt::AlignHCenter | Qt::AlignTop | Qt::TextDontClip,
                         scene.edge.lines.join(u'\n'));
        // The frame goes on after the text, in a solid pen, reaching one pixel further left than
        // right.
        painter.setPen(LinePen(axisColour, Qt::SolidLine));
        painter.drawRect(scene.edge.rect.adjusted(-kFramePadding - 1.0, 0.0, kFramePadding, 0.0));
    }
    painter.restore();
}

} // namespace quorvel
