#pragma once

#include "common/ChartDispatch.h"
#include "chart/ChartCall.h"
#include "chart/ChartModel.h"
#include "chart/ChartPainter.h"
#include "chart/ChartPalette.h"
#include "chart/ScaleMap.h"

#include <QFont>
#include <QImage>
#include <QWidget>
#include <memory>
#include <optional>
#include <vector>

class QFontMetricsF;

namespace quorvel {

class ChartOverlay;

// The trend chart, reached like the outside chart control it stands in for: by DISPID (ChartDispid).
//
// Inside, four parts keep to their own jobs: ChartModel holds what the calls set (axes, traces,
// points); ScaleMap, TimeTicks, ValueTicks, LabelPlacer and ChartGeometry work out where things go;
// TraceDecimator applies the data rules (gaps, range, min/max per pixel column); ChartPainter paints.
// ChartOverlay owns the cursor and zoom shapes and the mouse.
//
// Drawing is layered so the once-a-second update does not redraw what did not change: the static
// layer (background, value grids, frame, value labels) is cached as an image keyed by size, device
// pixel ratio and the settings it shows; each frame blits it, then draws the time grid and labels,
// the traces and the overlay.
class FlpGrf : public QWidget, public ChartDispatch {
    Q_OBJECT
public:
    // The record keeps at most this many calls; older ones are dropped first.
    static constexpr std::size_t kMaxRecordedCalls = 500000;
    // The pointer must rest this close (pixels) to a drawn point to ask for its label.
    static constexpr double kPointHitRadius = 6.0;

    explicit FlpGrf(QWidget* parent = nullptr);
    ~FlpGrf() override;

    Q_INVOKABLE void Put(int dispid, const QVariant& value) override;
    Q_INVOKABLE void PutIndexed(int dispid, const QVariantList& indexes, const QVariant& value) override;
    Q_INVOKABLE QVariant Get(int dispid, const QVariantList& indexes = {}) override;
    Q_INVOKABLE QVariant Call(int dispid, const QVariantList& args = {}) override;
    void PutPoint(int point, int trace, double value) override;

    // The call record: on by default; the chart's own doings never appear in it.
    void SetRecording(bool on) { recording_ = on; }
    bool IsRecording() const { return recording_; }
    // The calls recorded since the last take.
    std::vector<ChartCall> TakeCalls();

    const ChartPalette& Palette() const { return palette_; }
    const ChartModel& Model() const { return model_; }
    const ChartOverlay& Overlay() const { return *overlay_; }

    // The layout as it stands now (computed on demand, with its label requests).
    QRect PlotRect();
    ScaleMap TimeMap();
    // Axis 1 (left) or 2 (right).
    ScaleMap ValueMap(int axis);
    // The labels of an axis as last placed (0 time, 1 left, 2 right), with `shown` false for those
    // dropped to avoid overlap. Value labels carry the text answered to their label request.
    std::vector<AxisLabel> AxisLabels(int axis);
    QFont LabelFont();
    // The chart rendered at its present size into an image of that device pixel ratio.
    QImage Snapshot(double dpr = 1.0);

    QSize sizeHint() const override;

signals:
    // Mouse events in twips relative to the chart; button and shift use the VB codes (1 left,
    // 2 right, 4 middle; 1 Shift, 2 Ctrl, 4 Alt). Raised after the control calls 194.
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    // The pointer rests on drawn point `point` (from 1) of trace `trace`; a synchronous answer through
    // Call(198, {text}) is shown as a tool tip.
    void PointLabelRequest(int trace, int point);
    // Raised with code 1 for every numeric value-axis label as the labels are laid out; `value` is the
    // tick's value. A synchronous answer through Call(198, {text}) replaces the label's text.
    void AxisLabelRequest(int code, double value, int axis);
    // Raised before MouseDown: 32 when the press lands on an overlay line (the cursor), else 0.
    void ChartEvent(int code);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Record(int kind, int dispid, QVariantList args);
    void Trim();
    void RecordPoint(int point, int trace, double value);
    void Apply(unsigned change);
    void ScheduleUpdate();

    struct Range {
        double minimum;
        double maximum;
    };
    Range EffectiveRange(int axis) const;
    bool AnyAutoValueAxis() const;

    void EnsureLayout();
    void EnsureTimeLabels();
    void EnsureStaticLayer(QSize size, double dpr);
    void EnsureTraces(double dpr);
    void Paint(QPainter& painter, double dpr);

    std::optional<QString> RequestAxisLabel(int code, double value, int axis);
    std::optional<QString> RequestPointLabel(int trace, int point);
    std::optional<QString> PointLabelAt(QPointF position);
    QVariant PositionToValue(double twips, int axis);
    QColor ColourOf(int index) const;

    ChartPalette palette_;
    ChartModel model_;
    ChartOverlay* overlay_ = nullptr;
    bool recording_ = true;
    // The record as kept: a point write (the bulk of it) without a variant list, made into a ChartCall
    // only when taken.
    struct RecordEntry {
        int kind = 0;  // 0 put, 1 get, 2 call
        int dispid = 0;
        int point = 0;
        int trace = 0;
        double value = 0.0;
        bool compactPoint = false;
        QVariantList args;
    };
    std::vector<RecordEntry> calls_;

    // Layout.
    bool layoutValid_ = false;
    bool inLayout_ = false;
    std::size_t layoutGeneration_ = 0;
    QSize layoutSize_;
    QRect plot_;
    QFont font_;
    std::unique_ptr<QFontMetricsF> metrics_;
    AxisScene leftScene_;
    AxisScene rightScene_;
    bool timeValid_ = false;
    AxisScene timeScene_;

    // Static layer.
    QImage staticLayer_;
    std::size_t staticGeneration_ = static_cast<std::size_t>(-1);

    // Decimated traces and what they were made from.
    struct TraceKey {
        std::size_t points = static_cast<std::size_t>(-1);
        std::size_t traces = 0;
        std::size_t layout = 0;
        double timeMin = 0.0;
        double timeMax = 0.0;
        double dpr = 0.0;
        bool operator==(const TraceKey&) const = default;
    };
    TraceKey traceKey_;
    std::size_t tracesGeneration_ = 0;
    std::vector<double> xs_;
    std::vector<TracePolylines> polylines_;

    // A label request being answered.
    // Points decide an axis's range (a range not fixed), so writing them redoes the layout.
    bool pointsMoveAxes_ = false;
    bool answering_ = false;
    std::optional<QString> answer_;
    bool updatePending_ = false;
};

} // namespace quorvel
