#pragma once

#include <QRect>
#include <QSize>

namespace quorvel {

// The plot area inside the chart: what is left of the widget once the value labels, the time labels and
// a little air have their room. Pure arithmetic on measured text sizes.
class ChartGeometry {
public:
    static constexpr int kTickLength = 4;    // tick marks outside the frame
    static constexpr int kLabelGap = 4;      // between a tick mark and its label
    static constexpr int kOuterPad = 8;      // between labels and the widget edge
    static constexpr int kMinPlotSize = 4;

    struct Input {
        QSize size;
        double leftLabelWidth = 0.0;   // widest left-axis label; 0 when it shows none
        double rightLabelWidth = 0.0;  // widest right-axis label; 0 when it shows none
        double timeLabelWidth = 0.0;   // widest time label, so the edge ones can sit centred on the edges
        int timeLines = 1;             // lines of one time label
        double lineHeight = 12.0;
    };

    // The plot rectangle in widget pixels: left and top are its first pixel column and row, right and
    // bottom the pixel positions where the axis maxima (right) and minima (bottom) are drawn.
    static QRect PlotRect(const Input& input);
};

} // namespace quorvel
