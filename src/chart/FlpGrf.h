#pragma once

#include "common/AutomationError.h"
#include "common/ChartDispatch.h"
#include "chart/ChartCall.h"
#include "chart/ChartCallRecord.h"
#include "chart/ChartModel.h"
#include "chart/ChartPainter.h"
#include "chart/ChartPalette.h"
#include "chart/EnvelopeBands.h"
#include "chart/RangeMarkLayer.h"
#include "chart/ScaleMap.h"
#include "chart/TimeAxisMarks.h"

#include <QFont>
#include <QImage>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace quorvel {

class ChartOverlay;
class EnvelopeLayer;

// The trend chart, reached like the outside chart control it stands in for: by DISPID (ChartDispid).
// The widget, and a thin adapter from those calls to the parts that do the work:
//
//   ChartDispidAdapter  DISPIDs and variants -> the typed ChartModel (axes, traces, looks, points)
//   ChartCallRecord     the record of every call, for tests and scripts
//   AutoRange           the range each axis shows
//   ChartLayout         plot area, ticks and labels (ScaleMap, TimeTicks, ValueTicks, LabelPlacer,
//                       ChartGeometry)
//   StaticLayer,        the two caches of a frame: what the once-a-second update leaves alone, and the
//   TraceCache          traces decimated onto pixel columns (TraceDecimator)
//   ChartPainter        paints what it is given
//   ChartOverlay        cursor and zoom shapes, the mouse, and the point under it (PointHitTester)
//
// A frame blits the static layer, then draws the time grid and labels, the traces and the overlay.
class FlpGrf : public QWidget, public ChartDispatch {
    Q_OBJECT
public:
    static constexpr std::size_t kMaxRecordedCalls = ChartCallRecord::kMaxCalls;
    // The automation error number of a call whose arguments the chart cannot take ("invalid procedure
    // call or argument").
    static constexpr int kErrorInvalidArgument = 5;

    explicit FlpGrf(QWidget* parent = nullptr);
    ~FlpGrf() override;

    Q_INVOKABLE void Put(int dispid, const QVariant& value) override;
    // The point put (261) fails visibly when its indexes are not two whole numbers, or when the point lies
    // outside what one call may allocate (ChartPoints::kMaxReach beyond the trace's last point, or past
    // ChartPoints::kMaxPoints): it reports an AutomationError with kErrorInvalidArgument and stores nothing.
    Q_INVOKABLE void PutIndexed(int dispid, const QVariantList& indexes, const QVariant& value) override;
    Q_INVOKABLE QVariant Get(int dispid, const QVariantList& indexes = {}) override;
    Q_INVOKABLE QVariant Call(int dispid, const QVariantList& args = {}) override;
    void PutPoint(int point, int trace, double value) override;
    // Taken whole while the call record is off; with it on, point by point so the record is the same.
    void PutPoints(int firstPoint, std::span<const int> traces, std::span<const double> values) override;

    // Typed configuration for C++ callers: `edit` calls the model's setters and returns their Change
    // masks or-ed together, and the chart redoes what they changed. Typed calls are not DISPID calls,
    // so they do not appear in the call record.
    //   chart.Edit([](ChartModel& m) { return m.SetAxisRange(1, 0, 250) | m.SetGridStep(1, 50); });
    template <typename EditFn>
    void Edit(EditFn&& edit)
    {
        Apply(std::forward<EditFn>(edit)(model_));
    }

    // How a failed call is reported. Without a handler the chart throws the AutomationError to its C++
    // caller, as an outside component does; a script host installs a handler that turns it into a script
    // error, since an exception must not cross the script engine.
    void SetFailureHandler(std::function<void(const AutomationError&)> handler) { failureHandler_ = std::move(handler); }

    // The call record: on by default; the chart's own doings never appear in it.
    void SetRecording(bool on) { record_.SetRecording(on); }
    bool IsRecording() const { return record_.IsRecording(); }
    // The calls recorded since the last take.
    std::vector<ChartCall> TakeCalls() { return record_.Take(); }
    const ChartCallRecord& CallRecord() const { return record_; }

    // A trace beyond its value axis held at the plot's edge with a mark pointing the way (RangeMarkLayer);
    // off in a bare chart, and the control turns it on. Off, such a trace leaves the plot unmarked.
    void SetRangeMarks(bool shown);
    bool RangeMarks() const { return rangeMarks_.Shown(); }

    const ChartPalette& Palette() const { return palette_; }
    const ChartModel& Model() const { return model_; }
    // The overlay's shapes can be drawn with typed calls too (Create, Select, MoveSelected, ...).
    ChartOverlay& Overlay() { return *overlay_; }
    const ChartOverlay& Overlay() const { return *overlay_; }

    // A trace's envelope, in the units of its axis, drawn behind the traces (EnvelopeLayer); a typed call
    // only, not in the call record.
    void SetEnvelope(int trace, const TraceEnvelope& envelope);
    const EnvelopeLayer& Envelopes() const;

    // The layout as it stands now (computed on demand, with its label requests).
    QRect PlotRect();
    ScaleMap TimeMap();
    // Where the time axis runs in absolute time across a change of summer time, a position on it and a
    // wall-clock date are not linear in each other. The fraction of the time range, read linearly in
    // wall-clock dates, of the instant at `fraction` of the axis; and the axis date of a wall-clock date
    // (for TimeMap). Both are the identity with no change in view.
    double WallFraction(double fraction);
    double AxisDate(double localDays);
    // Axis 1 (left) or 2 (right).
    ScaleMap ValueMap(int axis);
    // The labels of an axis as last placed (0 time, 1 left, 2 right), with `shown` false for those
    // dropped to avoid overlap. Value labels carry the text answered to their label request.
    std::vector<AxisLabel> AxisLabels(int axis);
    // The time axis's reading aids as last laid out (TimeAxisOptions).
    TimeMarksScene TimeMarks();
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
    struct Parts;

    void Apply(unsigned change);
    void Fail(const QString& description);
    void ScheduleUpdate();
    void EnsureLayout();
    void Paint(QPainter& painter, double dpr);
    // Raises a label request and returns the answer given through Call(198) while it was raised.
    template <typename Raise>
    std::optional<QString> Ask(Raise raise);
    QVariant PositionToValue(double twips, int axis);

    ChartPalette palette_;
    ChartModel model_;
    ChartCallRecord record_;
    ChartOverlay* overlay_ = nullptr;
    RangeMarkLayer rangeMarks_;
    std::unique_ptr<Parts> parts_;
    // Points decide an axis's range (a range not fixed), so writing them redoes the layout.
    bool pointsMoveAxes_ = false;
    bool updatePending_ = false;
    bool answering_ = false;
    std::optional<QString> answer_;
    std::function<void(const AutomationError&)> failureHandler_;
};

} // namespace quorvel
