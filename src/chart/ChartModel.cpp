#include "chart/ChartModel.h"

#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Date.h"
#include "chart/ChartPalette.h"
#include "chart/TimeTicks.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

using namespace ChartDispid;

constexpr double kStartupSpanSeconds = 60.0;
constexpr double kStartupTimeStep = 12.0;
constexpr double kMinFontPoints = 4.0;
constexpr double kMaxFontPoints = 72.0;
constexpr double kMaxLineWidth = 20.0;

enum class Scope { Chart, Axis, Trace };

Scope ScopeOf(int dispid)
{
    switch (dispid) {
    case kAxisHidden:
    case kGridShown:
    case kGridColour:
    case kAxisColour:
    case kAxisDecimals:
    case kGridStep:
    case kAxisRangeFixed:
    case kAxisMaximum:
    case kAxisMinimum:
    case kStepUnit:
    case kRightAxisInUse:
    case kLabelFormat:
        return Scope::Axis;
    case kTraceAxis:
    case kTraceColour:
    case kTraceName:
    case kMissingEnabled:
    case kMissingBreaksLine:
    case kMissingValue:
    case kTraceLineStyle:
    case kTraceLineWidth:
        return Scope::Trace;
    default:
        return Scope::Chart;
    }
}

bool Truth(const QVariant& value)
{
    // Automation True is -1; any non-zero number, or the text "true", counts.
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
               value.toString().trimmed().toDouble() != 0.0;
    return value.toDouble() != 0.0 || value.toBool();
}

} // namespace

ChartModel::ChartModel()
{
    const double now = Clock::Now().Value();
    ChartAxis& time = axes_[0];
    time.maximum = now;
    time.minimum = now - kStartupSpanSeconds / Date::kSecondsPerDay;
    time.step = kStartupTimeStep;
    time.stepUnit = kStepUnitSeconds;
    time.format = QStringLiteral("%H:%N:%S");
    time.colour = 8;
    axes_[1].colour = 22;
    axes_[2].colour = 21;
    traces_.resize(2);
    traces_[0].axis = 0;
    for (int t = 0; t < static_cast<int>(traces_.size()); ++t)
        traces_[static_cast<std::size_t>(t)].colour = 23 - t;
}

int ChartModel::ColourIndex(const QVariant& value, const ChartPalette& palette)
{
    const qlonglong v = value.toLongLong();
    if (v >= 0 && v < ChartPalette::kSize)
        return static_cast<int>(v);
    return palette.IndexOf(static_cast<std::uint32_t>(v) & 0xFFFFFFu);
}

double ChartModel::DateValue(const QVariant& value)
{
    if (value.typeId() == QMetaType::QDateTime)
        return Date::FromDateTime(value.toDateTime()).Value();
    if (value.typeId() == QMetaType::QDate)
        return Date::FromDateTime(value.toDate().startOfDay()).Value();
    return value.toDouble();
}

const ChartAxis& ChartModel::Axis(int axis) const
{
    return axes_[static_cast<std::size_t>(std::clamp(axis, 0, kAxisCount - 1))];
}

const ChartTrace& ChartModel::Trace(int trace) const
{
    static const ChartTrace kDefault;
    if (trace < 0 || trace >= static_cast<int>(traces_.size()))
        return kDefault;
    return traces_[static_cast<std::size_t>(trace)];
}

ChartTrace& ChartModel::MutableTrace(int trace)
{
    if (trace >= static_cast<int>(traces_.size())) {
        const int from = static_cast<int>(traces_.size());
        traces_.resize(static_cast<std::size_t>(trace) + 1);
        // Traces nobody coloured yet take the control's default order (22, 21, 20, 19, ...).
        for (int t = from; t <= trace; ++t)
            traces_[static_cast<std::size_t>(t)].colour = std::max(0, 23 - t);
    }
    return traces_[static_cast<std::size_t>(trace)];
}

unsigned ChartModel::Put(int dispid, const QVariant& value, const ChartPalette& palette)
{
    const Scope scope = ScopeOf(dispid);
    if (dispid != kSelectAxis && dispid != kSelectTrace) {
        const qint64 selection = scope == Scope::Axis ? selectedAxis_ : scope == Scope::Trace ? 0x100 + selectedTrace_ : 0;
        asPut_.insert((static_cast<qint64>(dispid) << 16) | selection, value);
    }
    if (scope == Scope::Axis)
        return PutAxis(dispid, value, palette);
    if (scope == Scope::Trace)
        return PutTrace(dispid, value, palette);

    switch (dispid) {
    case kSelectAxis: {
        const int axis = value.toInt();
        if (axis >= 0 && axis < kAxisCount)
            selectedAxis_ = axis;
        return kNothing;
    }
    case kSelectTrace: {
        const int trace = value.toInt();
        if (trace >= 0 && trace < kMaxTraces)
            selectedTrace_ = trace;
        return kNothing;
    }
    case kClearPoints:
        if (!Truth(value))
            return kNothing;
        points_.Clear();
        return kPoints;
    case kTraceCount:
        traceCount_ = std::clamp(value.toInt(), 0, kMaxTraces);
        if (traceCount_ > 0)
            MutableTrace(traceCount_ - 1);
        return kTraces;
    case kBackColour:
    case kStockBackColour:
        backColour_ = ColourIndex(value, palette);
        return kLayout;
    case kPlotBackColour:
        plotBackColour_ = ColourIndex(value, palette);
        return kLayout;
    case kFrameColour:
        frameColour_ = ColourIndex(value, palette);
        return kLayout;
    case kBorderStyle:
        borderStyle_ = value.toInt();
        return kLayout;
    case kFontBold:
        fontBold_ = Truth(value);
        return kLayout | kTimeAxis;
    case kFont:
        fontText_ = value.toString();
        return kLayout | kTimeAxis;
    case kFontSize: {
        const double size = value.toDouble();
        if (std::isfinite(size) && size > 0.0)
            fontPointSize_ = std::clamp(size, kMinFontPoints, kMaxFontPoints);
        return kLayout | kTimeAxis;
    }
    default:
        return kNothing;
    }
}

unsigned ChartModel::PutAxis(int dispid, const QVariant& value, const ChartPalette& palette)
{
    ChartAxis& axis = axes_[static_cast<std::size_t>(selectedAxis_)];
    // Time-axis settings change only the time grid and labels, which are drawn afresh on every frame;
    // the value axes live in the cached static layer.
    const unsigned change = selectedAxis_ == 0 ? kTimeAxis : kLayout;
    switch (dispid) {
    case kAxisHidden:
        axis.labelsHidden = Truth(value);
        return kLayout;
    case kGridShown:
        axis.gridShown = Truth(value);
        return change;
    case kGridColour:
        axis.gridColour = ColourIndex(value, palette);
        return change;
    case kAxisColour:
        axis.colour = ColourIndex(value, palette);
        return change;
    case kAxisDecimals:
        axis.decimals = value.toInt();
        return change;
    case kGridStep:
        axis.step = value.toDouble();
        return change;
    case kAxisRangeFixed:
        axis.fixed = Truth(value);
        return change | kTraces;
    case kAxisMaximum:
        axis.maximum = selectedAxis_ == 0 ? DateValue(value) : value.toDouble();
        return change | kTraces;
    case kAxisMinimum:
        axis.minimum = selectedAxis_ == 0 ? DateValue(value) : value.toDouble();
        return change | kTraces;
    case kStepUnit:
        axis.stepUnit = value.toInt();
        return change;
    case kRightAxisInUse:
        axis.inUse = Truth(value);
        return kLayout;
    case kLabelFormat: {
        const int lines = TimeTicks::LineCount(axis.format);
        axis.format = value.toString();
        // The number of lines decides the room under the plot; the text itself only the labels.
        return TimeTicks::LineCount(axis.format) != lines ? (kLayout | change) : change;
    }
    default:
        return kNothing;
    }
}

unsigned ChartModel::PutTrace(int dispid, const QVariant& value, const ChartPalette& palette)
{
    ChartTrace& trace = MutableTrace(selectedTrace_);
    switch (dispid) {
    case kTraceAxis:
        trace.axis = std::clamp(value.toInt(), 0, kAxisCount - 1);
        break;
    case kTraceColour:
        trace.colour = ColourIndex(value, palette);
        break;
    case kTraceName:
        trace.name = value.toString();
        break;
    case kMissingEnabled:
        trace.missingEnabled = Truth(value);
        break;
    case kMissingBreaksLine:
        trace.missingBreaks = Truth(value);
        break;
    case kMissingValue:
        trace.missingMark = value.toDouble();
        break;
    case kTraceLineStyle:
        trace.lineStyle = value.toInt();
        break;
    case kTraceLineWidth: {
        const double width = value.toDouble();
        if (std::isfinite(width) && width >= 0.0)
            trace.lineWidth = std::min(width, kMaxLineWidth);
        break;
    }
    default:
        return kNothing;
    }
    return kTraces;
}

std::optional<QVariant> ChartModel::Get(int dispid) const
{
    const Scope scope = ScopeOf(dispid);
    const qint64 selection = scope == Scope::Axis ? selectedAxis_ : scope == Scope::Trace ? 0x100 + selectedTrace_ : 0;
    const ChartAxis& axis = Axis(selectedAxis_);
    const ChartTrace& trace = Trace(selectedTrace_);
    switch (dispid) {
    case kSelectAxis:
        return selectedAxis_;
    case kSelectTrace:
        return selectedTrace_;
    case kTraceCount:
        return traceCount_;
    case kAxisMaximum:
        return axis.maximum;
    case kAxisMinimum:
        return axis.minimum;
    case kGridStep:
        return axis.step;
    case kStepUnit:
        return axis.stepUnit;
    case kLabelFormat:
        return axis.format;
    case kAxisDecimals:
        return axis.decimals;
    case kTraceAxis:
        return trace.axis;
    case kTraceName:
        return trace.name;
    case kMissingValue:
        return trace.missingMark;
    case kTraceLineWidth:
        return trace.lineWidth;
    case kTraceLineStyle:
        return trace.lineStyle;
    case kFont:
        return fontText_;
    case kFontSize:
        return fontPointSize_;
    default:
        break;
    }
    // Colours and switches read back as they were written; never written, they read as the state.
    auto it = asPut_.constFind((static_cast<qint64>(dispid) << 16) | selection);
    if (it != asPut_.constEnd())
        return it.value();
    switch (dispid) {
    case kAxisHidden:
        return axis.labelsHidden;
    case kGridShown:
        return axis.gridShown;
    case kGridColour:
        return axis.gridColour;
    case kAxisColour:
        return axis.colour;
    case kAxisRangeFixed:
        return axis.fixed;
    case kRightAxisInUse:
        return axis.inUse;
    case kTraceColour:
        return trace.colour;
    case kMissingEnabled:
        return trace.missingEnabled;
    case kMissingBreaksLine:
        return trace.missingBreaks;
    case kBackColour:
    case kStockBackColour:
        return backColour_;
    case kPlotBackColour:
        return plotBackColour_;
    case kFrameColour:
        return frameColour_;
    case kBorderStyle:
        return borderStyle_;
    case kFontBold:
        return fontBold_;
    default:
        return std::nullopt;
    }
}

} // namespace quorvel
