#include "ChartFixture.h"

#include "common/Colour.h"
#include "chart/ChartFont.h"
#include "chart/ChartLayout.h"
#include "chart/TimeTicks.h"

#include <QFontInfo>
#include <gtest/gtest.h>

#include <cmath>

namespace quorvel {
namespace {

using namespace charttest;

class ChartLabels : public ::testing::Test {
protected:
    void SetUp() override
    {
        chart.resize(800, 400);
        scene.Startup(End(), true);
        scene.TimeRange(Start(), End());
    }

    QStringList Texts(int axis)
    {
        QStringList texts;
        for (const AxisLabel& label : chart.AxisLabels(axis))
            texts.append(label.lines.join(u'|'));
        return texts;
    }

    FlpGrf chart;
    ChartScene scene{chart};
};

TEST_F(ChartLabels, AnsweredAxisLabelsReplaceTheNumbers)
{
    // The control answers right-axis requests with the tag's engineering values (0..100 % of 0..500).
    std::vector<std::tuple<int, double, int>> requests;
    QObject::connect(&chart, &FlpGrf::AxisLabelRequest, [&](int code, double value, int axis) {
        requests.emplace_back(code, value, axis);
        if (code == 1 && axis == 2)
            chart.Call(kAnswerLabel, {QString::number(value * 0.01 * 500, 'f', 1)});
    });
    scene.Scale({{"FIC101", 0, 250, 0, ChartPalette::TraceDefault(0)}, {"PI300", 0, 500, 1, ChartPalette::TraceDefault(2)}}, 0, 1);
    chart.TakeCalls();

    EXPECT_EQ(Texts(1), (QStringList{"0", "50", "100", "150", "200", "250"}));
    EXPECT_EQ(Texts(2), (QStringList{"0.0", "100.0", "200.0", "300.0", "400.0", "500.0"}));
    // One request per numeric label, code 1, with the tick's value.
    ASSERT_EQ(requests.size(), 12u);
    EXPECT_EQ(requests[6], std::make_tuple(1, 0.0, 2));
    EXPECT_EQ(requests[11], std::make_tuple(1, 100.0, 2));
    // The answers are the control's calls; the requests themselves are not.
    const std::vector<ChartCall> calls = chart.TakeCalls();
    ASSERT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls[0].kind, "call");
    EXPECT_EQ(calls[0].dispid, kAnswerLabel);

    // Points alone do not lay the axes out again: no new requests on the once-a-second update.
    requests.clear();
    chart.PutPoint(1, 0, Start().Value());
    chart.PutPoint(1, 1, 10.0);
    chart.Snapshot();
    EXPECT_TRUE(requests.empty());
    // Nor does moving the time window.
    scene.TimeRange(Start().AddSeconds(1), End().AddSeconds(1));
    chart.Snapshot();
    EXPECT_TRUE(requests.empty());

    // One valid tag: the right axis shows no labels and asks for none.
    scene.Scale({{"FIC101", 0, 250, 0, ChartPalette::TraceDefault(0)}}, 0, 0);
    requests.clear();
    EXPECT_TRUE(Texts(2).isEmpty());
    EXPECT_EQ(requests.size(), 6u);
    for (const auto& request : requests)
        EXPECT_EQ(std::get<2>(request), 1);
}

TEST_F(ChartLabels, AnswerOutsideARequestChangesNothing)
{
    chart.Call(kAnswerLabel, {QStringLiteral("stray")});
    EXPECT_EQ(Texts(2), (QStringList{"0", "20", "40", "60", "80", "100"}));
}

TEST_F(ChartLabels, LabelsSitInTheirAxisColoursWithoutOverlapping)
{
    scene.Scale({{"FIC101", 0, 250, 0, ChartPalette::TraceDefault(0)}, {"PI300", 0, 500, 1, ChartPalette::TraceDefault(1)}}, 0, 1);
    scene.TimeRange(Start(), Start().AddSeconds(12 * 3600));  // two-line labels
    const QImage image = chart.Snapshot();
    const QColor leftColour = Colour::ToQColor(chart.Palette().ColourOf(ChartPalette::kFirstTraceDefault));
    const QColor rightColour = Colour::ToQColor(chart.Palette().ColourOf(ChartPalette::TraceDefault(1)));
    const QColor timeColour = Colour::ToQColor(chart.Palette().ColourOf(ChartPalette::kGrey));
    auto inkOf = [&](const AxisLabel& label, QColor colour) {
        int ink = 0;
        const QRect r = label.rect.toAlignedRect();
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x)
                ink += ColourDistance(image.pixelColor(x, y), colour) < 90;
        return ink;
    };
    for (int axis : {0, 1, 2}) {
        const QColor colour = axis == 0 ? timeColour : axis == 1 ? leftColour : rightColour;
        const std::vector<AxisLabel> labels = chart.AxisLabels(axis);
        ASSERT_FALSE(labels.empty());
        QRectF previous;
        for (const AxisLabel& label : labels) {
            if (!label.shown)
                continue;
            EXPECT_GT(inkOf(label, colour), 5) << "axis " << axis << " " << label.lines.join(' ').toStdString();
            EXPECT_FALSE(label.rect.intersects(previous)) << axis;
            EXPECT_TRUE(QRectF(0, 0, 800, 400).contains(label.rect)) << axis;
            previous = label.rect;
        }
    }
    // Time labels: two lines each, centred under their grid lines.
    const ScaleMap x = chart.TimeMap();
    for (const AxisLabel& label : chart.AxisLabels(0)) {
        EXPECT_EQ(label.lines.size(), 2);
        if (label.rect.left() > 0 && label.rect.right() < 800) {
            EXPECT_NEAR(label.rect.center().x(), x.ToPixel(label.value), 1e-6);
        }
        EXPECT_GT(label.rect.top(), chart.PlotRect().bottom());
    }
}

TEST_F(ChartLabels, CrowdedTimeLabelsAreThinnedNotOverlapped)
{
    chart.resize(260, 200);
    scene.TimeRange(Start(), Start().AddSeconds(20 * 3600), 10);
    const std::vector<AxisLabel> labels = chart.AxisLabels(0);
    int shown = 0;
    for (std::size_t i = 0; i < labels.size(); ++i) {
        if (!labels[i].shown)
            continue;
        ++shown;
        for (std::size_t j = i + 1; j < labels.size(); ++j)
            if (labels[j].shown) {
                EXPECT_FALSE(labels[i].rect.adjusted(-2, 0, 2, 0).intersects(labels[j].rect)) << i << " " << j;
            }
    }
    EXPECT_GE(shown, 2);
    EXPECT_LT(shown, static_cast<int>(labels.size()));
}

// Labels are remembered from one frame to the next as the window slides; each frame's labels are still
// exactly the texts of its ticks, in the format of that frame.
TEST_F(ChartLabels, TimeLabelsFollowTheSlidingWindowAndTheFormat)
{
    const QStringList formats = {QStringLiteral("%H:%N:%S"), QStringLiteral("%N:%S"), QStringLiteral("%D %C|%H:%N")};
    for (int second = 0; second < 600; second += 60) {
        const QString& format = formats[(second / 120) % 3];
        // As a live trend moves its window: the time axis's limits and format, nothing else.
        chart.Put(kSelectAxis, 0);
        chart.Put(kAxisMinimum, Start().AddSeconds(second).Value());
        chart.Put(kSelectAxis, 0);
        chart.Put(kAxisMaximum, End().AddSeconds(second).Value());
        chart.Put(kSelectAxis, 0);
        chart.Put(kLabelFormat, format);
        chart.grab();
        const std::vector<AxisLabel> labels = chart.AxisLabels(0);
        ASSERT_FALSE(labels.empty());
        for (const AxisLabel& label : labels)
            EXPECT_EQ(label.lines, TimeTicks::Format(label.value, format)) << second << " s, " << format.toStdString();
    }
}

TEST(ChartLayout, PlotEdgesArePixelsOfThePlotArea)
{
    FlpGrf chart;
    chart.resize(700, 320);
    ChartScene(chart).Startup(Date::FromParts(2024, 3, 4, 12, 0, 0), false);
    const QRect plot = chart.PlotRect();
    EXPECT_EQ(chart.Get(kPlotLeft).toInt(), plot.left());
    EXPECT_EQ(chart.Get(kPlotRight).toInt(), plot.right());
    EXPECT_EQ(chart.Get(kPlotTop).toInt(), plot.top());
    EXPECT_EQ(chart.Get(kPlotBottom).toInt(), plot.bottom());
    EXPECT_EQ(chart.Get(kPlotTop).typeId(), QMetaType::Short);
    // Room for labels on all sides, and most of the widget for the plot.
    EXPECT_GT(plot.left(), 15);
    EXPECT_LT(plot.right(), 700 - 15);
    EXPECT_GT(plot.top(), 5);
    EXPECT_LT(plot.bottom(), 320 - 20);
    EXPECT_GT(plot.width(), 550);

    // Two-line time labels take more room under the plot; a wider chart a wider plot.
    chart.Put(kSelectAxis, 0);
    chart.Put(kLabelFormat, QStringLiteral("%D %C %Y\r\n%H:%N"));
    const QRect twoLines = chart.PlotRect();
    EXPECT_LT(twoLines.bottom(), plot.bottom());
    chart.resize(900, 320);
    EXPECT_EQ(chart.Get(kPlotRight).toInt() - chart.Get(kPlotLeft).toInt(), twoLines.right() - twoLines.left() + 200);
}

TEST(ChartLayout, FontFamilyFromTheFontTextSizeFromTheSizePut)
{
    FlpGrf chart;
    chart.resize(600, 300);
    chart.Put(kFont, QStringLiteral("Verdana,20"));
    const QFont start = chart.LabelFont();
    // Verdana is rarely installed here: a present sans family stands in, at the control's 8 points.
    EXPECT_TRUE(QFontInfo(start).family().contains(ChartFont::Resolve(QStringLiteral("Verdana"))));
    EXPECT_DOUBLE_EQ(start.pointSizeF(), 8.0);
    EXPECT_FALSE(start.bold());
    const int left = chart.PlotRect().left();

    chart.Put(kFontSize, 16);
    chart.Put(kFontBold, true);
    EXPECT_DOUBLE_EQ(chart.LabelFont().pointSizeF(), 16.0);
    EXPECT_TRUE(chart.LabelFont().bold());
    EXPECT_GT(chart.PlotRect().left(), left) << "bigger labels take more room";
    chart.Put(kFontSize, 0);  // nonsense is ignored
    EXPECT_DOUBLE_EQ(chart.LabelFont().pointSizeF(), 16.0);
    EXPECT_EQ(ChartFont::Family(QStringLiteral("Arial,8,N")), "Arial");
    EXPECT_TRUE(ChartFont::TextBold(QStringLiteral("Arial,8,B")));
}

} // namespace
} // namespace quorvel
