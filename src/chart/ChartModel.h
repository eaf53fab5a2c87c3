#pragma once

#include "chart/ChartPoints.h"

#include <QHash>
#include <QString>
#include <QVariant>
#include <array>
#include <optional>
#include <vector>

namespace quorvel {

class ChartPalette;

// One axis as the calls set it. Axis 0 is time (automation dates), 1 the left value axis, 2 the right.
struct ChartAxis {
    double minimum = 0.0;
    double maximum = 100.0;
    double step = 20.0;          // major grid step; for the time axis in stepUnit
    int stepUnit = 3;            // time axis only: 1 hours, 2 minutes, 3 seconds
    bool fixed = true;           // false: the range follows the data
    QString format;              // time axis label format
    bool gridShown = false;
    int gridColour = 4;          // palette indices
    int colour = 8;
    int decimals = -1;           // < 0: as many as the step needs
    bool labelsHidden = false;
    bool inUse = true;
};

// One trace as the calls set it. Trace 0 carries the time of each point and is never drawn.
struct ChartTrace {
    int axis = 1;
    int colour = 22;
    QString name;
    bool missingEnabled = true;  // a point equal to missingMark is no value
    bool missingBreaks = true;   // ...and the line breaks there (otherwise it joins the neighbours)
    double missingMark = -999999.0;
    int lineStyle = 0;           // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot, 5 none
    double lineWidth = 1.0;
};

// Everything the chart's calls set: axes, traces, looks and points. It knows the DISPIDs and turns
// their variants into typed state; it draws nothing.
class ChartModel {
public:
    static constexpr int kAxisCount = 3;
    static constexpr int kMaxTraces = ChartPoints::kMaxTraces;

    // What a put changed, so the widget redoes only that.
    enum Change : unsigned {
        kNothing = 0,
        kLayout = 1u << 0,    // plot area, value axes, colours, fonts: the cached static layer
        kTimeAxis = 1u << 1,  // time grid and labels
        kTraces = 1u << 2,    // how traces are drawn
        kPoints = 1u << 3,
    };

    ChartModel();

    // Applies a put to the selected axis or trace (or the chart); the palette resolves colour values.
    unsigned Put(int dispid, const QVariant& value, const ChartPalette& palette);
    // The value a get returns; nullopt for DISPIDs the model does not hold.
    std::optional<QVariant> Get(int dispid) const;

    int SelectedAxis() const { return selectedAxis_; }
    int SelectedTrace() const { return selectedTrace_; }
    const ChartAxis& Axis(int axis) const;
    const ChartTrace& Trace(int trace) const;
    int TraceCount() const { return traceCount_; }

    int BackColour() const { return backColour_; }
    int PlotBackColour() const { return plotBackColour_; }
    int FrameColour() const { return frameColour_; }
    int BorderStyle() const { return borderStyle_; }
    const QString& FontText() const { return fontText_; }
    double FontPointSize() const { return fontPointSize_; }
    bool FontBold() const { return fontBold_; }

    ChartPoints& Points() { return points_; }
    const ChartPoints& Points() const { return points_; }

    // A colour put may carry a palette index (0..255) or an automation colour 0x00BBGGRR (256 and up,
    // which is every palette colour but black): both reach the same palette entry.
    static int ColourIndex(const QVariant& value, const ChartPalette& palette);
    // A date put may be an automation date (double) or a date-time.
    static double DateValue(const QVariant& value);

private:
    ChartTrace& MutableTrace(int trace);
    unsigned PutAxis(int dispid, const QVariant& value, const ChartPalette& palette);
    unsigned PutTrace(int dispid, const QVariant& value, const ChartPalette& palette);

    std::array<ChartAxis, kAxisCount> axes_;
    std::vector<ChartTrace> traces_;
    int traceCount_ = 2;
    int selectedAxis_ = 0;
    int selectedTrace_ = 0;
    int backColour_ = 0;
    int plotBackColour_ = 0;
    int frameColour_ = 8;
    int borderStyle_ = 0;
    QString fontText_ = QStringLiteral("Arial,8,N");
    double fontPointSize_ = 8.0;
    bool fontBold_ = false;
    ChartPoints points_;
    // The values as put, keyed by DISPID and the selection they applied to, so a get returns what was
    // put (a colour read back as it was written).
    QHash<qint64, QVariant> asPut_;
};

} // namespace quorvel
