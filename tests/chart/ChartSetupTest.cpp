/*
 * Tests ChartSetup's helpers by recording the FlpGrf calls they make and comparing them, in order,
 * with expected put and call lists. The cases cover Startup's full trace, colour, axis, mouse,
 * overlay and font sequence. They also cover the unit and label format that HourSteps and
 * TimeLabels choose for a span, and the calls ZoomedRange makes before a zoomed range is plotted.
 */
#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"
#include "common/ChartDispid.h"

#include <gtest/gtest.h>

using namespace quorvel;
using namespace quorvel::ChartDispid;

namespace {

// One expected recorded call: kind is "put" or "call", followed by the dispid and the arguments.
struct Expected {
    const char* kind;
    int dispid;
    QVariantList args;
};

void ExpectCalls(const std::vector<ChartCall>& calls, const std::vector<Expected>& expected)
{
    // The counts must match exactly, so a missing or extra call fails before any contents are
    // compared.
    ASSERT_EQ(calls.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_EQ(calls[i].kind, QString::fromLatin1(expected[i].kind)) << "call " << i;
        EXPECT_EQ(calls[i].dispid, expected[i].dispid) << "call " << i;
        ASSERT_EQ(calls[i].args.size(), expected[i].args.size()) << "call " << i;
        for (int a = 0; a < expected[i].args.size(); ++a) {
            const QVariant& got = calls[i].args[a];
            const QVariant& want = expected[i].args[a];
            // Strings and bools must match exactly. Every other argument is compared as a double
            // with EXPECT_DOUBLE_EQ, so integer expectations match numeric arguments of any
            // variant type, and date values tolerate tiny rounding.
            if (want.metaType() == QMetaType::fromType<QString>() || want.metaType() == QMetaType::fromType<bool>())
                EXPECT_EQ(got, want) << "call " << i << " arg " << a;
            else
                EXPECT_DOUBLE_EQ(got.toDouble(), want.toDouble()) << "call " << i << " arg " << a;
        }
    }
}

TEST(ChartSetupTest, StartupConfiguresTracesColoursAxesMouseOverlayAndFontInOrder)
{
    const Date now = Date::FromParts(2026, 12, 5, 10, 0, 0);
    // Startup fills the time axis with the minute that ends at now; minuteAgo is the expected
    // minimum.
    const double minuteAgo = Date::FromParts(2026, 12, 5, 9, 59, 0).Value();
    FlpGrf chart;
    chart.SetRecording(true);
    ChartSetup::Startup(chart, ChartSetup::Colours{}, false, now);
    // The order matters: each axis or trace setting follows the kSelectAxis or kSelectTrace that
    // picks its target, so reordering Startup would apply settings to the wrong axis or trace.
    ExpectCalls(chart.TakeCalls(), {
        {"put", kTraceCount, {2}}, {"put", kFrameColour, {8}}, {"put", kBorderStyle, {0}},
        {"put", kBackColour, {0}}, {"put", kPlotBackColour, {0}}, {"put", kStockBackColour, {0}},
        {"put", kSelectAxis, {0}}, {"put", kAxisRangeFixed, {true}}, {"put", kAxisColour, {8}},
        {"put", kGridShown, {false}}, {"put", kGridColour, {4}}, {"put", kAxisMaximum, {now.Value()}},
        {"put", kAxisMinimum, {minuteAgo}}, {"put", kLabelFormat, {"%H:%N:%S"}}, {"put", kStepUnit, {3}},
        {"put", kGridStep, {12}}, {"put", kSelectTrace, {0}}, {"put", kTraceAxis, {0}},
        {"put", kSelectAxis, {1}}, {"put", kAxisRangeFixed, {true}}, {"put", kAxisMaximum, {100}},
        {"put", kAxisMinimum, {0}}, {"put", kGridStep, {20}}, {"put", kAxisColour, {8}},
        {"put", kGridShown, {false}}, {"put", kGridColour, {4}},
        {"put", kSelectAxis, {2}}, {"put", kAxisRangeFixed, {true}}, {"put", kRightAxisInUse, {1}},
        {"put", kAxisMaximum, {100}}, {"put", kAxisMinimum, {0}}, {"put", kGridStep, {20}},
        {"put", kAxisColour, {8}}, {"put", kSelectTrace, {1}}, {"put", kTraceAxis, {1}},
        {"put", kTraceLineWidth, {1}},
        {"call", kEnableMouseEvents, {1, 1}}, {"call", kEnableOverlay, {1}},
        {"call", kOverlayPen, {12, 0, 0, 1, 1}}, {"put", kFont, {"Verdana,20"}},
    });
}

// Spans up to eight hours are labelled in seconds, up to 47 h 29 min in minutes, longer ones in hours
// (the hours rounded half to even, so 47 h 30 min counts as 48).
TEST(ChartSetupTest, TimeLabelsFollowTheSpan)
{
    struct Case {
        qint64 seconds;
        bool hourSteps;
        int unit;
        const char* format;
    };
    // Boundary pairs. Exactly 8 h stays in seconds, and one second more switches to minutes with
    // the two-line date-and-time format. 47 h 29 min is the last span in minutes, and 47 h 30 min
    // rounds to 48 and switches to hours.
    const Case cases[] = {
        {8 * 3600, false, kStepUnitSeconds, "%H:%N:%S"},
        {8 * 3600 + 1, false, kStepUnitMinutes, "%D %C %Y\r\n%H:%N"},
        {47 * 3600 + 29 * 60, false, kStepUnitMinutes, "%D %C %Y\r\n%H:%N"},
        {47 * 3600 + 30 * 60, true, kStepUnitHours, "%D %C %Y\r\n%H:%N"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ChartSetup::HourSteps(c.seconds), c.hourSteps) << c.seconds;
        FlpGrf chart;
        // 5 is the number of divisions; only the unit and format are checked here.
        ChartSetup::TimeLabels(chart, c.seconds, 5);
        EXPECT_EQ(chart.Model().Axis(0).stepUnit, c.unit) << c.seconds;
        EXPECT_EQ(chart.Model().Axis(0).format, QString::fromLatin1(c.format)) << c.seconds;
    }
}

} // namespace

namespace {

// Before a zoomed range is plotted: the tag traces, the time trace on a fixed time axis, and labels for
// the range's span in the window's divisions.
TEST(ChartSetupTest, ZoomedRangeChoosesTheUnitStepAndFormatOfTheSpan)
{
    struct Case {
        qint64 spanSeconds;
        int divisions;
        int unit;
        double step;
        const char* format;
    };
    // The step is the span divided by the divisions, in the chosen unit: 600 / 5 = 120 s, 28800 /
    // 4 = 7200 s, 28801 s over one division is 28801 / 60 min, and 48 h over 6 is 8 h.
    const Case cases[] = {
        {600, 5, kStepUnitSeconds, 120.0, "%H:%N:%S"},
        {28800, 4, kStepUnitSeconds, 7200.0, "%H:%N:%S"},
        {28801, 1, kStepUnitMinutes, 28801.0 / 60.0, "%D %C %Y\r\n%H:%N"},
        {48 * 3600, 6, kStepUnitHours, 8.0, "%D %C %Y\r\n%H:%N"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.spanSeconds);
        FlpGrf chart;
        chart.SetRecording(true);
        // 3 tags give 4 traces, the extra one being time trace 0 on axis 0.
        ChartSetup::ZoomedRange(chart, 3, c.spanSeconds, c.divisions);
        // kSelectAxis 0 appears twice: once before the range is fixed, and again before the label
        // settings.
        ExpectCalls(chart.TakeCalls(), {
            {"put", kTraceCount, {4}}, {"put", kBorderStyle, {0}}, {"put", kSelectTrace, {0}},
            {"put", kTraceAxis, {0}}, {"put", kSelectAxis, {0}}, {"put", kAxisRangeFixed, {true}},
            {"put", kSelectAxis, {0}}, {"put", kStepUnit, {c.unit}}, {"put", kGridStep, {c.step}},
            {"put", kLabelFormat, {QString::fromLatin1(c.format)}},
        });
    }
}

} // namespace
