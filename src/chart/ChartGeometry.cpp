#include "chart/ChartGeometry.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

QRect ChartGeometry::PlotRect(const Input& in)
{
    const double halfTime = in.timeLabelWidth / 2.0;
    const double leftText = in.leftLabelWidth > 0.0 ? in.leftLabelWidth + kLabelGap : 0.0;
    const double rightText = in.rightLabelWidth > 0.0 ? in.rightLabelWidth + kLabelGap : 0.0;
    // The edge time labels sit centred on the plot's edges, with air to the widget's edge.
    const int left = static_cast<int>(std::ceil(std::max(kOuterPad + leftText + kTickLength, halfTime + kOuterPad)));
    const int rightMargin = static_cast<int>(
        std::ceil(std::max(kOuterPad + rightText + (rightText > 0 ? kTickLength : 0), halfTime + kOuterPad)));
    // The top value label is centred on the top edge: half a line must fit above it.
    const int top = static_cast<int>(std::ceil(kOuterPad + in.lineHeight / 2.0));
    const int bottomMargin =
        static_cast<int>(std::ceil(kTickLength + kLabelGap + std::max(1, in.timeLines) * in.lineHeight + kOuterPad / 2.0));

    int right = in.size.width() - rightMargin;
    int bottom = in.size.height() - bottomMargin;
    // A chart too small for its labels still keeps a plot of a few pixels, so maps stay defined.
    if (right - left < kMinPlotSize)
        right = left + kMinPlotSize;
    if (bottom - top < kMinPlotSize)
        bottom = top + kMinPlotSize;
    return QRect(QPoint(left, top), QPoint(right, bottom));
}

} // namespace quorvel
