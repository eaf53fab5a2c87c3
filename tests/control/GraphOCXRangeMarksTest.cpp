#include "ControlFixture.h"

#include "chart/ChartPainter.h"
#include "chart/FlpGrf.h"

#include <QApplication>
#include <QMetaProperty>
#include <QSignalSpy>

using namespace quorvel;

// A value beyond its tag's range, through the running control: held at the plot's edge with a mark, or,
// with the option off, gone from the plot as before.
class RangeMarks : public ControlTest {
protected:
    void ShowFlowAbove(float flow)
    {
        control->SetNumTags(2);
        control->SetTagParameter(1, QStringLiteral("FIC101.PV"));
        control->SetTagParameter(2, QStringLiteral("LIC205.PV"));
        Connect();
        control->DefineTags();
        control->SetPVEUHI(1, 200.0f);
        control->show();
        for (int s = 0; s < 20; ++s) {
            control->PutValues(std::vector<float>{flow, 50.0f});
            Clock::Advance(1);
            control->tmr1sec_Timer();
        }
        QApplication::processEvents();
    }
    // Pixels within a small distance of the flow trace's colour in rows [top, bottom] of the plot.
    int FlowInk(const QImage& image, int top, int bottom)
    {
        FlpGrf& chart = control->Chart();
        const QColor colour = chart.Palette().ToQColor(chart.Model().Trace(1).colour);
        const QRect plot = chart.PlotRect();
        int ink = 0;
        for (int y = std::max(top, 0); y <= std::min(bottom, image.height() - 1); ++y)
            for (int x = plot.left() + 1; x < plot.right(); ++x) {
                const QColor p = image.pixelColor(x, y);
                ink += std::abs(p.red() - colour.red()) + std::abs(p.green() - colour.green()) +
                           std::abs(p.blue() - colour.blue()) < 60;
            }
        return ink;
    }
};

TEST_F(RangeMarks, AFlowAboveItsRangeRunsAlongTheTopEdgeUnderAnUpwardMark)
{
    ShowFlowAbove(285.2f);
    EXPECT_TRUE(control->RangeMarks());
    const QRect plot = control->Chart().PlotRect();
    const QImage image = control->Chart().Snapshot().convertToFormat(QImage::Format_RGB32);
    const int markDepth = static_cast<int>(ChartPainter::kRangeMarkHeight);
    // The held line on the top edge, across the samples' stretch.
    EXPECT_GE(FlowInk(image, plot.top(), plot.top() + 1), 20);
    // The mark: a triangle's body below the edge, wider near the base than at the tip, and nothing of the
    // flow anywhere else in the plot (the level's 50 % is drawn in its own colour).
    const int nearTip = FlowInk(image, plot.top() + 2, plot.top() + 2);
    const int nearBase = FlowInk(image, plot.top() + markDepth - 1, plot.top() + markDepth - 1);
    EXPECT_GT(nearTip, 0);
    EXPECT_GT(nearBase, nearTip);
    EXPECT_EQ(FlowInk(image, plot.top() + markDepth + 2, plot.bottom()), 0);
}

TEST_F(RangeMarks, OffTheTraceLeavesThePlotUnmarkedAndTheOptionIsNotStored)
{
    ShowFlowAbove(285.2f);
    QSignalSpy changed(control.get(), &GraphOCX::RangeMarksChanged);
    Set("RangeMarks", false);
    Set("RangeMarks", false);
    ASSERT_EQ(changed.count(), 1);
    EXPECT_FALSE(changed.at(0).at(0).toBool());
    const QRect plot = control->Chart().PlotRect();
    const QImage image = control->Chart().Snapshot().convertToFormat(QImage::Format_RGB32);
    EXPECT_EQ(FlowInk(image, plot.top() + 1, plot.bottom()), 0);

    const QMetaObject* meta = control->metaObject();
    const QMetaProperty property = meta->property(meta->indexOfProperty("RangeMarks"));
    ASSERT_TRUE(property.isValid());
    EXPECT_FALSE(property.isStored());
    Set("RangeMarks", true);
    EXPECT_EQ(changed.count(), 2);
}

TEST_F(RangeMarks, AFlowWithinItsRangeIsDrawnWhereItIs)
{
    ShowFlowAbove(150.0f);
    FlpGrf& chart = control->Chart();
    const QRect plot = chart.PlotRect();
    const int row = static_cast<int>(chart.ValueMap(1).ToPixel(150.0));
    const QImage image = chart.Snapshot().convertToFormat(QImage::Format_RGB32);
    EXPECT_GT(FlowInk(image, row - 1, row + 1), 20);
    EXPECT_EQ(FlowInk(image, plot.top(), plot.top() + static_cast<int>(ChartPainter::kRangeMarkHeight)), 0);
}
