/*
 * Draws a legend line: a round-capped antialiased stroke across the widget's middle, repainted on
 * each colour change.
 */
#include "display/LegendLine.h"

#include <QPainter>

namespace quorvel {

LegendLine::LegendLine(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void LegendLine::SetBorderColour(const QColor& colour)
{
    colour_ = colour;
    update();
}

void LegendLine::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(colour_, kThicknessPx, Qt::SolidLine, Qt::RoundCap));
    const qreal y = height() / 2.0;
    // Ends inset by the thickness keep the round caps inside the widget.
    painter.drawLine(QPointF(kThicknessPx, y), QPointF(width() - kThicknessPx, y));
}

} // namespace quorvel
