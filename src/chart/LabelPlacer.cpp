/*
 * Lays axis labels out beside their ticks, then hides enough of them that the kept ones keep their
 * distance. Both placers map each label's value to its tick pixel through the ScaleMap, size its
 * box from the widest measured line and its line count, and mark it shown. They then hand the
 * whole vector to Thin, which sets the final shown flags from those boxes. Thin only compares
 * entries a stride apart in the vector, so it relies on the labels' order along the axis.
 */
#include "chart/LabelPlacer.h"

#include <algorithm>

namespace quorvel {

namespace {

// An empty list gives 0, so a label with no lines gets a zero-width box.
double WidestLine(const QStringList& lines, const LabelPlacer::Measure& width)
{
    double widest = 0.0;
    for (const QString& line : lines)
        widest = std::max(widest, width(line));
    return widest;
}

// Only the axis direction counts: x for a horizontal axis, y for a vertical one. Two boxes collide
// when they come within kGap, e.g. a.right 100 and b.left 104 collide since 104 < 106.
bool Collide(const QRectF& a, const QRectF& b, bool horizontal)
{
    if (horizontal)
        return a.left() < b.right() + LabelPlacer::kGap && b.left() < a.right() + LabelPlacer::kGap;
    return a.top() < b.bottom() + LabelPlacer::kGap && b.top() < a.bottom() + LabelPlacer::kGap;
}

} // namespace

void LabelPlacer::PlaceVertical(std::vector<AxisLabel>& labels, const ScaleMap& y, double anchorX, bool alignRight,
                                const Measure& width, double lineHeight)
{
    for (AxisLabel& label : labels) {
        label.pos = y.ToPixel(label.value);
        const double w = WidestLine(label.lines, width);
        // At least one line's height, so a label without text still takes one row.
        const double h = lineHeight * std::max<qsizetype>(1, label.lines.size());
        const double left = alignRight ? anchorX - w : anchorX;
        label.rect = QRectF(left, label.pos - h / 2.0, w, h);
        label.shown = true;
    }
    Thin(labels, false);
}

void LabelPlacer::PlaceHorizontal(std::vector<AxisLabel>& labels, const ScaleMap& x, double top, double areaWidth,
                                  const Measure& width, double lineHeight)
{
    for (AxisLabel& label : labels) {
        label.pos = x.ToPixel(label.value);
        const double w = WidestLine(label.lines, width);
        const double h = lineHeight * std::max<qsizetype>(1, label.lines.size());
        double left = label.pos - w / 2.0;
        // Shifts edge labels back inside the area, e.g. areaWidth 500, w 40, pos 490 gives left
        // 470, clamped to 460. A label wider than the area starts at 0.
        left = std::clamp(left, 0.0, std::max(0.0, areaWidth - w));
        label.rect = QRectF(left, top, w, h);
        label.shown = true;
    }
    Thin(labels, true);
}

int LabelPlacer::Thin(std::vector<AxisLabel>& labels, bool horizontal)
{
    const int count = static_cast<int>(labels.size());
    int stride = 1;
    // Tries strides 1, 2, … and stops at the first where every kept neighbour pair is clear. If
    // none below count works, stride ends equal to count and only the first label shows; with zero
    // or one label, stride stays 1.
    for (; stride < count; ++stride) {
        bool clear = true;
        for (int i = stride; i < count && clear; i += stride)
            clear = !Collide(labels[i - stride].rect, labels[i].rect, horizontal);
        if (clear)
            break;
    }
    for (int i = 0; i < count; ++i)
        labels[i].shown = i % stride == 0;
    return stride;
}

} // namespace quorvel
