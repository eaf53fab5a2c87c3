/*
 * Routes DISPID puts and gets onto the chart model. Each put is remembered in asPut_ under a key
 * made of the DISPID and the current axis or trace selection, then dispatched by scope to a chart,
 * axis or trace setter that converts the variant first. The selection puts change only
 * selectedAxis_ or selectedTrace_, so they must come before the puts they aim at. A get answers
 * live model state for ranges, names and sizes; for colours and switches it returns the stored
 * as-put variant before falling back to model state.
 */
#include "chart/ChartDispidAdapter.h"

#include "common/ChartDispid.h"
#include "common/Date.h"
#include "chart/ChartModel.h"
#include "chart/ChartPalette.h"

#include <QDateTime>

namespace quorvel {

using namespace ChartDispid;

namespace {
// Keys of the as-put values: the DISPID above, the selection below (traces apart from axes).
constexpr int kDispidShift = 16;
// Trace selections are offset by 0x100 so a trace index never collides with an axis index in the
// low bits: trace 2 gives 0x102, axis 2 gives 2.
constexpr qint64 kTraceSelection = 0x100;
} // namespace

ChartDispidAdapter::ChartDispidAdapter(ChartModel& model, const ChartPalette& palette) : model_(model), palette_(palette)
{
}

// Any DISPID not listed is chart-wide, including the selection puts themselves, which PutChart
// handles.
ChartDispidAdapter::Scope ChartDispidAdapter::ScopeOf(int dispid)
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

bool ChartDispidAdapter::Truth(const QVariant& value)
{
    // A text counts as true when it reads "true" in any case, or parses to a non-zero number. So "
    // -1" gives true and "yes" gives false.
    if (value.typeId() == QMetaType::QString)
        return value.toString().trimmed().compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0 ||
               value.toString().trimmed().toDouble() != 0.0;
    return value.toDouble() != 0.0 || value.toBool();
}

bool ChartDispidAdapter::IsPaletteIndex(const QVariant& value)
{
    // Only the 8- and 16-bit integer types mark a palette index; an int or a double of the same
    // value is read as a colour.
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
        return true;
    default:
        return false;
    }
}

int ChartDispidAdapter::ColourIndex(const QVariant& value, const ChartPalette& palette)
{
    // For an index outside 0..kSize-1, such as -1, the entry falls back to kBlack.
    const qlonglong v = value.toLongLong();
    if (IsPaletteIndex(value))
        return v >= 0 && v < ChartPalette::kSize ? static_cast<int>(v) : ChartPalette::kBlack;
    // Only the low 24 bits are matched, so 0x01FF0000 is looked up as 0xFF0000.
    return palette.IndexOf(static_cast<std::uint32_t>(v) & 0xFFFFFFu);
}

double ChartDispidAdapter::DateValue(const QVariant& value)
{
    // A plain date is taken at its start of day, so its time part is 0.
    if (value.typeId() == QMetaType::QDateTime)
        return Date::FromDateTime(value.toDateTime()).Value();
    if (value.typeId() == QMetaType::QDate)
        return Date::FromDateTime(value.toDate().startOfDay()).Value();
    // Anything else, such as a double already holding an automation date, is read as a number; a
    // value that does not convert gives 0.
    return value.toDouble();
}

qint64 ChartDispidAdapter::AsPutKey(int dispid) const
{
    const Scope scope = ScopeOf(dispid);
    // Chart-scope DISPIDs ignore the selection, so one stored value serves every axis and trace.
    // With axis 1 selected, DISPID 5 keys as (5 << 16) | 1 = 327681.
    const qint64 selection = scope == Scope::Axis    ? selectedAxis_
                             : scope == Scope::Trace ? kTraceSelection + selectedTrace_
                                                     : 0;
    return (static_cast<qint64>(dispid) << kDispidShift) | selection;
}

unsigned ChartDispidAdapter::Put(int dispid, const QVariant& value)
{
    // The two selection puts are not stored: Get answers them from selectedAxis_ and
    // selectedTrace_.
    if (dispid != kSelectAxis && dispid != kSelectTrace)
        asPut_.insert(AsPutKey(dispid), value);
    switch (ScopeOf(dispid)) {
    case Scope::Axis:
        return PutAxis(dispid, value);
    case Scope::Trace:
        return PutTrace(dispid, value);
    default:
        return PutChart(dispid, value);
    }
}

unsigned ChartDispidAdapter::PutChart(int dispid, const QVariant& value)
{
    switch (dispid) {
    case kSelectAxis: {
        const int axis = value.toInt();
        // An out-of-range axis or trace index leaves the previous selection in place and changes
        // nothing in the model.
        if (axis >= 0 && axis < ChartModel::kAxisCount)
            selectedAxis_ = axis;
        return ChartModel::kNothing;
    }
    case kSelectTrace: {
        const int trace = value.toInt();
        if (trace >= 0 && trace < ChartModel::kMaxTraces)
            selectedTrace_ = trace;
        return ChartModel::kNothing;
    }
    case kClearPoints:
        // Points are cleared only for a true value; a false put returns no change.
        return Truth(value) ? model_.ClearPoints() : ChartModel::kNothing;
    case kTraceCount:
        return model_.SetTraceCount(value.toInt());
    case kBackColour:
        return model_.SetBackColour(ColourIndex(value, palette_));
    case kStockBackColour:
        return model_.SetStockBackColour(ColourIndex(value, palette_));
    case kPlotBackColour:
        return model_.SetPlotBackColour(ColourIndex(value, palette_));
    case kFrameColour:
        return model_.SetFrameColour(ColourIndex(value, palette_));
    case kBorderStyle:
        return model_.SetBorderStyle(value.toInt());
    case kFontBold:
        return model_.SetFontBold(Truth(value));
    case kFont:
        return model_.SetFontText(value.toString());
    case kFontSize:
        return model_.SetFontSize(value.toDouble());
    default:
        return ChartModel::kNothing;
    }
}

unsigned ChartDispidAdapter::PutAxis(int dispid, const QVariant& value)
{
    // Every axis setter gets the axis chosen by an earlier selection put, or 0 if none was made.
    const int axis = selectedAxis_;
    switch (dispid) {
    case kAxisHidden:
        return model_.SetLabelsHidden(axis, Truth(value));
    case kGridShown:
        return model_.SetGridShown(axis, Truth(value));
    case kGridColour:
        return model_.SetGridColour(axis, ColourIndex(value, palette_));
    case kAxisColour:
        return model_.SetAxisColour(axis, ColourIndex(value, palette_));
    case kAxisDecimals:
        return model_.SetDecimals(axis, value.toInt());
    case kGridStep:
        return model_.SetGridStep(axis, value.toDouble());
    case kAxisRangeFixed:
        return model_.SetAxisFixed(axis, Truth(value));
    case kAxisMaximum:
        // Only the time axis reads a date-time or an automation date; value axes take the number
        // as is.
        return model_.SetAxisMaximum(axis, axis == ChartModel::kTimeAxis ? DateValue(value) : value.toDouble());
    case kAxisMinimum:
        return model_.SetAxisMinimum(axis, axis == ChartModel::kTimeAxis ? DateValue(value) : value.toDouble());
    case kStepUnit:
        return model_.SetStepUnit(axis, value.toInt());
    case kRightAxisInUse:
        return model_.SetAxisInUse(axis, Truth(value));
    case kLabelFormat:
        return model_.SetLabelFormat(axis, value.toString());
    default:
        return ChartModel::kNothing;
    }
}

unsigned ChartDispidAdapter::PutTrace(int dispid, const QVariant& value)
{
    const int trace = selectedTrace_;
    switch (dispid) {
    case kTraceAxis:
        return model_.SetTraceAxis(trace, value.toInt());
    case kTraceColour:
        return model_.SetTraceColour(trace, ColourIndex(value, palette_));
    case kTraceName:
        return model_.SetTraceName(trace, value.toString());
    case kMissingEnabled:
        return model_.SetMissingEnabled(trace, Truth(value));
    case kMissingBreaksLine:
        return model_.SetMissingBreaks(trace, Truth(value));
    case kMissingValue:
        return model_.SetMissingMark(trace, value.toDouble());
    case kTraceLineStyle:
        return model_.SetTraceStyle(trace, value.toInt());
    case kTraceLineWidth:
        return model_.SetTraceWidth(trace, value.toDouble());
    default:
        return ChartModel::kNothing;
    }
}

unsigned ChartDispidAdapter::PutPoint(int point, int trace, const QVariant& value)
{
    // Trace 0 holds the times, so only it converts date variants; the other traces take plain
    // doubles.
    return model_.SetPoint(point, trace, trace == 0 ? DateValue(value) : value.toDouble());
}

std::optional<QVariant> ChartDispidAdapter::Get(int dispid) const
{
    const ChartAxis& axis = model_.Axis(selectedAxis_);
    const ChartTrace& trace = model_.Trace(selectedTrace_);
    // These DISPIDs always answer what the model holds now, never the variant as put.
    switch (dispid) {
    case kSelectAxis:
        return selectedAxis_;
    case kSelectTrace:
        return selectedTrace_;
    case kTraceCount:
        return model_.TraceCount();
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
        return model_.FontText();
    case kFontSize:
        return model_.FontPointSize();
    default:
        break;
    }
    // Colours and switches read back as they were written; never written, they read as the state.
    auto it = asPut_.constFind(AsPutKey(dispid));
    // The key uses the current selection, so a colour written with axis 1 selected is found only
    // while axis 1 is selected again.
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
        return model_.BackColour();
    case kStockBackColour:
        return model_.StockBackColour();
    case kPlotBackColour:
        return model_.PlotBackColour();
    case kFrameColour:
        return model_.FrameColour();
    case kBorderStyle:
        return model_.BorderStyle();
    case kFontBold:
        return model_.FontBold();
    default:
        // Unknown DISPIDs that were put were already answered from asPut_ above; only those never
        // put give nullopt.
        return std::nullopt;
    }
}

} // namespace quorvel
