#pragma once

#include "chart/ChartPalette.h"
#include "chart/ChartPoints.h"

#include <QString>
#include <QTimeZone>
#include <array>
#include <optional>
#include <span>
#include <vector>

namespace quorvel {

// One axis as configured. Axis 0 is time (automation dates), 1 the left value axis, 2 the right.
struct ChartAxis {
    double minimum = 0.0;
    double maximum = 100.0;
    double step = 20.0;          // major grid step; for the time axis in stepUnit
    int stepUnit = 3;            // time axis only: 1 hours, 2 minutes, 3 seconds
    bool fixed = true;           // false: the range follows the data
    QString format;              // time axis label format
    bool gridShown = false;
    int gridColour = ChartPalette::kDarkGrey;  // palette indices
    int colour = ChartPalette::kGrey;
    int decimals = -1;           // < 0: as many as the step needs
    bool labelsHidden = false;
    bool inUse = true;
};

// One trace as configured. Trace 0 carries the time of each point and is never drawn.
struct ChartTrace {
    int axis = 1;
    int colour = ChartPalette::kFirstTraceDefault;
    QString name;
    bool missingEnabled = true;  // a point equal to missingMark is no value
    bool missingBreaks = true;   // ...and the line breaks there (otherwise it joins the neighbours)
    double missingMark = -999999.0;
    int lineStyle = 0;           // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    double lineWidth = 1.0;
};

// How the time axis reads beyond the chart's calls: all off by default, so a chart driven by its calls
// alone places its time grid at the axis minimum plus whole steps.
struct TimeAxisOptions {
    bool roundTimes = false;    // grid and labels on round times of the step (whole minutes, quarter hours...)
    bool dayMarks = false;      // a stronger line, with the date, where a new day starts
    bool edgeLabel = false;     // the right edge (the newest time, when live) labelled
    bool absoluteTime = false;  // dates placed by their absolute time in `zone` (ZoneTimeMap), the zone named
    QTimeZone zone;
    bool operator==(const TimeAxisOptions&) const = default;
};

// What the chart shows, in typed form: axes, traces, looks and points. Knows nothing of DISPIDs
// (ChartDispidAdapter turns those into these calls) and draws nothing.
//
// Every setter returns what it changed (a Change mask), so the widget redoes only that; a C++ caller
// that configures a chart directly hands the mask to FlpGrf::Edit. A setter given an axis or trace out
// of range changes nothing. Colours are palette indices.
class ChartModel {
public:
    static constexpr int kAxisCount = 3;
    static constexpr int kTimeAxis = 0;
    static constexpr int kLeftAxis = 1;
    static constexpr int kRightAxis = 2;
    static constexpr int kMaxTraces = ChartPoints::kMaxTraces;
    static constexpr double kMaxLineWidth = 20.0;
    static constexpr double kMinFontPoints = 4.0;
    static constexpr double kMaxFontPoints = 72.0;

    // What a setter changed, so the widget redoes only that.
    enum Change : unsigned {
        kNothing = 0,
        kLayout = 1u << 0,     // plot area, value axes, colours, fonts: the cached static layer
        kTimeLabels = 1u << 1, // time grid and labels
        kTraces = 1u << 2,     // how traces are drawn
        kPoints = 1u << 3,
    };

    ChartModel();

    // Axes.
    unsigned SetAxisRange(int axis, double minimum, double maximum);
    unsigned SetAxisMinimum(int axis, double minimum);
    unsigned SetAxisMaximum(int axis, double maximum);
    // False: the axis spans its data instead of its range.
    unsigned SetAxisFixed(int axis, bool fixed);
    // The major grid step, for the time axis in its step unit (TimeTicks::kUnitHours...).
    unsigned SetGridStep(int axis, double step);
    unsigned SetStepUnit(int axis, int unit);
    unsigned SetGridStep(int axis, double step, int unit) { return SetStepUnit(axis, unit) | SetGridStep(axis, step); }
    // The time axis's label format (TimeTicks::Format).
    unsigned SetLabelFormat(int axis, const QString& format);
    unsigned SetDecimals(int axis, int decimals);
    unsigned SetGridShown(int axis, bool shown);
    unsigned SetGridColour(int axis, int index);
    unsigned SetAxisColour(int axis, int index);
    unsigned SetLabelsHidden(int axis, bool hidden);
    // The right axis shows labels only while in use.
    unsigned SetAxisInUse(int axis, bool inUse);
    unsigned SetTimeAxisOptions(const TimeAxisOptions& options);

    // Traces: 0 is time, 1.. the drawn ones.
    unsigned SetTraceCount(int count);
    unsigned SetTraceAxis(int trace, int axis);
    unsigned SetTraceColour(int trace, int index);
    // Device-independent pixels; a width that is not finite or negative is ignored.
    unsigned SetTraceWidth(int trace, double width);
    unsigned SetTraceStyle(int trace, int style);
    unsigned SetTraceName(int trace, const QString& name);
    unsigned SetMissingEnabled(int trace, bool enabled);
    unsigned SetMissingBreaks(int trace, bool breaks);
    unsigned SetMissingMark(int trace, double mark);

    // Looks.
    unsigned SetBackColour(int index);
    unsigned SetPlotBackColour(int index);
    // The stock background of the control that holds the chart: kept, and read back, but never painted
    // over the chart's own background.
    unsigned SetStockBackColour(int index);
    unsigned SetFrameColour(int index);
    unsigned SetBorderStyle(int style);
    // "Family,size[,B|N]" (ChartFont).
    unsigned SetFontText(const QString& text);
    // Clamped to kMinFontPoints..kMaxFontPoints; a size that is not finite and positive is ignored.
    unsigned SetFontSize(double points);
    unsigned SetFontBold(bool bold);

    // Points: point from 1; trace 0 holds times (automation dates). kNothing when out of bounds.
    // Inline: the control writes every point of every pass through here.
    [[gnu::always_inline]] unsigned SetPoint(int point, int trace, double value)
    {
        return points_.Set(point, trace, value) ? kPoints : kNothing;
    }
    // A block of point writes (ChartPoints::SetBlock); nullopt, with nothing stored, when the block must
    // be written one point at a time.
    std::optional<unsigned> SetPoints(int firstPoint, std::span<const int> traces, std::span<const double> values)
    {
        if (!points_.SetBlock(firstPoint, traces, values))
            return std::nullopt;
        return values.size() >= traces.size() && !traces.empty() ? kPoints : kNothing;
    }
    unsigned ClearPoints();

    const ChartAxis& Axis(int axis) const;
    const ChartTrace& Trace(int trace) const;
    const TimeAxisOptions& TimeOptions() const { return timeOptions_; }
    int TraceCount() const { return traceCount_; }
    int BackColour() const { return backColour_; }
    int PlotBackColour() const { return plotBackColour_; }
    int StockBackColour() const { return stockBackColour_; }
    int FrameColour() const { return frameColour_; }
    int BorderStyle() const { return borderStyle_; }
    const QString& FontText() const { return fontText_; }
    double FontPointSize() const { return fontPointSize_; }
    bool FontBold() const { return fontBold_; }
    const ChartPoints& Points() const { return points_; }
    // What the frame cache has taken in of the points (ChartPoints::MarkSeen).
    void MarkPointsSeen() { points_.MarkSeen(); }
    // True when some axis follows its data, so writing points moves it.
    bool PointsMoveAxes() const;

private:
    ChartAxis* AxisAt(int axis);
    ChartTrace* TraceAt(int trace);
    // Time-axis settings change only the time grid and labels, drawn afresh on every frame; the value
    // axes live in the cached static layer.
    static unsigned AxisChange(int axis) { return axis == kTimeAxis ? kTimeLabels : kLayout; }

    std::array<ChartAxis, kAxisCount> axes_;
    TimeAxisOptions timeOptions_;
    std::vector<ChartTrace> traces_;
    int traceCount_ = 2;
    int backColour_ = ChartPalette::kBlack;
    int plotBackColour_ = ChartPalette::kBlack;
    int stockBackColour_ = ChartPalette::kBlack;
    int frameColour_ = ChartPalette::kGrey;
    int borderStyle_ = 0;
    QString fontText_ = QStringLiteral("Arial,8,N");
    double fontPointSize_ = 8.0;
    bool fontBold_ = false;
    ChartPoints points_;
};

} // namespace quorvel
