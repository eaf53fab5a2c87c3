#pragma once

namespace quorvel {

// A linear map between an axis's values and pixel positions along it. A small copyable value: the
// painter draws with it and the position query (DISPID 204) reads it backwards, so a pixel clicked is
// exactly the value drawn there.
class ScaleMap {
public:
    constexpr ScaleMap() = default;
    // v1 maps to p1 and v2 to p2; for a vertical axis p1 is the bottom edge (larger pixel) and p2 the top.
    ScaleMap(double v1, double v2, double p1, double p2);

    // Inline: the painter maps every point of every trace through here.
    double ToPixel(double value) const
    {
        if (factor_ == 0.0)
            return (p1_ + p2_) / 2.0;
        return p1_ + (value - v1_) * factor_;
    }
    double ToValue(double pixel) const
    {
        if (factor_ == 0.0)
            return v1_;
        return v1_ + (pixel - p1_) / factor_;
    }

    double V1() const { return v1_; }
    double V2() const { return v2_; }
    double P1() const { return p1_; }
    double P2() const { return p2_; }
    // Pixels per unit of value (negative for a vertical axis); 0 for an empty range.
    double Factor() const { return factor_; }

private:
    double v1_ = 0.0;
    double v2_ = 1.0;
    double p1_ = 0.0;
    double p2_ = 1.0;
    double factor_ = 1.0;
};

} // namespace quorvel
