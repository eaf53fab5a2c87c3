#pragma once

#include <QColor>
#include <QFont>
#include <QRect>

class QPainter;

namespace quorvel {

struct TimeMarksScene;

// Paints the time axis's reading aids (TimeMarksScene): a
// day's start as a solid line in the axis colour, stronger than the grid; a change of summer time as a
// dashed one; the edge time in the axis colour on a thin frame; the zone's name on a plate of the plot's
// colour, so a trace passing under it does not garble it.
class TimeMarkPainter {
public:
    // The lines go under the traces...
    static void PaintLines(QPainter& painter, const QRect& plot, const TimeMarksScene& scene,
                           const QColor& axisColour, double dpr);
    // ...and the texts over them.
    static void PaintTexts(QPainter& painter, const TimeMarksScene& scene, const QFont& font,
                           const QColor& axisColour, const QColor& plotBack);
};

} // namespace quorvel
