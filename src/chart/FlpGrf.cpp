/*
 * Carries out the chart widget. Each DISPID Put, PutIndexed, Get or Call is recorded first, then
 * handled here, sent to the overlay, or sent to the adapter, which edits the model and returns a
 * Change mask. Apply turns such a mask into invalidations of the layout and the trace cache and
 * one scheduled repaint; point writes take a shorter way that only schedules a repaint unless
 * points decide an axis's range. Paint readies the layout, the static layer, the time layout and
 * the trace polylines in turn, then either blits the layer (or the envelope backdrop) or, with no
 * envelope and a target that allows it, writes the layer straight into the frame band by band.
 * Label requests go out as signals and are answered synchronously through Call(kAnswerLabel) while
 * Ask holds its window open.
 */
#include "chart/FlpGrf.h"

#include "common/ChartDispid.h"
#include "common/CheckedNumber.h"
#include "chart/ChartDispidAdapter.h"
#include "chart/ChartLayout.h"
#include "chart/ChartOverlay.h"
#include "chart/EnvelopeLayer.h"
#include "chart/StaticLayer.h"
#include "chart/TimeMarkPainter.h"
#include "chart/TraceCache.h"

#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

using namespace ChartDispid;

constexpr QSize kSizeHint(640, 300);
// The overlay pen's arguments: colour index, then style, fill and mode slots the original kept, the
// width in fourth place.
constexpr int kPenColourArg = 0;
constexpr int kPenWidthArg = 3;

// The device pixel ratio of what is really painted on: when the widget is rendered into an image the
// painter's device is the widget, but its engine paints the image.
double DeviceDpr(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    // Without an engine device it falls back to the painter's own device, and to 1.0 when there is
    // neither.
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

// A missing argument gives the fallback, so Arg({}, 0) is 0.
int Arg(const QVariantList& args, int index, int fallback = 0)
{
    return index < args.size() ? args[index].toInt() : fallback;
}

double ArgF(const QVariantList& args, int index, double fallback = 0.0)
{
    return index < args.size() ? args[index].toDouble() : fallback;
}

// A value counts as on when it reads as a non-zero number or as a true bool, so 1, -1 and true all
// switch it on.
bool Switch(const QVariant& value) { return value.toDouble() != 0.0 || value.toBool(); }

} // namespace

// What the widget keeps but its header need not show.
struct FlpGrf::Parts {
    // The adapter and the layout keep references to the widget's model and palette. Those are
    // declared before parts_, so they are built before Parts and destroyed after it.
    Parts(ChartModel& model, const ChartPalette& palette, ChartLayout::LabelRequest request)
        : adapter(model, palette), layout(model, palette, std::move(request))
    {
    }

    ChartDispidAdapter adapter;
    ChartLayout layout;
    StaticLayer staticLayer;
    TraceCache traces;
    EnvelopeLayer envelopes;
};

FlpGrf::FlpGrf(QWidget* parent) : QWidget(parent), overlay_(new ChartOverlay(this))
{
    // The layout asks for axis label text through this: it raises AxisLabelRequest inside Ask, and
    // a slot's Call(kAnswerLabel) during the emit becomes the answer.
    parts_ = std::make_unique<Parts>(model_, palette_, [this](int code, double value, int axis) {
        return Ask([&] { emit AxisLabelRequest(code, value, axis); });
    });
    setObjectName(QStringLiteral("flpGrf"));
    // Every pixel is painted each frame: no background erase, so no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    // The overlay's mouse and chart signals are passed on as the widget's own.
    connect(overlay_, &ChartOverlay::MouseDown, this, &FlpGrf::MouseDown);
    connect(overlay_, &ChartOverlay::MouseMove, this, &FlpGrf::MouseMove);
    connect(overlay_, &ChartOverlay::MouseUp, this, &FlpGrf::MouseUp);
    connect(overlay_, &ChartOverlay::ChartEvent, this, &FlpGrf::ChartEvent);
    // The view lambda readies the layout before reading the plot and the maps, so hit tests always
    // use the current layout. The second lambda asks for a point's tool tip.
    overlay_->WatchPlot(
        model_,
        [this] {
            EnsureLayout();
            const ChartLayout& layout = parts_->layout;
            return PointHitTester::View{layout.Plot(), layout.TimeMap(), layout.ValueMap(ChartModel::kLeftAxis),
                                        layout.ValueMap(ChartModel::kRightAxis), layout.TimesOnAxis(model_.Points())};
        },
        [this](int trace, int point) { return Ask([&] { emit PointLabelRequest(trace, point); }); });
}

FlpGrf::~FlpGrf() = default;

QSize FlpGrf::sizeHint() const { return kSizeHint; }

void FlpGrf::ScheduleUpdate()
{
    // Many changes before a paint end in a single update(); Paint clears the flag.
    if (updatePending_)
        return;
    updatePending_ = true;
    update();
}

void FlpGrf::Apply(unsigned change)
{
    // An empty mask leaves both the caches and the screen alone.
    if (change == ChartModel::kNothing)
        return;
    parts_->layout.Invalidate(change);
    if (change & ChartModel::kTraces)
        parts_->traces.Invalidate();
    // Read again on every applied change, since a change of axis range decides whether points move
    // the axes.
    pointsMoveAxes_ = model_.PointsMoveAxes();
    ScheduleUpdate();
}

template <typename Raise>
std::optional<QString> FlpGrf::Ask(Raise raise)
{
    answering_ = true;
    // Cleared first, so a stale answer from an earlier request is never returned; only slots that
    // run inside raise() can answer.
    answer_.reset();
    raise();
    answering_ = false;
    // Returns the answer and leaves answer_ empty for the next request.
    return std::exchange(answer_, std::nullopt);
}

// ---------------------------------------------------------------------------------------------------
// The DISPID surface: record the call, then hand it to the part it is for.

void FlpGrf::Put(int dispid, const QVariant& value)
{
    record_.Record(ChartCallRecord::kPut, dispid, {value});
    // Overlay visibility belongs to the overlay, not to the model, so it never reaches the
    // adapter.
    if (dispid == kOverlayShown) {
        overlay_->SetShown(Switch(value));
        return;
    }
    Apply(parts_->adapter.Put(dispid, value));
}

void FlpGrf::PutIndexed(int dispid, const QVariantList& indexes, const QVariant& value)
{
    QVariantList args = indexes;
    args.append(value);
    // Recorded as the indexes followed by the value, before any check, so rejected calls appear in
    // the record too.
    record_.Record(ChartCallRecord::kPut, dispid, std::move(args));
    // The point value is the only indexed put that acts; any other is only recorded.
    if (dispid != kPointValue)
        return;
    // Indexes come point first, then trace; any count other than two, or an index WholeInt gives
    // no number for, fails.
    const std::optional<int> point = indexes.size() == 2 ? CheckedNumber::WholeInt(indexes[0]) : std::nullopt;
    const std::optional<int> trace = indexes.size() == 2 ? CheckedNumber::WholeInt(indexes[1]) : std::nullopt;
    if (!point || !trace) {
        Fail(QStringLiteral("PutIndexed: a point is indexed by two whole numbers, point and trace"));
        return;
    }
    if (!model_.Points().Accepts(*point, *trace)) {
        Fail(QStringLiteral("PutIndexed: point %1 of trace %2 is out of reach: a trace holds up to %3 points, "
                            "and one call may write at most %4 points past the trace's last")
                 .arg(*point)
                 .arg(*trace)
                 .arg(ChartPoints::kMaxPoints)
                 .arg(ChartPoints::kMaxReach));
        return;
    }
    Apply(parts_->adapter.PutPoint(*point, *trace, value));
}

void FlpGrf::Fail(const QString& description)
{
    const AutomationError error(kErrorInvalidArgument, description);
    // With a handler installed, Fail returns and the caller then returns without storing anything.
    if (!failureHandler_)
        throw error;
    failureHandler_(error);
}

void FlpGrf::PutPoint(int point, int trace, double value)
{
    // The record is only touched while recording, so a plain point write builds no argument list.
    if (record_.IsRecording())
        record_.RecordPoint(kPointValue, point, trace, value);
    if (model_.SetPoint(point, trace, value)) [[likely]] {
        // When points set an axis's range, the full Apply redoes the layout; otherwise only a
        // repaint is scheduled, and only when none is pending.
        if (pointsMoveAxes_) [[unlikely]]
            Apply(ChartModel::kPoints);
        else if (!updatePending_) [[unlikely]]
            ScheduleUpdate();
    }
}

void FlpGrf::PutPoints(int firstPoint, std::span<const int> traces, std::span<const double> values)
{
    // With the record on, the batch is not given to the model; the base's PutPoints is used so the
    // record is the same as for single puts. A nullopt from SetPoints takes that same way.
    const std::optional<unsigned> change =
        record_.IsRecording() ? std::nullopt : model_.SetPoints(firstPoint, traces, values);
    if (!change) {
        ChartDispatch::PutPoints(firstPoint, traces, values);
        return;
    }
    if (*change == ChartModel::kNothing)
        return;
    if (pointsMoveAxes_)
        Apply(ChartModel::kPoints);
    else if (!updatePending_)
        ScheduleUpdate();
}

QVariant FlpGrf::Get(int dispid, const QVariantList& indexes)
{
    record_.Record(ChartCallRecord::kGet, dispid, indexes);
    switch (dispid) {
    case kPointValue: {
        // A wrong number of indexes, or a point that the model does not have, gives an invalid
        // QVariant.
        if (indexes.size() != 2 || !model_.Points().Has(indexes[0].toInt(), indexes[1].toInt()))
            return {};
        return model_.Points().Value(indexes[0].toInt(), indexes[1].toInt());
    }
    case kPlotTop:
    case kPlotRight:
    case kPlotLeft:
    case kPlotBottom: {
        const QRect plot = PlotRect();
        const int edge = dispid == kPlotTop     ? plot.top()
                         : dispid == kPlotRight ? plot.right()
                         : dispid == kPlotLeft  ? plot.left()
                                                : plot.bottom();
        // The original answered in a 16-bit integer.
        return QVariant::fromValue<qint16>(static_cast<qint16>(std::clamp(edge, -32768, 32767)));
    }
    case kOverlayShown:
        return overlay_->Shown();
    default:
        // Any other DISPID is answered by the adapter, or with an invalid QVariant when it has no
        // answer.
        return parts_->adapter.Get(dispid).value_or(QVariant());
    }
}

QVariant FlpGrf::Call(int dispid, const QVariantList& args)
{
    record_.Record(ChartCallRecord::kCall, dispid, args);
    switch (dispid) {
    case kColourToIndex:
        // With no argument both conversions answer 0.
        return args.isEmpty() ? 0 : palette_.IndexOf(static_cast<std::uint32_t>(args[0].toLongLong()));
    case kIndexToColour:
        return args.isEmpty() ? 0u : palette_.ColourOf(args[0].toInt());
    case kOverlayPen:
        // A missing colour falls back to ChartPalette::kCursor, a missing width to 1.
        overlay_->SetPen(Arg(args, kPenColourArg, ChartPalette::kCursor), ArgF(args, kPenWidthArg, 1.0));
        return {};
    case kEnableOverlay:
        // A call with no argument switches the overlay on.
        overlay_->SetEnabled(args.isEmpty() || Switch(args[0]));
        return {};
    case kEnableMouseEvents:
        // Any arguments are ignored; this call can only switch mouse events on.
        overlay_->SetMouseEventsEnabled(true);
        return {};
    case kCreateShape:
        return overlay_->Create(Arg(args, 0), ArgF(args, 1), ArgF(args, 2), ArgF(args, 3), ArgF(args, 4));
    case kSelectShape:
        overlay_->Select(Arg(args, 0));
        return {};
    case kMoveShape:
        overlay_->MoveSelected(ArgF(args, 0), ArgF(args, 1));
        return {};
    case kMoveBoxCorner:
        overlay_->MoveCorner(Arg(args, 0), ArgF(args, 1), ArgF(args, 2));
        return {};
    case kRedraw:
        overlay_->Redraw();
        // Calls update() directly rather than ScheduleUpdate, so updatePending_ stays as it was.
        update();
        return {};
    case kAnswerLabel:
        // Only an answer given while a request is being raised means anything.
        if (answering_ && !args.isEmpty())
            answer_ = args[0].toString();
        return {};
    case kPositionToValue:
        return PositionToValue(ArgF(args, 0), Arg(args, 1));
    default:
        return {};
    }
}

QVariant FlpGrf::PositionToValue(double twips, int axis)
{
    // Any axis outside 0 to kAxisCount - 1 gives an invalid QVariant.
    if (axis < 0 || axis >= ChartModel::kAxisCount)
        return {};
    EnsureLayout();
    // Twips become pixels through the overlay's twips per pixel. The time axis answers in local
    // wall-clock time, the value axes in their own units.
    if (axis == ChartModel::kTimeAxis)
        return parts_->layout.Zone().ToLocal(TimeMap().ToValue(twips / overlay_->TwipsPerPixelX()));
    return ValueMap(axis).ToValue(twips / overlay_->TwipsPerPixelY());
}

void FlpGrf::SetEnvelope(int trace, const TraceEnvelope& envelope)
{
    // A repaint is scheduled only when the envelope really changed.
    if (parts_->envelopes.Set(trace, envelope))
        ScheduleUpdate();
}

const EnvelopeLayer& FlpGrf::Envelopes() const { return parts_->envelopes; }

// ---------------------------------------------------------------------------------------------------
// Layout and painting

void FlpGrf::EnsureLayout() { parts_->layout.Ensure(size(), this); }

QRect FlpGrf::PlotRect()
{
    EnsureLayout();
    return parts_->layout.Plot();
}

ScaleMap FlpGrf::TimeMap()
{
    EnsureLayout();
    return parts_->layout.TimeMap();
}

double FlpGrf::WallFraction(double fraction)
{
    EnsureLayout();
    const ZoneTimeMap& zone = parts_->layout.Zone();
    // Example of what follows: an axis from 0 to 24 hours whose wall clock gains an hour at 12
    // gives wall ends 0 and 25. A fraction of 0.75 is axis hour 18, wall hour 19, and so 19/25 =
    // 0.76.
    if (zone.IsIdentity())
        return fraction;
    const double axisMin = zone.AxisMinimum();
    const double axisMax = zone.AxisMaximum();
    const double wallMin = zone.ToLocal(axisMin);
    const double wallMax = zone.ToLocal(axisMax);
    // Also catches equal ends and NaN, so the division below never divides by zero.
    if (!(wallMax > wallMin))
        return fraction;
    return (zone.ToLocal(axisMin + fraction * (axisMax - axisMin)) - wallMin) / (wallMax - wallMin);
}

double FlpGrf::AxisDate(double localDays)
{
    EnsureLayout();
    const ZoneTimeMap& zone = parts_->layout.Zone();
    return zone.IsIdentity() ? localDays : zone.ToAxis(localDays);
}

ScaleMap FlpGrf::ValueMap(int axis)
{
    EnsureLayout();
    return parts_->layout.ValueMap(axis);
}

void FlpGrf::SetRangeMarks(bool shown)
{
    // Setting the state it already has does nothing and schedules no repaint.
    if (shown == rangeMarks_.Shown())
        return;
    rangeMarks_.SetShown(shown);
    ScheduleUpdate();
}

QFont FlpGrf::LabelFont()
{
    EnsureLayout();
    return parts_->layout.Font();
}

std::vector<AxisLabel> FlpGrf::AxisLabels(int axis)
{
    EnsureLayout();
    ChartLayout& layout = parts_->layout;
    if (axis == ChartModel::kTimeAxis) {
        // Time labels are laid out only by EnsureTime; value labels come with Ensure.
        layout.EnsureTime();
        return layout.Time().labels;
    }
    return axis == ChartModel::kLeftAxis ? layout.Left().labels : layout.Right().labels;
}

TimeMarksScene FlpGrf::TimeMarks()
{
    EnsureLayout();
    parts_->layout.EnsureTime();
    return parts_->layout.TimeMarks();
}

void FlpGrf::Paint(QPainter& painter, double dpr)
{
    // Cleared first, so a change made while painting schedules another frame.
    updatePending_ = false;
    EnsureLayout();
    ChartLayout& layout = parts_->layout;
    StaticLayer& layer = parts_->staticLayer;
    const QImage& staticLayer = layer.Ensure(layout, model_, palette_, size(), dpr);
    layout.EnsureTime();
    // Axis labels outside the plot stay readable on the control's background, whatever their colour.
    const QColor labelBack = palette_.ToQColor(model_.BackColour());
    EnvelopeLayer& envelopes = parts_->envelopes;
    // Envelopes come as a backdrop drawn over a copy of the static layer, which only the painter lays;
    // without them the layer is written straight into the frame where the target allows it.
    const std::optional<StaticLayer::Target> direct =
        envelopes.Empty() ? layer.Direct(painter) : std::optional<StaticLayer::Target>{};
    if (!direct) {
        // On the blit path, the layer or backdrop is drawn first and the time axis and day and
        // change lines go over it.
        painter.drawImage(QPointF(0, 0), envelopes.Empty() ? staticLayer
                                                           : envelopes.Backdrop(staticLayer, layout.Plot(), model_, palette_,
                                                                                layout.ValueMap(ChartModel::kLeftAxis),
                                                                                layout.ValueMap(ChartModel::kRightAxis), dpr));
        ChartPainter::PaintTimeAxis(painter, layout.Plot(), layout.Time(), layout.Font(), dpr, labelBack);
        TimeMarkPainter::PaintLines(painter, layout.Plot(), layout.TimeMarks(), layout.Time().colour, dpr);
    }
    const std::vector<TracePolylines>& polylines = parts_->traces.Ensure(model_, layout, dpr);
    std::vector<TraceScene> scenes;
    scenes.reserve(polylines.size());
    rangeMarks_.Begin(polylines.size());
    // Drawn from the last trace to the first, so trace 1 (the control's first tag) lies on top.
    for (int t = static_cast<int>(polylines.size()) - 1; t >= 1; --t) {
        const ChartTrace& trace = model_.Trace(t);
        const QColor colour = palette_.ToQColor(trace.colour);
        const std::size_t index = static_cast<std::size_t>(t);
        // Scenes are pushed from the last trace down and trace 0 is skipped. A highlighted trace's
        // width is doubled by WidthScale.
        scenes.push_back(TraceScene{&rangeMarks_.Lines(index, polylines[index], layout.Plot(), colour), colour,
                                    trace.lineWidth * envelopes.WidthScale(t), trace.lineStyle});
    }
    if (!direct) {
        ChartPainter::PaintTraces(painter, layout.Plot(), scenes, dpr);
    } else {
        // Written straight into the pixels, the plot is laid and drawn in bands of rows that stay in
        // cache (ChartPainter::PaintTraces): the layer's rows outside the plot first, then in each band
        // the layer and the time grid just before the traces, and the time axis's ticks and labels,
        // which lie outside the plot, last.
        const QRect plot = layout.Plot();
        // The device rows just inside the plot's top and bottom rows; 1e-9 keeps a product such as
        // 29.9999999 from landing a row short. With dpr 1.5, plot top 20 and plot bottom 250: top
        // = 30 + 1 = 31 and bottom = 375 - 1 = 374, so rows up to 30 and from 375 are laid here.
        const int top = direct->at.top() + static_cast<int>(std::floor(plot.top() * dpr + 1e-9)) + 1;
        const int bottom = direct->at.top() + static_cast<int>(std::floor(plot.bottom() * dpr + 1e-9)) - 1;
        layer.LayRows(*direct, direct->at.top(), top - 1);
        layer.LayRows(*direct, bottom + 1, direct->at.bottom());
        const TimeMarksScene& marks = layout.TimeMarks();
        const bool markLines = !marks.dayLines.empty() || !marks.changeLines.empty();
        ChartPainter::PaintTraces(painter, plot, scenes, dpr, [&](int first, int last) {
            layer.LayRows(*direct, first, last);
            // The grid's plain lines are written with the layer; the painter, clipped to the band, is
            // only asked for what it alone draws (a translucent grid, dashed marks).
            const bool laid =
                ChartPainter::LayTimeGrid(direct->bits, direct->stride, direct->at.topLeft(), first, last, plot,
                                          layout.Time(), dpr);
            // With the grid written and no mark lines, this band needs nothing from the painter.
            if (laid && !markLines)
                return;
            painter.save();
            // The band's device rows, cut to the target, turned into logical coordinates relative
            // to the target's top.
            painter.setClipRect(QRectF(0.0, (std::max(first, direct->at.top()) - direct->at.top()) / dpr, width(),
                                       (std::min(last, direct->at.bottom()) - std::max(first, direct->at.top()) + 1) / dpr),
                                Qt::IntersectClip);
            if (!laid)
                ChartPainter::PaintTimeGrid(painter, plot, layout.Time(), dpr);
            TimeMarkPainter::PaintLines(painter, plot, marks, layout.Time().colour, dpr);
            painter.restore();
        });
        AxisScene axis = layout.Time();
        // The grid was already drawn band by band, so the axis is painted without it.
        axis.gridShown = false;
        ChartPainter::PaintTimeAxis(painter, plot, axis, layout.Font(), dpr, labelBack);
    }
    // On both paths the mark texts, the range marks and the overlay go on last, over the traces.
    TimeMarkPainter::PaintTexts(painter, layout.TimeMarks(), layout.Font(), layout.Time().colour,
                                palette_.ToQColor(model_.PlotBackColour()));
    rangeMarks_.Paint(painter);
    overlay_->Paint(painter, palette_, dpr);
}

void FlpGrf::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, DeviceDpr(painter));
}

QImage FlpGrf::Snapshot(double dpr)
{
    // Sized in device pixels and filled transparent, so any pixel the chart leaves unpainted stays
    // clear; render() paints through paintEvent, which reads this image's ratio through DeviceDpr.
    QImage image((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    render(&image);
    return image;
}

} // namespace quorvel
