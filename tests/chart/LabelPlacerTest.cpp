/*
 * Checks how LabelPlacer lays out axis labels: time labels along a horizontal axis are centred on
 * their ticks, thinned to every n-th when they would crowd, and pushed inward at the area's edges,
 * while value labels are stacked beside a vertical axis. Each test builds labels, measures their
 * text with SevenWide, places them and reads each label's shown flag and rect.
 */
#include "chart/LabelPlacer.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

// A fake font: every character 7 pixels wide.
double SevenWide(const QString& text) { return 7.0 * text.size(); }

// Every label gets the same single line of text, so all labels measure the same width.
std::vector<AxisLabel> Labels(const std::vector<double>& values, const QString& text)
{
    std::vector<AxisLabel> labels;
    for (double v : values) {
        AxisLabel label;
        label.value = v;
        label.lines = QStringList{text};
        labels.push_back(label);
    }
    return labels;
}

TEST(LabelPlacer, CentresTimeLabelsAndThinsThemWhenCrowded)
{
    struct Case {
        double width;  // pixels for 11 ticks
        int stride;
    };
    // "12:34:56" is 56 px wide; a label needs 56 + 6 px of the axis.
    const Case cases[] = {{1000, 1}, {620, 1}, {600, 2}, {300, 3}, {150, 5}};
    // Ticks are width / 10 apart, and the stride is the smallest n with n spacings of at least 62
    // px: 620 gives 62 (every label), 600 gives 60 so every second (120), 300 needs 3 (90) and 150
    // needs 5 (75).
    for (const Case& c : cases) {
        std::vector<double> values;
        for (int k = 0; k <= 10; ++k)
            values.push_back(k);
        std::vector<AxisLabel> labels = Labels(values, QStringLiteral("12:34:56"));
        const ScaleMap x(0, 10, 40, 40 + c.width);
        LabelPlacer::PlaceHorizontal(labels, x, 300, c.width + 80, SevenWide, 14);
        // The stride is the index of the first shown label after label 0, and 11 when only label 0
        // is shown.
        int stride = 0;
        for (std::size_t k = 1; k < labels.size() && stride == 0; ++k)
            if (labels[k].shown)
                stride = static_cast<int>(k);
        EXPECT_EQ(stride == 0 ? 11 : stride, c.stride) << c.width;
        const AxisLabel* previous = nullptr;
        for (const AxisLabel& label : labels) {
            EXPECT_EQ(label.shown, static_cast<int>(label.value) % c.stride == 0) << c.width;
            if (!label.shown)
                continue;
            // Centred under its grid line unless pushed in from an edge of the area.
            if (label.rect.left() > 0 && label.rect.right() < c.width + 80) {
                EXPECT_NEAR(label.rect.center().x(), x.ToPixel(label.value), 1e-9);
            }
            if (previous) {
                EXPECT_GE(label.rect.left() - previous->rect.right(), LabelPlacer::kGap);
            }
            previous = &label;
        }
    }
}

TEST(LabelPlacer, KeepsEdgeLabelsInsideTheArea)
{
    std::vector<AxisLabel> labels = Labels({0, 10}, QStringLiteral("04 Mar 2024"));
    const ScaleMap x(0, 10, 10, 390);
    LabelPlacer::PlaceHorizontal(labels, x, 300, 400, SevenWide, 14);
    // Each label is 77 px wide, so centred on x = 10 and x = 390 it would reach -28.5 and 428.5;
    // each is pushed flush with its edge of the 0..400 area.
    EXPECT_DOUBLE_EQ(labels[0].rect.left(), 0.0);
    EXPECT_DOUBLE_EQ(labels[1].rect.right(), 400.0);
}

TEST(LabelPlacer, StacksValueLabelsBesideTheAxis)
{
    std::vector<double> values;
    for (int v = 0; v <= 100; v += 10)
        values.push_back(v);
    for (double height : {400.0, 100.0}) {
        std::vector<AxisLabel> labels = Labels(values, QStringLiteral("100"));
        const ScaleMap y(0, 100, 20 + height, 20);
        LabelPlacer::PlaceVertical(labels, y, 50, true, SevenWide, 14);
        const AxisLabel* previous = nullptr;
        int shown = 0;
        for (const AxisLabel& label : labels) {
            // Hidden labels are placed too: every rect ends at x = 50 and is centred on its tick's
            // row.
            EXPECT_DOUBLE_EQ(label.rect.right(), 50.0);
            EXPECT_NEAR(label.rect.center().y(), y.ToPixel(label.value), 1e-9);
            if (!label.shown)
                continue;
            ++shown;
            if (previous) {
                EXPECT_GE(previous->rect.top() - label.rect.bottom(), LabelPlacer::kGap);
            }
            previous = &label;
        }
        // Ticks are 40 px apart on 400 rows, which leaves room for all 11; on 100 rows they are 10
        // px apart, less than a 14 px label plus the gap, so only 0, 20, ..., 100 are shown.
        EXPECT_EQ(shown, height > 300 ? 11 : 6) << height;
    }
}

} // namespace
} // namespace quorvel
