#pragma once

namespace quorvel {

class ChartDispatch;

// The value axes of a zoom: the values under the box's lower and upper edges, rounded outward to 5 %
// steps, become each axis's range with five divisions; the left axis steps through the left tag's
// engineering range, the right axis through 0..100 %. The zoom is remembered as fractions of the ranges,
// so a replot while zoomed (a tag cleared, a range changed by the host) shows the same part of the
// range again instead of the full scale.
class ValueZoom {
public:
    static constexpr int kStepPercent = 5;
    static constexpr double kStepFraction = 0.2; // five divisions
    static constexpr double kPercentLo = 0.0;
    static constexpr double kPercentHi = 100.0;

    // `yTop` and `yBottom` in twips (yTop < yBottom); lo/hi: the left axis tag's engineering range.
    void Apply(ChartDispatch& chart, int yTop, int yBottom, double leftLo, double leftHi);
    // Shows the remembered zoom again, the left axis in the range of the tag it shows now.
    void Reapply(ChartDispatch& chart, double leftLo, double leftHi) const;
    void Forget() { active_ = false; }
    bool Active() const { return active_; }

private:
    struct Window {
        double low = 0.0;   // fraction of the range, or the value itself for a range without span
        double high = 1.0;
        bool fractions = true;
    };

    static Window ZoomAxis(ChartDispatch& chart, int axis, int yTop, int yBottom, double lo, double hi);
    static void PutRange(ChartDispatch& chart, int axis, double minimum, double maximum);
    static void PutWindow(ChartDispatch& chart, int axis, const Window& window, double lo, double hi);

    Window left_;
    Window right_;
    bool active_ = false;
};

} // namespace quorvel
