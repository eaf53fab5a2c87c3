#include "chart/FlpGrf.h"

#include "common/ChartDispid.h"
#include "common/Colour.h"
#include "common/Date.h"
#include "chart/ChartFont.h"
#include "chart/ChartGeometry.h"
#include "chart/ChartOverlay.h"
#include "chart/TimeTicks.h"
#include "chart/ValueTicks.h"

#include <QFontMetricsF>
#include <QPaintEngine>
#include <QPainter>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {

using namespace ChartDispid;

constexpr int kPut = 0;
constexpr int kGet = 1;
constexpr int kCall = 2;

// A time label as wide as they come, so the room kept for the edge labels does not follow the clock.
// Made when needed: a date made during static initialisation could run before the date helpers' own.
Date WidestTime() { return Date::FromParts(2000, 12, 28, 20, 58, 58); }

constexpr QSize kSizeHint(640, 300);

// The device pixel ratio of what is really painted on: when the widget is rendered into an image the
// painter's device is the widget, but its engine paints the image.
double DeviceDpr(QPainter& painter)
{
    const QPaintEngine* engine = painter.paintEngine();
    const QPaintDevice* device = engine && engine->paintDevice() ? engine->paintDevice() : painter.device();
    return device ? device->devicePixelRatioF() : 1.0;
}

int Arg(const QVariantList& args, int index, int fallback = 0)
{
    return index < args.size() ? args[index].toInt() : fallback;
}

double ArgF(const QVariantList& args, int index, double fallback = 0.0)
{
    return index < args.size() ? args[index].toDouble() : fallback;
}

} // namespace

FlpGrf::FlpGrf(QWidget* parent) : QWidget(parent), overlay_(new ChartOverlay(this))
{
    setObjectName(QStringLiteral("flpGrf"));
    // Every pixel is painted each frame: no background erase, so no flicker.
    setAttribute(Qt::WA_OpaquePaintEvent);
    connect(overlay_, &ChartOverlay::MouseDown, this, &FlpGrf::MouseDown);
    connect(overlay_, &ChartOverlay::MouseMove, this, &FlpGrf::MouseMove);
    connect(overlay_, &ChartOverlay::MouseUp, this, &FlpGrf::MouseUp);
    connect(overlay_, &ChartOverlay::ChartEvent, this, &FlpGrf::ChartEvent);
    overlay_->SetPointLabelSource([this](QPointF position) { return PointLabelAt(position); });
}

FlpGrf::~FlpGrf() = default;

QSize FlpGrf::sizeHint() const { return kSizeHint; }

void FlpGrf::Trim()
{
    if (calls_.size() >= kMaxRecordedCalls)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kMaxRecordedCalls / 2));
}

void FlpGrf::Record(int kind, int dispid, QVariantList args)
{
    if (!recording_)
        return;
    Trim();
    RecordEntry entry;
    entry.kind = kind;
    entry.dispid = dispid;
    entry.args = std::move(args);
    calls_.push_back(std::move(entry));
}

std::vector<ChartCall> FlpGrf::TakeCalls()
{
    static const QString kKinds[] = {QStringLiteral("put"), QStringLiteral("get"), QStringLiteral("call")};
    std::vector<ChartCall> taken;
    taken.reserve(calls_.size());
    for (RecordEntry& entry : calls_) {
        ChartCall call{kKinds[entry.kind], entry.dispid, std::move(entry.args)};
        if (entry.compactPoint)
            call.args = QVariantList{entry.point, entry.trace, entry.value};
        taken.push_back(std::move(call));
    }
    calls_.clear();
    return taken;
}

void FlpGrf::ScheduleUpdate()
{
    if (updatePending_)
        return;
    updatePending_ = true;
    update();
}

void FlpGrf::Apply(unsigned change)
{
    if (change == ChartModel::kNothing)
        return;
    if (change & ChartModel::kLayout) {
        layoutValid_ = false;
        timeValid_ = false;
    }
    if (change & ChartModel::kTimeAxis)
        timeValid_ = false;
    if (change & ChartModel::kTraces)
        ++tracesGeneration_;
    if ((change & ChartModel::kPoints) && AnyAutoValueAxis())
        layoutValid_ = false;
    if ((change & ChartModel::kPoints) && !model_.Axis(0).fixed)
        timeValid_ = false;
    pointsMoveAxes_ = AnyAutoValueAxis() || !model_.Axis(0).fixed;
    ScheduleUpdate();
}

void FlpGrf::Put(int dispid, const QVariant& value)
{
    Record(kPut, dispid, {value});
    if (dispid == kOverlayShown) {
        overlay_->SetShown(value.toDouble() != 0.0 || value.toBool());
        return;
    }
    Apply(model_.Put(dispid, value, palette_));
}

void FlpGrf::PutIndexed(int dispid, const QVariantList& indexes, const QVariant& value)
{
    QVariantList args = indexes;
    args.append(value);
    Record(kPut, dispid, std::move(args));
    if (dispid == kPointValue && indexes.size() == 2) {
        const double v = indexes[1].toInt() == 0 ? ChartModel::DateValue(value) : value.toDouble();
        if (model_.Points().Set(indexes[0].toInt(), indexes[1].toInt(), v))
            Apply(ChartModel::kPoints);
    }
}

// Out of line, so the point write itself stays a few instructions without a stack frame.
void FlpGrf::RecordPoint(int point, int trace, double value)
{
    Trim();
    RecordEntry entry;
    entry.dispid = kPointValue;
    entry.point = point;
    entry.trace = trace;
    entry.value = value;
    entry.compactPoint = true;
    calls_.push_back(std::move(entry));
}

void FlpGrf::PutPoint(int point, int trace, double value)
{
    if (recording_)
        RecordPoint(point, trace, value);
    if (model_.Points().Set(point, trace, value)) [[likely]] {
        if (pointsMoveAxes_) [[unlikely]]
            Apply(ChartModel::kPoints);
        else if (!updatePending_) [[unlikely]]
            ScheduleUpdate();
    }
}

QVariant FlpGrf::Get(int dispid, const QVariantList& indexes)
{
    Record(kGet, dispid, indexes);
    switch (dispid) {
    case kPointValue: {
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
        return QVariant::fromValue<qint16>(static_cast<qint16>(std::clamp(edge, -32768, 32767)));
    }
    case kOverlayShown:
        return overlay_->Shown();
    default:
        return model_.Get(dispid).value_or(QVariant());
    }
}

QVariant FlpGrf::Call(int dispid, const QVariantList& args)
{
    Record(kCall, dispid, args);
    switch (dispid) {
    case kColourToIndex:
        return args.isEmpty() ? 0 : palette_.IndexOf(static_cast<std::uint32_t>(args[0].toLongLong()));
    case kIndexToColour:
        return args.isEmpty() ? 0u : palette_.ColourOf(args[0].toInt());
    case kOverlayPen:
        // Colour index, then style, fill and mode slots the original kept, the width in fourth place.
        overlay_->SetPen(Arg(args, 0, ChartPalette::kCursor), ArgF(args, 3, 1.0));
        return {};
    case kEnableOverlay:
        overlay_->SetEnabled(args.isEmpty() || args[0].toDouble() != 0.0 || args[0].toBool());
        return {};
    case kEnableMouseEvents:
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
    if (axis < 0 || axis >= ChartModel::kAxisCount)
        return {};
    EnsureLayout();
    if (axis == 0)
        return TimeMap().ToValue(twips / overlay_->TwipsPerPixelX());
    return ValueMap(axis).ToValue(twips / overlay_->TwipsPerPixelY());
}

QColor FlpGrf::ColourOf(int index) const { return Colour::ToQColor(palette_.ColourOf(index)); }

// ---------------------------------------------------------------------------------------------------
// Ranges and layout

bool FlpGrf::AnyAutoValueAxis() const { return !model_.Axis(1).fixed || !model_.Axis(2).fixed; }

FlpGrf::Range FlpGrf::EffectiveRange(int axis) const
{
    const ChartAxis& a = model_.Axis(axis);
    if (a.fixed)
        return {a.minimum, a.maximum};
    // A free axis spans its data.
    double low = std::numeric_limits<double>::infinity();
    double high = -low;
    const ChartPoints& points = model_.Points();
    auto take = [&](std::span<const double> column, const ChartTrace* trace) {
        for (double v : column) {
            if (std::isnan(v) || (trace && trace->missingEnabled && v == trace->missingMark))
                continue;
            low = std::min(low, v);
            high = std::max(high, v);
        }
    };
    if (axis == 0)
        take(points.Values(0), nullptr);
    else
        for (int t = 1; t < model_.TraceCount(); ++t)
            if (model_.Trace(t).axis == axis)
                take(points.Values(t), &model_.Trace(t));
    if (!(low <= high))
        return {a.minimum, a.maximum};
    if (low == high) {
        const double pad = axis == 0 ? 30.0 / Date::kSecondsPerDay : std::max(1.0, std::fabs(low) * 0.05);
        return {low - pad, high + pad};
    }
    return {low, high};
}

QRect FlpGrf::PlotRect()
{
    EnsureLayout();
    return plot_;
}

ScaleMap FlpGrf::TimeMap()
{
    EnsureLayout();
    const Range r = EffectiveRange(0);
    return ScaleMap(r.minimum, r.maximum, plot_.left(), plot_.right());
}

ScaleMap FlpGrf::ValueMap(int axis)
{
    EnsureLayout();
    const Range r = EffectiveRange(std::clamp(axis, 1, 2));
    return ScaleMap(r.minimum, r.maximum, plot_.bottom(), plot_.top());
}

QFont FlpGrf::LabelFont()
{
    EnsureLayout();
    return font_;
}

std::vector<AxisLabel> FlpGrf::AxisLabels(int axis)
{
    if (axis == 0) {
        EnsureTimeLabels();
        return timeScene_.labels;
    }
    EnsureLayout();
    return axis == 1 ? leftScene_.labels : rightScene_.labels;
}

std::optional<QString> FlpGrf::RequestAxisLabel(int code, double value, int axis)
{
    answering_ = true;
    answer_.reset();
    emit AxisLabelRequest(code, value, axis);
    answering_ = false;
    return std::exchange(answer_, std::nullopt);
}

std::optional<QString> FlpGrf::RequestPointLabel(int trace, int point)
{
    answering_ = true;
    answer_.reset();
    emit PointLabelRequest(trace, point);
    answering_ = false;
    return std::exchange(answer_, std::nullopt);
}

void FlpGrf::EnsureLayout()
{
    // A hidden widget gets no resize events, so the size is checked here too.
    if ((layoutValid_ && layoutSize_ == size()) || inLayout_)
        return;
    inLayout_ = true;
    layoutSize_ = size();
    font_ = ChartFont::Make(model_.FontText(), model_.FontPointSize(), model_.FontBold());
    metrics_ = std::make_unique<QFontMetricsF>(font_, this);
    const QFontMetricsF& fm = *metrics_;
    const double lineHeight = std::ceil(fm.height());
    const LabelPlacer::Measure width = [&fm](const QString& text) { return fm.horizontalAdvance(text); };

    auto build = [&](int axis, AxisScene& scene) {
        const ChartAxis& a = model_.Axis(axis);
        const Range r = EffectiveRange(axis);
        scene = AxisScene{};
        scene.colour = ColourOf(a.colour);
        scene.gridShown = a.gridShown;
        scene.gridColour = ColourOf(a.gridColour);
        scene.labelsShown = !a.labelsHidden && (axis == 1 || a.inUse);
        const double step = a.fixed ? a.step : 0.0;
        double widest = 0.0;
        for (double v : ValueTicks::Place(r.minimum, r.maximum, step)) {
            scene.ticks.push_back(v);
            if (!scene.labelsShown)
                continue;
            AxisLabel label;
            label.value = v;
            label.lines = QStringList{ValueTicks::Format(v, a.decimals, step > 0.0 ? step : (r.maximum - r.minimum) / 5)};
            if (std::optional<QString> answer = RequestAxisLabel(1, v, axis))
                label.lines = QStringList{*answer};
            widest = std::max(widest, width(label.lines.front()));
            scene.labels.push_back(label);
        }
        return widest;
    };
    const double leftWidth = build(1, leftScene_);
    const double rightWidth = build(2, rightScene_);

    const ChartAxis& time = model_.Axis(0);
    double timeWidth = 0.0;
    for (const QString& line : TimeTicks::Format(WidestTime().Value(), time.format))
        timeWidth = std::max(timeWidth, width(line));

    ChartGeometry::Input input;
    input.size = size();
    input.leftLabelWidth = leftWidth;
    input.rightLabelWidth = rightWidth;
    input.timeLabelWidth = timeWidth;
    input.timeLines = TimeTicks::LineCount(time.format);
    input.lineHeight = lineHeight;
    plot_ = ChartGeometry::PlotRect(input);

    const double gap = ChartGeometry::kTickLength + ChartGeometry::kLabelGap;
    for (int axis : {1, 2}) {
        AxisScene& scene = axis == 1 ? leftScene_ : rightScene_;
        const ScaleMap y(EffectiveRange(axis).minimum, EffectiveRange(axis).maximum, plot_.bottom(), plot_.top());
        for (double& tick : scene.ticks)
            tick = y.ToPixel(tick);
        if (axis == 1)
            LabelPlacer::PlaceVertical(scene.labels, y, plot_.left() - gap, true, width, lineHeight);
        else
            LabelPlacer::PlaceVertical(scene.labels, y, plot_.right() + gap, false, width, lineHeight);
    }
    ++layoutGeneration_;
    layoutValid_ = true;
    timeValid_ = false;
    inLayout_ = false;
}

void FlpGrf::EnsureTimeLabels()
{
    EnsureLayout();
    if (timeValid_)
        return;
    const ChartAxis& a = model_.Axis(0);
    const Range r = EffectiveRange(0);
    const ScaleMap x(r.minimum, r.maximum, plot_.left(), plot_.right());
    timeScene_ = AxisScene{};
    timeScene_.colour = ColourOf(a.colour);
    timeScene_.gridShown = a.gridShown;
    timeScene_.gridColour = ColourOf(a.gridColour);
    timeScene_.labelsShown = !a.labelsHidden;
    const double step = a.fixed ? a.step : 0.0;
    for (double t : TimeTicks::Place(r.minimum, r.maximum, a.stepUnit, step)) {
        timeScene_.ticks.push_back(x.ToPixel(t));
        AxisLabel label;
        label.value = t;
        label.lines = TimeTicks::Format(t, a.format);
        timeScene_.labels.push_back(label);
    }
    const QFontMetricsF& fm = *metrics_;
    LabelPlacer::PlaceHorizontal(timeScene_.labels, x, plot_.bottom() + ChartGeometry::kTickLength + ChartGeometry::kLabelGap,
                                 width(), [&fm](const QString& text) { return fm.horizontalAdvance(text); },
                                 std::ceil(fm.height()));
    timeValid_ = true;
}

// ---------------------------------------------------------------------------------------------------
// Painting

void FlpGrf::EnsureStaticLayer(QSize size, double dpr)
{
    const QSize pixels = (QSizeF(size) * dpr).toSize();
    if (staticGeneration_ == layoutGeneration_ && staticLayer_.size() == pixels &&
        staticLayer_.devicePixelRatioF() == dpr)
        return;
    if (staticLayer_.size() != pixels)
        staticLayer_ = QImage(pixels, QImage::Format_ARGB32_Premultiplied);
    staticLayer_.setDevicePixelRatio(dpr);
    QPainter painter(&staticLayer_);
    ChartPainter::Frame frame;
    frame.widget = QRect(QPoint(0, 0), size);
    frame.plot = plot_;
    frame.back = ColourOf(model_.BackColour());
    frame.plotBack = ColourOf(model_.PlotBackColour());
    frame.frame = ColourOf(model_.FrameColour());
    frame.borderStyle = model_.BorderStyle();
    ChartPainter::PaintStatic(painter, frame, leftScene_, rightScene_, font_, dpr);
    staticGeneration_ = layoutGeneration_;
}

void FlpGrf::EnsureTraces(double dpr)
{
    const Range time = EffectiveRange(0);
    const TraceKey key{model_.Points().Revision(), tracesGeneration_, layoutGeneration_, time.minimum, time.maximum, dpr};
    if (key == traceKey_)
        return;
    traceKey_ = key;
    const ChartPoints& points = model_.Points();
    const std::span<const double> times = points.Values(0);
    const ScaleMap x(time.minimum, time.maximum, plot_.left(), plot_.right());
    xs_.resize(times.size());
    for (std::size_t i = 0; i < times.size(); ++i)
        xs_[i] = x.ToPixel(times[i]);

    const int count = std::max(0, model_.TraceCount());
    polylines_.resize(static_cast<std::size_t>(count));
    const ScaleMap left = ValueMap(1);
    const ScaleMap right = ValueMap(2);
    for (int t = 1; t < count; ++t) {
        TracePolylines& lines = polylines_[static_cast<std::size_t>(t)];
        const ChartTrace& trace = model_.Trace(t);
        const std::span<const double> values = points.Values(t);
        if (trace.axis == 0) {
            lines.Clear();
            continue;
        }
        const TraceDecimator::Rules rules{trace.missingEnabled, trace.missingBreaks, trace.missingMark};
        TraceDecimator::Decimate(xs_.data(), values.data(), std::min(xs_.size(), values.size()), plot_.left(),
                                 plot_.right(), trace.axis == 2 ? right : left, rules, dpr, lines);
    }
}

void FlpGrf::Paint(QPainter& painter, double dpr)
{
    updatePending_ = false;
    EnsureLayout();
    EnsureStaticLayer(size(), dpr);
    painter.drawImage(QPointF(0, 0), staticLayer_);
    EnsureTimeLabels();
    ChartPainter::PaintTimeAxis(painter, plot_, timeScene_, font_, dpr);
    EnsureTraces(dpr);
    std::vector<TraceScene> scenes;
    scenes.reserve(polylines_.size());
    // Drawn from the last trace to the first, so trace 1 (the control's first tag) lies on top.
    for (int t = static_cast<int>(polylines_.size()) - 1; t >= 1; --t) {
        const ChartTrace& trace = model_.Trace(t);
        scenes.push_back(TraceScene{&polylines_[static_cast<std::size_t>(t)], ColourOf(trace.colour), trace.lineWidth,
                                    trace.lineStyle});
    }
    ChartPainter::PaintTraces(painter, plot_, scenes, dpr);
    overlay_->Paint(painter, palette_, dpr);
}

void FlpGrf::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    Paint(painter, DeviceDpr(painter));
}

QImage FlpGrf::Snapshot(double dpr)
{
    QImage image((QSizeF(size()) * dpr).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(dpr);
    image.fill(Qt::transparent);
    render(&image);
    return image;
}

// ---------------------------------------------------------------------------------------------------
// Point labels

std::optional<QString> FlpGrf::PointLabelAt(QPointF position)
{
    EnsureLayout();
    const ChartPoints& points = model_.Points();
    const std::span<const double> times = points.Values(0);
    const ScaleMap x = TimeMap();
    double best = kPointHitRadius;
    int bestTrace = 0;
    int bestPoint = 0;
    for (int t = 1; t < model_.TraceCount(); ++t) {
        const ChartTrace& trace = model_.Trace(t);
        if (trace.axis == 0)
            continue;
        const ScaleMap y = ValueMap(trace.axis);
        const std::span<const double> values = points.Values(t);
        const std::size_t n = std::min(times.size(), values.size());
        for (std::size_t i = 0; i < n; ++i) {
            const double px = x.ToPixel(times[i]);
            if (!(std::fabs(px - position.x()) <= best) || px < plot_.left() || px > plot_.right())
                continue;
            const double v = values[i];
            if (std::isnan(v) || (trace.missingEnabled && v == trace.missingMark))
                continue;
            const double distance = std::hypot(px - position.x(), y.ToPixel(v) - position.y());
            if (distance <= best) {
                best = distance;
                bestTrace = t;
                bestPoint = static_cast<int>(i) + 1;
            }
        }
    }
    if (bestTrace == 0)
        return std::nullopt;
    return RequestPointLabel(bestTrace, bestPoint);
}

} // namespace quorvel
