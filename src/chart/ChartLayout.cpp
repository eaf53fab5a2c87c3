#include "chart/ChartLayout.h"

#include "common/Date.h"
#include "chart/AutoRange.h"
#include "chart/ChartFont.h"
#include "chart/ChartGeometry.h"
#include "chart/ChartModel.h"
#include "chart/ChartPalette.h"
#include "chart/ChartPoints.h"
#include "chart/TimeTicks.h"
#include "chart/ValueTicks.h"

#include <QFontMetricsF>
#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// A time label as wide as they come, so the room kept for the edge labels does not follow the clock.
// Made when needed: a date made during static initialisation could run before the date helpers' own.
Date WidestTime() { return Date::FromParts(2000, 12, 28, 20, 58, 58); }

// Without a step of its own, a value axis's numbers show as many decimals as a fifth of its span needs.
constexpr double kAutoLabelDivisions = 5.0;

// Round times of the step nearest to the axis's own. Steps up to an hour are counted on the axis, which
// runs in absolute time, so across a change of summer time the hour is labelled twice (autumn) or skipped
// (spring) at even spacing; longer steps are counted on the wall clock, so they keep their clock
// readings (midnights, six o'clocks) and the division holding a change is an hour longer or shorter.
std::vector<double> RoundTimeTicks(const ZoneTimeMap& zone, double minimum, double maximum, int unit, double step)
{
    constexpr double kSecondsPerHour = 3600.0;
    const double span = (maximum - minimum) * Date::kSecondsPerDay;
    double stepSeconds = TimeTicks::StepSeconds(unit, step);
    if (!zone.IsIdentity()) {
        // The step divides the wall-clock span; the axis's span differs by the change, so the same number
        // of divisions is kept over it (none over a wall-clock span that runs backwards).
        const double wallSpan = (zone.ToLocal(maximum) - zone.ToLocal(minimum)) * Date::kSecondsPerDay;
        stepSeconds = wallSpan > 0.0 && stepSeconds > 0.0 ? span / (wallSpan / stepSeconds) : 0.0;
    }
    const double seconds = TimeTicks::RoundStepSeconds(stepSeconds, span);
    if (seconds <= kSecondsPerHour || zone.IsIdentity())
        return TimeTicks::PlaceRound(minimum, maximum, seconds);
    std::vector<double> ticks;
    for (double local : TimeTicks::PlaceRound(zone.ToLocal(minimum), zone.ToLocal(maximum), seconds)) {
        const double t = zone.ToAxis(local);
        if (t >= minimum && t <= maximum)
            ticks.push_back(t);
    }
    return ticks;
}

} // namespace

ChartLayout::ChartLayout(const ChartModel& model, const ChartPalette& palette, LabelRequest request)
    : model_(model), palette_(palette), request_(std::move(request))
{
}

ChartLayout::~ChartLayout() = default;

void ChartLayout::Invalidate(unsigned change)
{
    if (change & ChartModel::kLayout) {
        valid_ = false;
        timeValid_ = false;
    }
    if (change & ChartModel::kTimeLabels)
        timeValid_ = false;
    if (change & ChartModel::kPoints) {
        // Points move only the axes that follow their data.
        if (!model_.Axis(ChartModel::kLeftAxis).fixed || !model_.Axis(ChartModel::kRightAxis).fixed)
            valid_ = false;
        if (!model_.Axis(ChartModel::kTimeAxis).fixed)
            timeValid_ = false;
    }
}

ScaleMap ChartLayout::TimeMap() const
{
    const AutoRange::Span r = AutoRange::Of(model_, ChartModel::kTimeAxis);
    if (!model_.TimeOptions().absoluteTime)
        return ScaleMap(r.minimum, r.maximum, plot_.left(), plot_.right());
    const ZoneTimeMap& zone = Zone();
    return ScaleMap(zone.AxisMinimum(), zone.AxisMaximum(), plot_.left(), plot_.right());
}

const ZoneTimeMap& ChartLayout::Zone() const
{
    const AutoRange::Span r = AutoRange::Of(model_, ChartModel::kTimeAxis);
    const TimeAxisOptions& options = model_.TimeOptions();
    ZoneKey key{r.minimum, r.maximum, options.absoluteTime, options.zone};
    if (zoneKey_ != key) {
        zone_ = options.absoluteTime ? ZoneTimeMap(options.zone, r.minimum, r.maximum) : ZoneTimeMap();
        zoneKey_ = std::move(key);
    }
    return zone_;
}

std::span<const double> ChartLayout::TimesOnAxis(const ChartPoints& points) const
{
    const ZoneTimeMap& zone = Zone();
    if (zone.IsIdentity())
        return points.Values(0);
    if (!axisTimesKey_ || axisTimesKey_->first != points.Revision() || !(axisTimesKey_->second == *zoneKey_)) {
        zone.ToAxis(points.Values(0), axisTimes_);
        axisTimesKey_ = std::make_pair(points.Revision(), *zoneKey_);
    }
    return axisTimes_;
}

ScaleMap ChartLayout::ValueMap(int axis) const
{
    const AutoRange::Span r = AutoRange::Of(model_, std::clamp(axis, ChartModel::kLeftAxis, ChartModel::kRightAxis));
    return ScaleMap(r.minimum, r.maximum, plot_.bottom(), plot_.top());
}

double ChartLayout::BuildValueAxis(int axis, AxisScene& scene)
{
    const ChartAxis& a = model_.Axis(axis);
    const AutoRange::Span r = AutoRange::Of(model_, axis);
    const QFontMetricsF& fm = *metrics_;
    scene = AxisScene{};
    scene.colour = palette_.ToQColor(a.colour);
    scene.gridShown = a.gridShown;
    scene.gridColour = palette_.ToQColor(a.gridColour);
    scene.labelsShown = !a.labelsHidden && (axis == ChartModel::kLeftAxis || a.inUse);
    const double step = a.fixed ? a.step : 0.0;
    double widest = 0.0;
    for (double v : ValueTicks::Place(r.minimum, r.maximum, step)) {
        scene.ticks.push_back(v);
        if (!scene.labelsShown)
            continue;
        AxisLabel label;
        label.value = v;
        label.lines = QStringList{
            ValueTicks::Format(v, a.decimals, step > 0.0 ? step : (r.maximum - r.minimum) / kAutoLabelDivisions)};
        if (request_)
            if (std::optional<QString> answer = request_(kValueLabelCode, v, axis))
                label.lines = QStringList{*answer};
        widest = std::max(widest, fm.horizontalAdvance(label.lines.front()));
        scene.labels.push_back(label);
    }
    return widest;
}

void ChartLayout::Ensure(QSize size, const QPaintDevice* device)
{
    // A hidden widget gets no resize events, so the size is checked here too.
    if ((valid_ && size_ == size) || inLayout_)
        return;
    inLayout_ = true;
    size_ = size;
    font_ = ChartFont::Make(model_.FontText(), model_.FontPointSize(), model_.FontBold());
    metrics_ = std::make_unique<QFontMetricsF>(font_, device);
    timeLabels_.Forget();
    const QFontMetricsF& fm = *metrics_;
    const double lineHeight = std::ceil(fm.height());
    const LabelPlacer::Measure width = [&fm](const QString& text) { return fm.horizontalAdvance(text); };

    const double leftWidth = BuildValueAxis(ChartModel::kLeftAxis, left_);
    const double rightWidth = BuildValueAxis(ChartModel::kRightAxis, right_);

    const ChartAxis& time = model_.Axis(ChartModel::kTimeAxis);
    double timeWidth = 0.0;
    for (const QString& line : TimeTicks::Format(WidestTime().Value(), time.format))
        timeWidth = std::max(timeWidth, width(line));

    ChartGeometry::Input input;
    input.size = size;
    input.leftLabelWidth = leftWidth;
    input.rightLabelWidth = rightWidth;
    input.timeLabelWidth = timeWidth;
    input.timeLines = TimeTicks::LineCount(time.format);
    input.lineHeight = lineHeight;
    plot_ = ChartGeometry::PlotRect(input);

    const double gap = ChartGeometry::kTickLength + ChartGeometry::kLabelGap;
    for (int axis : {ChartModel::kLeftAxis, ChartModel::kRightAxis}) {
        AxisScene& scene = axis == ChartModel::kLeftAxis ? left_ : right_;
        const ScaleMap y = ValueMap(axis);
        for (double& tick : scene.ticks)
            tick = y.ToPixel(tick);
        if (axis == ChartModel::kLeftAxis)
            LabelPlacer::PlaceVertical(scene.labels, y, plot_.left() - gap, true, width, lineHeight);
        else
            LabelPlacer::PlaceVertical(scene.labels, y, plot_.right() + gap, false, width, lineHeight);
    }
    ++generation_;
    valid_ = true;
    timeValid_ = false;
    inLayout_ = false;
}

void ChartLayout::EnsureTime()
{
    if (timeValid_ || !metrics_)
        return;
    const ChartAxis& a = model_.Axis(ChartModel::kTimeAxis);
    const TimeAxisOptions& options = model_.TimeOptions();
    const ZoneTimeMap& zone = Zone();
    const ScaleMap x = TimeMap();
    time_ = AxisScene{};
    time_.colour = palette_.ToQColor(a.colour);
    time_.gridShown = a.gridShown;
    time_.gridColour = palette_.ToQColor(a.gridColour);
    time_.labelsShown = !a.labelsHidden;
    const double step = a.fixed ? a.step : 0.0;
    const std::vector<double> ticks = options.roundTimes ? RoundTimeTicks(zone, x.V1(), x.V2(), a.stepUnit, step)
                                                         : TimeTicks::Place(x.V1(), x.V2(), a.stepUnit, step);
    for (double t : ticks) {
        time_.ticks.push_back(x.ToPixel(t));
        AxisLabel label;
        label.value = t;
        label.lines = timeLabels_.Lines(zone.ToLocal(t), a.format);
        time_.labels.push_back(label);
    }
    const QFontMetricsF& fm = *metrics_;
    const LabelPlacer::Measure width = [this, &fm](const QString& text) { return timeLabels_.Width(text, fm); };
    const double labelTop = plot_.bottom() + ChartGeometry::kTickLength + ChartGeometry::kLabelGap;
    LabelPlacer::PlaceHorizontal(time_.labels, x, labelTop, size_.width(), width, std::ceil(fm.height()));
    timeMarks_ = TimeMarksScene{};
    if (options.dayMarks || options.edgeLabel || options.absoluteTime) {
        TimeAxisMarks::Input in{&options, &zone, x, &ticks, a.format, plot_, labelTop,
                                static_cast<double>(size_.width()), std::ceil(fm.height()), width};
        timeMarks_ = TimeAxisMarks::Build(in, time_.labels);
        if (!time_.labelsShown)
            timeMarks_.edge.shown = false;
    }
    timeValid_ = true;
}

} // namespace quorvel
