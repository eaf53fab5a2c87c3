/*
 * Tests the axis tick and label helpers. TimeTicks places ticks from a range start by a step in a
 * unit and formats each one with %-tokens into one or more lines. ValueTicks places value ticks
 * from the minimum and formats them with a decimal count. LabelPlacer lays labels along a
 * ScaleMap: it centres them on their ticks, keeps them inside the area and hides some when they
 * would crowd. Times are in days, so one second is 1/86400.
 */
#include "common/Date.h"
#include "chart/LabelPlacer.h"
#include "chart/TimeTicks.h"
#include "chart/ValueTicks.h"

#include <gtest/gtest.h>

namespace quorvel {
namespace {

constexpr double kSecond = 1.0 / 86400.0;
const QString kTimeFormat = QStringLiteral("%H:%N:%S");
// \r\n splits this label into a date line and a time line.
const QString kDateTimeFormat = QStringLiteral("%D %C %Y\r\n%H:%N");

// labels holds one QStringList per expected tick, each list holding that tick's lines.
struct TimeCase {
    const char* name;
    Date start;
    double spanSeconds;
    int unit;
    double step;
    QString format;
    std::vector<QStringList> labels;
};

// The steps are those the control computes: span / divisions in the unit it picked for the span.
const std::vector<TimeCase>& TimeCases()
{
    // The day case's step 360 in unit 2 spaces ticks six hours apart. Other cases cross midnight,
    // a month end and a year end. The 100 s span by 30 stops at 90 s, because no tick is placed
    // past the end. With step 0, the 50 s span is cut into five 10 s divisions with ticks at both
    // ends.
    static const std::vector<TimeCase> cases = {
        {"start-up minute in 12 s", Date::FromParts(2024, 3, 4, 13, 44, 0), 60, 3, 12, kTimeFormat,
         {{"13:44:00"}, {"13:44:12"}, {"13:44:24"}, {"13:44:36"}, {"13:44:48"}, {"13:45:00"}}},
        {"five minutes, seconds", Date::FromParts(2024, 3, 4, 23, 57, 30), 300, 3, 60, kTimeFormat,
         {{"23:57:30"}, {"23:58:30"}, {"23:59:30"}, {"00:00:30"}, {"00:01:30"}, {"00:02:30"}}},
        {"eight hours in 5760 s", Date::FromParts(2024, 3, 4, 6, 0, 0), 28800, 3, 5760, kTimeFormat,
         {{"06:00:00"}, {"07:36:00"}, {"09:12:00"}, {"10:48:00"}, {"12:24:00"}, {"14:00:00"}}},
        {"a day in minutes, two lines", Date::FromParts(2024, 2, 28, 12, 0, 0), 86400, 2, 360, kDateTimeFormat,
         {{"28 Feb 2024", "12:00"}, {"28 Feb 2024", "18:00"}, {"29 Feb 2024", "00:00"}, {"29 Feb 2024", "06:00"},
          {"29 Feb 2024", "12:00"}}},
        {"a week in hours, two lines", Date::FromParts(2023, 12, 28, 0, 0, 0), 7 * 86400, 1, 24, kDateTimeFormat,
         {{"28 Dec 2023", "00:00"}, {"29 Dec 2023", "00:00"}, {"30 Dec 2023", "00:00"}, {"31 Dec 2023", "00:00"},
          {"01 Jan 2024", "00:00"}, {"02 Jan 2024", "00:00"}, {"03 Jan 2024", "00:00"}, {"04 Jan 2024", "00:00"}}},
        {"step not dividing the span stops inside", Date::FromParts(2024, 3, 4, 10, 0, 0), 100, 3, 30, kTimeFormat,
         {{"10:00:00"}, {"10:00:30"}, {"10:01:00"}, {"10:01:30"}}},
        {"no step: five divisions", Date::FromParts(2024, 3, 4, 10, 0, 0), 50, 3, 0, kTimeFormat,
         {{"10:00:00"}, {"10:00:10"}, {"10:00:20"}, {"10:00:30"}, {"10:00:40"}, {"10:00:50"}}},
    };
    return cases;
}

TEST(TimeTicks, PlacesAndLabelsEachStepUnit)
{
    for (const TimeCase& c : TimeCases()) {
        const std::vector<double> ticks =
            TimeTicks::Place(c.start.Value(), c.start.Value() + c.spanSeconds * kSecond, c.unit, c.step);
        ASSERT_EQ(ticks.size(), c.labels.size()) << c.name;
        for (std::size_t k = 0; k < ticks.size(); ++k)
            EXPECT_EQ(TimeTicks::Format(ticks[k], c.format), c.labels[k]) << c.name << " tick " << k;
        // The first tick sits on the start itself, not on a rounded boundary.
        EXPECT_DOUBLE_EQ(ticks.front(), c.start.Value()) << c.name;
    }
}

TEST(TimeTicks, FormatsTokensAndRoundsToTheSecond)
{
    const double t = Date::FromParts(2024, 3, 4, 9, 5, 7).Value();
    EXPECT_EQ(TimeTicks::Format(t, QStringLiteral("%H:%N:%S")), QStringList{"09:05:07"});
    EXPECT_EQ(TimeTicks::Format(t, kDateTimeFormat), (QStringList{"04 Mar 2024", "09:05"}));
    // %D and %M give day and month numbers, %% gives a literal %, and the unknown %Q is copied
    // through unchanged.
    EXPECT_EQ(TimeTicks::Format(t, QStringLiteral("%D/%M %% %Q")), QStringList{"04/03 % %Q"});
    // A tick a hair before a whole second (rounding of date arithmetic) reads as that second.
    EXPECT_EQ(TimeTicks::Format(t + 0.9996 * kSecond, kTimeFormat), QStringList{"09:05:08"});
    EXPECT_EQ(TimeTicks::Format(t - 0.0004 * kSecond, kTimeFormat), QStringList{"09:05:07"});
    // LineCount counts the lines a format produces, split at \r\n.
    EXPECT_EQ(TimeTicks::LineCount(kDateTimeFormat), 2);
    EXPECT_EQ(TimeTicks::LineCount(kTimeFormat), 1);
}

TEST(TimeTicks, TooFineAStepIsWidened)
{
    const double start = Date::FromParts(2024, 3, 4).Value();
    // A whole day by 1-second steps would need 86401 ticks; Place widens the step so that no more
    // than kMaxTicks + 1 come back, yet still more than 100.
    const std::vector<double> ticks = TimeTicks::Place(start, start + 1.0, 3, 1);
    EXPECT_LE(ticks.size(), static_cast<std::size_t>(TimeTicks::kMaxTicks) + 1);
    EXPECT_GT(ticks.size(), 100u);
    // An empty range yields just the start tick.
    EXPECT_TRUE(TimeTicks::Place(start, start, 3, 12).size() == 1);
}

struct ValueCase {
    double minimum, maximum, step;
    int decimals;
    std::vector<QString> labels;
};

TEST(ValueTicks, PlacesFromTheMinimumByTheStep)
{
    // A step that does not divide the range stops inside it: 10..17 by 3 ends at 16. Decimals of
    // -1 take the digit count from the step, so 0.25 gives two digits and 2 gives none. Step 0
    // falls back to five divisions. A reversed range is placed from its smaller end. The tick near
    // zero prints as 0.0 with no sign.
    const ValueCase cases[] = {
        {0, 100, 20, 0, {"0", "20", "40", "60", "80", "100"}},
        {0, 250, 50, 1, {"0.0", "50.0", "100.0", "150.0", "200.0", "250.0"}},
        {-1, 1, 0.4, 2, {"-1.00", "-0.60", "-0.20", "0.20", "0.60", "1.00"}},
        {-0.3, 0.3, 0.1, 1, {"-0.3", "-0.2", "-0.1", "0.0", "0.1", "0.2", "0.3"}},
        {10, 17, 3, 0, {"10", "13", "16"}},
        {0, 1, 0.25, -1, {"0.00", "0.25", "0.50", "0.75", "1.00"}},
        {0, 10, 0, -1, {"0", "2", "4", "6", "8", "10"}},
        {100, 0, 20, 0, {"0", "20", "40", "60", "80", "100"}},
    };
    for (const ValueCase& c : cases) {
        const std::vector<double> ticks = ValueTicks::Place(c.minimum, c.maximum, c.step);
        std::vector<QString> labels;
        for (double v : ticks)
            labels.push_back(ValueTicks::Format(v, c.decimals, c.step > 0 ? c.step : 2));
        EXPECT_EQ(labels, c.labels) << c.minimum << ".." << c.maximum << " by " << c.step;
    }
}

// A fake font: every character 7 pixels wide.
double SevenWide(const QString& text) { return 7.0 * text.size(); }

// Builds one single-line label per value, all sharing the same text.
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
    for (const Case& c : cases) {
        std::vector<double> values;
        for (int k = 0; k <= 10; ++k)
            values.push_back(k);
        std::vector<AxisLabel> labels = Labels(values, QStringLiteral("12:34:56"));
        // Values 0..10 map onto 40..40 + width px, inside an area width + 80 px wide.
        const ScaleMap x(0, 10, 40, 40 + c.width);
        LabelPlacer::PlaceHorizontal(labels, x, 300, c.width + 80, SevenWide, 14);
        int stride = 0;
        // The stride is the index of the first shown label after label 0; if none is shown past
        // label 0, it counts as 11.
        for (std::size_t k = 1; k < labels.size() && stride == 0; ++k)
            if (labels[k].shown)
                stride = static_cast<int>(k);
        EXPECT_EQ(stride == 0 ? 11 : stride, c.stride) << c.width;
        const AxisLabel* previous = nullptr;
        for (const AxisLabel& label : labels) {
            // The shown labels are exactly the multiples of the stride, starting from label 0.
            EXPECT_EQ(label.shown, static_cast<int>(label.value) % c.stride == 0) << c.width;
            if (!label.shown)
                continue;
            // Centred under its grid line unless pushed in from an edge of the area.
            if (label.rect.left() > 0 && label.rect.right() < c.width + 80)
                EXPECT_NEAR(label.rect.center().x(), x.ToPixel(label.value), 1e-9);
            // Neighbouring shown labels keep at least kGap between them.
            if (previous)
                EXPECT_GE(label.rect.left() - previous->rect.right(), LabelPlacer::kGap);
            previous = &label;
        }
    }
}

TEST(LabelPlacer, KeepsEdgeLabelsInsideTheArea)
{
    // Labels 77 px wide, centred at 10 and 390, would stick out of the 0..400 area, so they are
    // pushed flush with its edges.
    std::vector<AxisLabel> labels = Labels({0, 10}, QStringLiteral("04 Mar 2024"));
    const ScaleMap x(0, 10, 10, 390);
    LabelPlacer::PlaceHorizontal(labels, x, 300, 400, SevenWide, 14);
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
        // The y axis runs upward: value 0 sits at pixel 20 + height and value 100 at pixel 20.
        const ScaleMap y(0, 100, 20 + height, 20);
        // Labels are right-aligned at x = 50 and centred on their ticks even when hidden.
        LabelPlacer::PlaceVertical(labels, y, 50, true, SevenWide, 14);
        const AxisLabel* previous = nullptr;
        int shown = 0;
        for (const AxisLabel& label : labels) {
            EXPECT_DOUBLE_EQ(label.rect.right(), 50.0);
            EXPECT_NEAR(label.rect.center().y(), y.ToPixel(label.value), 1e-9);
            if (!label.shown)
                continue;
            ++shown;
            if (previous)
                EXPECT_GE(previous->rect.top() - label.rect.bottom(), LabelPlacer::kGap);
            previous = &label;
        }
        // At 400 px the ticks are 40 px apart, room for all 11 labels 14 px tall; at 100 px they
        // are 10 px apart, so every second one shows, 6 in all.
        EXPECT_EQ(shown, height > 300 ? 11 : 6) << height;
    }
}

} // namespace
} // namespace quorvel
