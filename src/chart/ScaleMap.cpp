#include "chart/ScaleMap.h"

namespace quorvel {

ScaleMap::ScaleMap(double v1, double v2, double p1, double p2) : v1_(v1), v2_(v2), p1_(p1), p2_(p2)
{
    // An empty range (min equal to max) has no slope; everything lands mid-axis and reads back as v1.
    factor_ = v2 != v1 ? (p2 - p1) / (v2 - v1) : 0.0;
}

} // namespace quorvel
