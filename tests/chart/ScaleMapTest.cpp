#include "common/Date.h"
#include "chart/ScaleMap.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

struct MapCase {
    const char* name;
    double v1, v2, p1, p2;
    double value;
    double pixel;
};

// Horizontal time axes, vertical value axes (minimum at the bottom row), reversed and negative ranges.
const MapCase kMapCases[] = {
    {"value axis 0..100 over rows 300..20", 0, 100, 300, 20, 25, 230},
    {"value axis top", 0, 100, 300, 20, 100, 20},
    {"value axis below range", 0, 100, 300, 20, -10, 328},
    {"value axis negative range", -50, 50, 400, 0, 0, 200},
    {"engineering range", 250, 750, 500, 100, 600, 220},
    {"time axis, one minute over 600 columns", 45000.0, 45000.0 + 60.0 / 86400.0, 50, 650,
     45000.0 + 15.0 / 86400.0, 200},
    {"reversed axis", 100, 0, 0, 200, 75, 50},
};

class ScaleMapCase : public ::testing::TestWithParam<MapCase> {};

TEST_P(ScaleMapCase, MapsAndReadsBack)
{
    const MapCase& c = GetParam();
    const ScaleMap map(c.v1, c.v2, c.p1, c.p2);
    // A ten-thousandth of a pixel: dates near 45000 days carry about 1e-11 days of rounding.
    EXPECT_NEAR(map.ToPixel(c.value), c.pixel, 1e-4) << c.name;
    // The position query reads the map backwards: every pixel names the value drawn at it.
    EXPECT_NEAR(map.ToValue(map.ToPixel(c.value)), c.value, 1e-9 * std::max(1.0, std::fabs(c.value))) << c.name;
    EXPECT_NEAR(map.ToPixel(map.ToValue(c.pixel + 0.37)), c.pixel + 0.37, 1e-4) << c.name;
    EXPECT_NEAR(map.ToPixel(c.v1), c.p1, 1e-9);
    EXPECT_NEAR(map.ToPixel(c.v2), c.p2, 1e-4);
}

INSTANTIATE_TEST_SUITE_P(Table, ScaleMapCase, ::testing::ValuesIn(kMapCases));

TEST(ScaleMap, TimeAxisResolvesSecondsAtEveryColumn)
{
    // A day on 1200 columns: each column back to a time and forward lands on the same column.
    const double start = Date::FromParts(2024, 3, 4, 0, 0, 0).Value();
    const ScaleMap map(start, start + 1.0, 60, 1260);
    for (int column = 60; column <= 1260; column += 7)
        EXPECT_NEAR(map.ToPixel(map.ToValue(column)), column, 1e-4);
}

TEST(ScaleMap, EmptyRangeStaysDefined)
{
    const ScaleMap map(5, 5, 100, 300);
    EXPECT_DOUBLE_EQ(map.ToPixel(5), 200);
    EXPECT_DOUBLE_EQ(map.ToPixel(1e9), 200);
    EXPECT_DOUBLE_EQ(map.ToValue(123), 5);
}

} // namespace
} // namespace quorvel
