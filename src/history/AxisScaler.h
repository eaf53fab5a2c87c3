#pragma once

#include <QString>
#include <cstdint>

namespace quorvel {

class ChartDispatch;
class ShownRange;
class TagTable;
class TrendView;

// Decides each chart axis's range, step, colour and labels and assigns each trace to its axis: the left
// axis shows the selected tag in engineering units, the right axis every other tag as 0..100 % of range.
class AxisScaler {
public:
    static constexpr int kZoomDivisions = 5;

    AxisScaler(ChartDispatch& chart, TrendView& view, ShownRange& range, TagTable& tags);

    // Declares the traces and the background, puts the time trace on the time axis, then ScaleAxes.
    void ResetChart();
    void ScaleAxes();
    // Step unit, step and label format of the time axis from the shown span.
    void SetTimeAxisLabels();
    // The right axis takes the colour of the right-axis tag's trace.
    void ColourRightAxis();
    // A slot's axis option buttons are usable exactly when it holds a tag.
    void EnableAxisChoosers();

    // The palette entry of the chart's background, which each reset paints.
    int BackColourIndex() const { return backColourIndex_; }
    void SetBackColourIndex(int index) { backColourIndex_ = index; }

private:
    ChartDispatch& chart_;
    TrendView& view_;
    ShownRange& range_;
    TagTable& tags_;
    int backColourIndex_ = 0;
};

} // namespace quorvel
