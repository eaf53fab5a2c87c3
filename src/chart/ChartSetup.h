#pragma once

#include "chart/ChartPalette.h"
#include "common/Date.h"

#include <QString>
#include <QtGlobal>
#include <cstdint>
#include <functional>
#include <vector>

namespace quorvel {

class ChartDispatch;

// The control's sequences of chart calls, written once: the start-up configuration, the chart reset, the
// scaling of the three axes and the time-axis labels. The control sends them, and so do the chart's tests,
// the benchmarks and the picture maker, so all of them drive the chart exactly as the control does.
class ChartSetup {
public:
    struct Colours {
        int frameIndex = ChartPalette::kGrey;
        int gridIndex = ChartPalette::kDarkGrey;
        int backIndex = ChartPalette::kBlack;
    };

    // One tag's trace as the axis scaling sees it.
    struct Trace {
        QString name;
        float lo = 0.0f;
        float hi = 100.0f;
        int decimals = 0;
        int colourIndex = ChartPalette::kFirstTraceDefault;
    };

    // Trace t (from 1) shows traces[t - 1]; `selected` is on the left axis in its units, every other trace
    // on the right axis in percent, which takes the colour of `rightAxisTrace`.
    struct Axes {
        std::vector<Trace> traces;
        int selected = 0;
        int rightAxisTrace = 0;
        // With one valid tag the right axis has nothing to show.
        bool rightAxisHidden = false;
    };

    // Called for each trace as it is configured, with the colour the chart now draws it in.
    using TraceConfigured = std::function<void(int slot, std::uint32_t colour)>;

    static constexpr int kStartupTimeSpanSeconds = 60;
    static constexpr int kStartupTimeStepSeconds = 12;
    static constexpr int kPercentTop = 100;
    static constexpr int kPercentStep = 20;
    // Five value divisions: the left axis's step is a fifth of its range.
    static constexpr double kValueStepFraction = 0.2;
    static constexpr qint64 kSecondsLabelLimit = 28800; // eight hours
    static constexpr qint64 kHoursLabelFromHours = 48;
    static constexpr double kSecondsPerMinute = 60.0;
    static constexpr double kSecondsPerHour = 3600.0;
    static inline const QString kTimeFormat = QStringLiteral("%H:%N:%S");
    static inline const QString kDateTimeFormat = QStringLiteral("%D %C %Y\r\n%H:%N");
    static inline const QString kStartupFont = QStringLiteral("Verdana,20");

    // Two traces (time and one tag), colours by palette index, the three axes over the minute before
    // `now`, mouse events, the overlay and its cursor pen, the font.
    static void Startup(ChartDispatch& chart, const Colours& colours, bool gridShown, Date now);
    // Declares `tagCount` tag traces and the background, and puts the time trace on the time axis.
    static void ResetChart(ChartDispatch& chart, int tagCount, int backIndex);
    static void ScaleAxes(ChartDispatch& chart, const Axes& axes, const TraceConfigured& configured = {});
    // Spans of two days or more are labelled in hours; the caller chooses their divisions.
    static bool HourSteps(qint64 spanSeconds);
    // Step unit, step and label format of the time axis for a span shared into `divisions`.
    static void TimeLabels(ChartDispatch& chart, qint64 spanSeconds, int divisions);
    // Before a zoomed range is plotted: `tagCount` tag traces, the time trace on the time axis with a fixed
    // range, and the time labels for a span of `spanSeconds` in `divisions`.
    static void ZoomedRange(ChartDispatch& chart, int tagCount, qint64 spanSeconds, int divisions);

private:
    static std::uint32_t ColourOfIndex(ChartDispatch& chart, int index);
};

} // namespace quorvel
