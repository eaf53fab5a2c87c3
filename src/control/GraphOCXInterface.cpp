// The automation interface of the control: properties, indexed properties and methods by name.
#include "control/GraphOCX.h"

#include "common/AutomationError.h"
#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/CheckedNumber.h"
#include "common/Clock.h"
#include "common/Colour.h"
#include "common/Nan.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"
#include "control/ScriptArgument.h"
#include "control/VariantArray.h"
#include "display/ControlChildren.h"
#include "display/ControlColours.h"
#include "display/ControlFonts.h"
#include "display/ControlLayout.h"
#include "display/TagRows.h"
#include "chart/FlpGrf.h"
#include "interaction/Navigator.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/RealTimeSampler.h"
#include "history/ValueFormat.h"
#include "sources/PhdComponent.h"
#include "sources/SampleTables.h"

#include <QComboBox>
#include <QJSEngine>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <cmath>

namespace quorvel {

namespace {
// Inclusive bounds for PhdMinConfidence. SetPhdMinConfidence drops any value outside them without
// storing, marking or signalling: 100 is taken, while 101 or -1 changes nothing.
constexpr int kMinConfidence = 0;
constexpr int kMaxConfidence = 100;
} // namespace

// ---------------------------------------------------------------- simple properties

void GraphOCX::SetUpdateSecs(int seconds)
{
    // A zero or negative period is ignored, and so is the current one, so UpdateSecsChanged fires
    // only on a real change. This setter never calls MarkChanged.
    if (seconds <= 0 || seconds == updateSecs_)
        return;
    updateSecs_ = seconds;
    emit UpdateSecsChanged(seconds);
}

int GraphOCX::NumTags() const { return tags_->NumTags(); }

// The right-axis click is replayed even when TagTable refused the count, because UseTagCount
// always re-points the right axis at the last slot in use. NumTags is marked changed in either
// case.
void GraphOCX::SetNumTags(int count)
{
    UseTagCount(count);
    optAxisRight_Click(tags_->RightAxisTag());
    MarkChanged("NumTags");
}

// The sampler, the history and the row layout follow only when TagTable accepts the count.
// Afterwards the right axis is forced to the last slot in use, either way: if 3 tags are in use,
// it goes to slot 2.
void GraphOCX::UseTagCount(int count)
{
    if (tags_->SetNumTags(count)) {
        sampler_->ZeroSlots(count);
        // The history keeps a column per tag in use, and the samples of the tags that stay: without this a
        // host that pushes values before any history fetch would see only the first tag trended.
        history_->KeepSamplesForNumTags(count);
        // Rows beyond the new count are hidden here. When the chart-fills-empty-rows option is on,
        // NumTagsChanged below also triggers a full LayoutControl.
        layout_->ShowRows(CurrentLayoutOptions());
        emit NumTagsChanged(count);
    }
    // Even an ignored value re-selects the right-axis button of the last slot in use.
    tags_->SetRightAxisTag(tags_->NumTags() - 1);
    rows_->CheckRightAxisButton(tags_->RightAxisTag());
}

int GraphOCX::RightAxisTag() const { return tags_->RightAxisTag(); }

int GraphOCX::SelectedTag() const { return tags_->SelectedTag(); }

int GraphOCX::ValidTagCount() const { return tags_->ValidTagCount(); }

int GraphOCX::HistoryDefCount() const { return static_cast<int>(navigator_->Windows().size()); }

// Public indices are 1-based: index 1 is slot 0. Every indexed property checks InRange first and
// then works on slot index - 1, as TagAt does.
bool GraphOCX::InRange(int index) const { return tags_->InUse(index); }

TagDef* GraphOCX::TagAt(int index) const { return InRange(index) ? tags_->Tag(index - 1) : nullptr; }

// An empty host name is dropped. Any other value is stored and marked even when unchanged, but
// PhdHostNameChanged fires only on a difference. The PHD setters below follow the same
// mark-always, signal-on-change pattern.
void GraphOCX::SetPhdHostName(const QString& host)
{
    if (host.isEmpty())
        return;
    const bool changed = host != phdHostName_;
    phdHostName_ = host;
    MarkChanged("PhdHostName");
    if (changed)
        emit PhdHostNameChanged(host);
}

void GraphOCX::SetPhdMinConfidence(int confidence)
{
    if (confidence < kMinConfidence || confidence > kMaxConfidence)
        return;
    const bool changed = confidence != phdMinConfidence_;
    phdMinConfidence_ = confidence;
    MarkChanged("PhdMinConfidence");
    if (changed)
        emit PhdMinConfidenceChanged(confidence);
}

// No check is made on the method: any text, including empty, is stored.
void GraphOCX::SetPhdSampleMethod(const QString& method)
{
    const bool changed = method != phdSampleMethod_;
    phdSampleMethod_ = method;
    MarkChanged("PhdSampleMethod");
    if (changed)
        emit PhdSampleMethodChanged(method);
}

void GraphOCX::SetPhdUserName(const QString& user)
{
    const bool changed = user != phdUserName_;
    phdUserName_ = user;
    MarkChanged("PhdUserName");
    if (changed)
        emit PhdUserNameChanged(user);
}

void GraphOCX::SetPhdPassword(const QString& password)
{
    const bool changed = password != phdPassword_;
    phdPassword_ = password;
    MarkChanged("PhdPassword");
    if (changed)
        emit PhdPasswordChanged(password);
}

int GraphOCX::MaxPhdSamples() const { return SampleTables::MaxPhdSamples(); }

// SampleTables holds the value and may store something other than what was asked. The change check
// reads back what it kept, so the event carries the stored count, not the requested one.
void GraphOCX::SetMaxPhdSamples(int samples)
{
    const int before = SampleTables::MaxPhdSamples();
    SampleTables::SetMaxPhdSamples(samples);
    MarkChanged("MaxPhdSamples");
    if (SampleTables::MaxPhdSamples() != before)
        emit MaxPhdSamplesChanged(SampleTables::MaxPhdSamples());
}

QString GraphOCX::HistoryWindow() const { return navigator_->WindowName(); }

// A name that matches no history window is ignored, and nothing is marked.
void GraphOCX::SetHistoryWindow(const QString& window)
{
    const int index = navigator_->IndexOfWindow(window);
    if (index < 0)
        return;
    QComboBox* combo = children_->cmbHistWindow;
    // QComboBox::setCurrentIndex emits no change signal when the index is already current, so the
    // handler is called directly to re-apply that window.
    if (combo->currentIndex() == index)
        cmbHistWindow_Click(index); // choosing the same entry again still applies it
    else
        combo->setCurrentIndex(index);
    MarkChanged("HistoryWindow");
}

bool GraphOCX::IsRealTime() const { return navigator_->RealTime(); }

QDateTime GraphOCX::StartTime() const { return navigator_->DisplayStart().ToDateTime(); }

QDateTime GraphOCX::EndTime() const { return navigator_->DisplayEnd().ToDateTime(); }

bool GraphOCX::IsZoomed() const { return navigator_->Zoomed(); }

void GraphOCX::SetSimulate(bool simulate)
{
    const bool changed = simulate != simulate_;
    simulate_ = simulate;
    MarkChanged("Simulate");
    if (changed)
        emit SimulateChanged(simulate);
}

QString GraphOCX::PhdConnectionStatus() const { return children_->labelPHDConnectionStatus->text(); }

// This is the same NaN the control stores for missing or unreadable pushed values, so a script can
// compare against it or test with IsNaN.
float GraphOCX::NaN() const { return Nan::Value(); }

// ---------------------------------------------------------------- colours

int GraphOCX::PaletteIndexOf(int colour) const
{
    // The chart maps an RGB integer to an index in its own palette. PaletteColourOf maps an index
    // back, so a colour that goes there and back comes out as the palette's nearest entry.
    return Chart().Call(ChartDispid::kColourToIndex, {colour}).toInt();
}

int GraphOCX::PaletteColourOf(int index) const
{
    return static_cast<int>(Chart().Call(ChartDispid::kIndexToColour, {PaletteIndexArg(index)}).toUInt());
}

int GraphOCX::BackColour() const { return colours_->BackColour(); }

void GraphOCX::SetBackColour(int colour)
{
    // ControlColours decides whether the colour is new. When it is not, the chart is not touched
    // and nothing is marked or signalled. The chart's stock back colour takes the raw colour, not
    // a palette index.
    if (!colours_->SetBackColour(colour))
        return;
    Chart().Put(ChartDispid::kStockBackColour, colour);
    MarkChanged("BackColour");
    emit BackColourChanged(colour);
}

// The raw colour is kept for the change check, but the chart gets only its palette index, for both
// the graph and the plot area. Two colours that share an index still raise GraphBackColourChanged.
void GraphOCX::SetGraphBackColour(int colour)
{
    const bool changed = colour != graphBackColour_;
    graphBackColour_ = colour;
    scaler_->SetBackColourIndex(PaletteIndexOf(colour));
    Chart().Put(ChartDispid::kBackColour, PaletteIndexArg(scaler_->BackColourIndex()));
    Chart().Put(ChartDispid::kPlotBackColour, PaletteIndexArg(scaler_->BackColourIndex()));
    MarkChanged("GraphBackColour");
    if (changed)
        emit GraphBackColourChanged(colour);
}

int GraphOCX::GraphFrameColour() const { return PaletteColourOf(graphFrameColourIndex_); }

void GraphOCX::SetGraphFrameColour(int colour)
{
    // The colour kept is the palette's nearest: a new value changes the property only when it moves the index.
    const int before = graphFrameColourIndex_;
    graphFrameColourIndex_ = PaletteIndexOf(colour);
    Chart().Put(ChartDispid::kFrameColour, PaletteIndexArg(graphFrameColourIndex_));
    // Axis selection is state held by the chart: the axis-colour put that follows applies to
    // whichever axis was selected last, so this order must hold.
    Chart().Put(ChartDispid::kSelectAxis, 0);
    Chart().Put(ChartDispid::kAxisColour, PaletteIndexArg(graphFrameColourIndex_));
    MarkChanged("GraphFrameColour");
    if (graphFrameColourIndex_ != before)
        emit GraphFrameColourChanged(GraphFrameColour());
}

int GraphOCX::GraphGridColour() const { return PaletteColourOf(graphGridColourIndex_); }

// Only the palette index is kept, so GraphGridColour reads back the palette's nearest colour, not
// the value passed in.
void GraphOCX::SetGraphGridColour(int colour)
{
    const int before = graphGridColourIndex_;
    graphGridColourIndex_ = PaletteIndexOf(colour);
    // Grid colour is set per axis: each pass selects axis 0 and then axis 1 before the put that
    // acts on it.
    for (int axis : {0, 1}) {
        Chart().Put(ChartDispid::kSelectAxis, axis);
        Chart().Put(ChartDispid::kGridColour, PaletteIndexArg(graphGridColourIndex_));
    }
    MarkChanged("GraphGridColour");
    if (graphGridColourIndex_ != before)
        emit GraphGridColourChanged(GraphGridColour());
}

int GraphOCX::TraceColour(int nTrace) const
{
    // A trace number outside the tags in use reads as colour 0.
    if (!InRange(nTrace))
        return 0;
    return PaletteColourOf(tags_->TraceColourIndex(nTrace - 1));
}

void GraphOCX::SetTraceColour(int nTrace, int colour)
{
    if (!InRange(nTrace))
        return;
    const int slot = nTrace - 1;
    tags_->SetTraceColourIndex(slot, PaletteIndexOf(colour));
    // The trace must be selected before its axis and colour are put. SelectedTag is a 0-based
    // slot, hence + 1: with slot 0 selected, trace 1 goes on axis 1 and trace 2 on axis 2.
    Chart().Put(ChartDispid::kSelectTrace, nTrace);
    Chart().Put(ChartDispid::kTraceAxis, nTrace == tags_->SelectedTag() + 1 ? 1 : 2);
    Chart().Put(ChartDispid::kTraceColour, PaletteIndexArg(tags_->TraceColourIndex(slot)));
    // The row swatch shows the palette colour that was stored, not the requested one, so it
    // matches the trace. This setter emits no change signal.
    rows_->ShowTraceColour(slot, static_cast<std::uint32_t>(PaletteColourOf(tags_->TraceColourIndex(slot))));
    MarkChanged("TraceColour");
}

int GraphOCX::NonSelectableTextBackgroundColour() const { return colours_->NonSelectableTextBackgroundColour(); }

void GraphOCX::SetNonSelectableTextBackgroundColour(int colour)
{
    // The old value is read before the store, because after it the comparison could no longer tell
    // whether anything changed.
    const bool changed = colour != colours_->NonSelectableTextBackgroundColour();
    colours_->SetNonSelectableTextBackgroundColour(colour);
    if (changed)
        emit NonSelectableTextBackgroundColourChanged(colour);
}

int GraphOCX::SelectableTextBackgroundColour() const { return colours_->SelectableTextBackgroundColour(); }

void GraphOCX::SetSelectableTextBackgroundColour(int colour)
{
    const bool changed = colour != colours_->SelectableTextBackgroundColour();
    colours_->SetSelectableTextBackgroundColour(colour);
    if (changed)
        emit SelectableTextBackgroundColourChanged(colour);
}

// ---------------------------------------------------------------- switches and fonts

void GraphOCX::SetGridVisible(bool visible)
{
    const bool changed = visible != gridVisible_;
    gridVisible_ = visible;
    // Grid visibility is per axis, set through the same select-then-put sequence as the grid
    // colour.
    for (int axis : {0, 1}) {
        Chart().Put(ChartDispid::kSelectAxis, axis);
        Chart().Put(ChartDispid::kGridShown, visible);
    }
    MarkChanged("GridVisible");
    if (changed)
        emit GridVisibleChanged(visible);
}

void GraphOCX::SetDebugMode(bool on)
{
    const bool changed = on != debugMode_;
    debugMode_ = on;
    // Only the visibility of the debug box changes here. ShowSampleCount writes into that box only
    // while debugMode_ is on.
    children_->txtData->setVisible(on);
    if (changed)
        emit DebugModeChanged(on);
}

void GraphOCX::SetFontSize(int size)
{
    // A font needs a size it can take; anything else would collapse every child.
    if (!ControlFonts::IsValidSize(size))
        return;
    const bool changed = size != fontSize_;
    fontSize_ = size;
    // designSizes_ are the base sizes from which ApplySize scales each child.
    fonts_->ApplySize(size, designSizes_);
    // The children have new sizes; left where they were, the larger ones would cover their neighbours.
    LayoutControl();
    if (changed)
        emit FontSizeChanged(size);
}

void GraphOCX::SetFontBold(bool bold)
{
    const bool changed = bold != fontBold_;
    fontBold_ = bold;
    fonts_->ApplyBold(bold);
    // Bold text is wider: the boxes that fit their text are measured again.
    LayoutControl();
    if (changed)
        emit FontBoldChanged(bold);
}

void GraphOCX::SetPtDescVisible(bool visible)
{
    const bool changed = visible != ptDescVisible_;
    ptDescVisible_ = visible;
    // Showing or hiding the description column changes how wide the other row boxes can be, hence
    // the full layout.
    LayoutControl();
    MarkChanged("PtDescVisible");
    if (changed)
        emit PtDescVisibleChanged(visible);
}

void GraphOCX::SetTimebaseVisible(bool visible)
{
    const bool changed = visible != timebaseVisible_;
    timebaseVisible_ = visible;
    // The layout is told both the switch and the zoom state before LayoutControl, since what the
    // timebase row shows depends on both.
    layout_->ApplyTimebaseVisible(visible, navigator_->Zoomed());
    LayoutControl();
    MarkChanged("TimebaseVisible");
    if (changed)
        emit TimebaseVisibleChanged(visible);
}

void GraphOCX::SetDataSource(eDataSource source)
{
    // Only the two known sources are accepted: a cast from another number is ignored, as is the
    // current source.
    if (source == dataSource_ || (source != DataSrcPHD && source != DataSrcWeb))
        return;
    dataSource_ = source;
    // Switching to PHD starts the connection timer if it is needed, and switching to the web
    // source stops it, since the web source registers nothing.
    if (source == DataSrcPHD) {
        StartConnectTimerIfNeeded();
    } else {
        children_->tmrPHDConnect->stop();
    }
    MarkChanged("DataSource");
    emit DataSourceChanged(source);
}

// Unlike SetDataSource, this records the source and signals without checking the value, without
// touching the connection timer and without marking the property changed.
void GraphOCX::SetDataSourceState(eDataSource source)
{
    if (source == dataSource_)
        return;
    dataSource_ = source;
    emit DataSourceChanged(source);
}

// The base URL goes into every FetchRequest built by MakeFetchRequest. Setting it does not start a
// fetch.
void GraphOCX::SetBaseURL(const QString& url)
{
    if (url == baseURL_)
        return;
    baseURL_ = url;
    emit BaseURLChanged(url);
}

// ---------------------------------------------------------------- indexed properties

QObject* GraphOCX::Point(int index) const { return TagAt(index); }

QString GraphOCX::TagParameter(int index) const
{
    // An index out of range reads as "---", as do PtDesc and EuDesc.
    return InRange(index) ? TagAt(index)->TagParameter() : QStringLiteral("---");
}

void GraphOCX::SetTagParameter(int index, const QString& tagParameter)
{
    if (InRange(index))
        tags_->SetTagParameter(index - 1, tagParameter);
}

QString GraphOCX::PtDesc(int index) const
{
    return InRange(index) ? TagAt(index)->Desc() : QStringLiteral("---");
}

void GraphOCX::SetPtDesc(int index, const QString& text)
{
    // Empty text is ignored. For a slot holding no valid tag, the text is not stored and the row
    // box is blanked instead.
    if (text.isEmpty() || !InRange(index))
        return;
    TagDef* tag = TagAt(index);
    if (tag->IsValidTag()) {
        tag->SetDesc(text);
        children_->txtPtDesc[index - 1]->setText(text);
    } else {
        children_->txtPtDesc[index - 1]->clear();
    }
}

QString GraphOCX::EuDesc(int index) const
{
    return InRange(index) ? TagAt(index)->EuDesc() : QStringLiteral("---");
}

void GraphOCX::SetEuDesc(int index, const QString& text)
{
    if (text.isEmpty() || !InRange(index))
        return;
    TagDef* tag = TagAt(index);
    if (tag->IsValidTag()) {
        tag->SetEuDesc(text);
        children_->txtEu[index - 1]->setText(text);
    } else {
        children_->txtEu[index - 1]->clear();
    }
}

int GraphOCX::NumDecimals(int index) const { return InRange(index) ? TagAt(index)->NumDecimals() : -1; }

void GraphOCX::SetNumDecimals(int index, int decimals)
{
    if (InRange(index))
        TagAt(index)->SetNumDecimals(decimals);
}

float GraphOCX::PVEUHI(int index) const { return InRange(index) ? TagAt(index)->EUHI() : -1.0f; }

void GraphOCX::SetPVEUHI(int index, float value)
{
    // A NaN or infinite limit has no span to scale by: it would empty the axis and hide the trace.
    if (!InRange(index) || !std::isfinite(value))
        return;
    const int slot = index - 1;
    TagDef* tag = TagAt(index);
    if (!tag->IsValidTag()) {
        children_->txtEUHI[slot]->clear();
        return;
    }
    // The chart is rescaled and replotted only when the limit actually moves. The box text is
    // always rewritten, so it shows the value formatted with the slot's decimals even when it was
    // typed differently.
    if (value != tag->EUHI()) {
        tag->SetEUHI(value);
        ResetChart();
        PlotTraces();
    }
    children_->txtEUHI[slot]->setText(FormatValue(value, slot));
}

float GraphOCX::PVEULO(int index) const { return InRange(index) ? TagAt(index)->EULO() : -1.0f; }

void GraphOCX::SetPVEULO(int index, float value)
{
    if (!InRange(index) || !std::isfinite(value))
        return;
    const int slot = index - 1;
    TagDef* tag = TagAt(index);
    if (!tag->IsValidTag()) {
        children_->txtEULO[slot]->clear();
        return;
    }
    if (value != tag->EULO()) {
        tag->SetEULO(value);
        ResetChart();
        PlotTraces();
    }
    children_->txtEULO[slot]->setText(FormatValue(value, slot));
}

int GraphOCX::ConfigSampleInterval(int index) const { return SampleTables::Interval(index); }

QString GraphOCX::ConfigSampleMethod(int index) const { return SampleTables::Method(index); }

void GraphOCX::SetConfigSampleMethod(int index, const QString& method) { SampleTables::SetMethod(index, method); }

// ---------------------------------------------------------------- value pushing

bool GraphOCX::PutValues(const QVariant& fValues)
{
    QVariantList values;
    // VariantArray decides what counts as an array. qjsEngine returns null when the control
    // belongs to no script engine, and then the caller just gets false.
    if (!VariantArray::ToList(fValues, values)) {
        // Not an array: the call fails back to its caller, as a script error when a script made it.
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QJSValue::TypeError, QStringLiteral("PutValues: the argument is not an array"));
        return false;
    }
    std::vector<float> floats;
    floats.reserve(static_cast<std::size_t>(values.size()));
    for (const QVariant& value : values)
        floats.push_back(VariantArray::PushedValue(value));
    return PutValues(floats);
}

bool GraphOCX::PutValues(const std::vector<float>& fValues)
{
    // Enabling a running timer must not restart it: a host pushing every second would otherwise keep
    // postponing the tick for ever.
    if (!children_->tmr1sec->isActive())
        children_->tmr1sec->start();
    // Only the first min(NumTags, size) slots are written: with 3 tags and values {1, inf}, slot 0
    // gets 1, slot 1 gets NaN, and slot 2 keeps its previous value.
    for (int k = 0; k < tags_->NumTags() && k < static_cast<int>(fValues.size()); ++k)
        currentValues_[k] = std::isfinite(fValues[k]) ? fValues[k] : Nan::Value();
    return true;
}

bool GraphOCX::PutValueStrings(const QVariant& strValues)
{
    QVariantList values;
    if (!VariantArray::ToList(strValues, values)) {
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QJSValue::TypeError,
                               QStringLiteral("PutValueStrings: the argument is not an array"));
        return false;
    }
    // If the list is empty, last is -1 and nothing is stored. Extra strings beyond the tags in use
    // are ignored.
    const int last = std::min(static_cast<int>(values.size()) - 1, tags_->NumTags() - 1);
    for (int k = 0; k <= last; ++k) {
        float number = 0.0f;
        // Each string is trimmed before parsing, and one that does not parse stores NaN for its
        // slot. This overload stores values only and leaves the 1-second timer as it is.
        currentValues_[k] =
            VariantArray::ParseNumber(values[k].toString().trimmed(), number) ? number : Nan::Value();
    }
    return true;
}

bool GraphOCX::PutValuesVar(const QVariant& varValues)
{
    QVariantList values;
    // This overload raises no script error for a non-array: it only returns false.
    if (!VariantArray::ToList(varValues, values))
        return false;
    const int last = std::min(static_cast<int>(values.size()) - 1, tags_->NumTags() - 1);
    for (int k = 0; k <= last; ++k) {
        float number = 0.0f;
        // A numeric element is stored as read and a non-numeric one as NaN. An unreadable element
        // stops the loop and returns false, leaving the earlier slots already written.
        switch (VariantArray::ReadNumber(values[k], number)) {
        case VariantArray::Element::Number:
            currentValues_[k] = number;
            break;
        case VariantArray::Element::NotNumeric:
            currentValues_[k] = Nan::Value();
            break;
        case VariantArray::Element::Unreadable:
            return false; // what was stored so far stays
        }
    }
    return true;
}

bool GraphOCX::IsNaN(const QVariant& rVal) const { return VariantArray::IsNaN(rVal); }

// ---------------------------------------------------------------- tag management

QString GraphOCX::FormatValue(float value, int slot) const
{
    return ValueFormat::FormatValue(value, slot, *tags_);
}

void GraphOCX::ClearTag(int slot)
{
    // The order matters. The row and the envelope are cleared while the slot still holds its tag,
    // and only then does TagTable clear it and report where the axes must move. A negative slot in
    // the Reselection means that axis does not move.
    rows_->ClearRow(slot);
    ClearEnvelope(slot);
    const TagTable::Reselection moved = tags_->ClearTag(slot);
    // Choosing the axes' new tags is the user's click on their buttons, run here for them.
    if (moved.selected >= 0) {
        rows_->CheckLeftAxisButton(moved.selected);
        optPoint_Click(moved.selected);
    }
    if (moved.rightAxis >= 0) {
        rows_->CheckRightAxisButton(moved.rightAxis);
        optAxisRight_Click(moved.rightAxis);
    }
}

void GraphOCX::RemoveDuplicateTags()
{
    // Every duplicate is cleared first and the chart is redrawn once at the end, rather than once
    // per slot.
    const std::vector<int> duplicates = tags_->DuplicateSlots();
    for (int slot : duplicates)
        ClearTag(slot);
    if (!duplicates.empty()) {
        ResetChart();
        PlotTraces();
    }
}

void GraphOCX::DeleteTag(int index)
{
    if (InRange(index)) {
        ClearTag(index - 1);
        ResetChart();
        PlotTraces();
    }
    // The axis choosers are refreshed even when the index was out of range and nothing was
    // deleted.
    EnableAxisChoosers();
}

bool GraphOCX::DelTag(const QVariant& index)
{
    // CheckedNumber is used directly here, not ScriptArgument, so an index that is not a whole
    // number gives false without raising a script error.
    const std::optional<int> whole = CheckedNumber::WholeInt(index);
    return whole && DelTag(*whole);
}

bool GraphOCX::DelTag(int index)
{
    // An exception from the deletion or the redraw becomes false. An out-of-range index still
    // gives true, since DeleteTag ignores it.
    try {
        DeleteTag(index);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

// ---------------------------------------------------------------- by name: checked numbers

// What a script or a property page hands over by name arrives here raw; each overload checks it
// (ScriptArgument) and passes a typed value to the member above, or refuses it and changes nothing.

void GraphOCX::SetUpdateSecs(const QVariant& seconds)
{
    // Each by-name setter calls its typed setter only when the check passes. A refused value has
    // already raised its script error inside ScriptArgument.
    if (const auto v = ScriptArgument::Whole(*this, "UpdateSecs", seconds))
        SetUpdateSecs(*v);
}

void GraphOCX::SetNumTags(const QVariant& count)
{
    if (const auto v = ScriptArgument::Whole(*this, "NumTags", count))
        SetNumTags(*v);
}

void GraphOCX::SetPhdMinConfidence(const QVariant& confidence)
{
    if (const auto v = ScriptArgument::Whole(*this, "PhdMinConfidence", confidence))
        SetPhdMinConfidence(*v);
}

void GraphOCX::SetMaxPhdSamples(const QVariant& samples)
{
    if (const auto v = ScriptArgument::Whole(*this, "MaxPhdSamples", samples))
        SetMaxPhdSamples(*v);
}

void GraphOCX::SetBackColour(const QVariant& colour)
{
    if (const auto v = ScriptArgument::Colour(*this, "BackColour", colour))
        SetBackColour(*v);
}

void GraphOCX::SetGraphBackColour(const QVariant& colour)
{
    if (const auto v = ScriptArgument::Colour(*this, "GraphBackColour", colour))
        SetGraphBackColour(*v);
}

void GraphOCX::SetGraphFrameColour(const QVariant& colour)
{
    if (const auto v = ScriptArgument::Colour(*this, "GraphFrameColour", colour))
        SetGraphFrameColour(*v);
}

void GraphOCX::SetGraphGridColour(const QVariant& colour)
{
    if (const auto v = ScriptArgument::Colour(*this, "GraphGridColour", colour))
        SetGraphGridColour(*v);
}

void GraphOCX::SetNonSelectableTextBackgroundColour(const QVariant& colour)
{
    if (const auto v = ScriptArgument::Colour(*this, "NonSelectableTextBackgroundColour", colour))
        SetNonSelectableTextBackgroundColour(*v);
}

void GraphOCX::SetSelectableTextBackgroundColour(const QVariant& colour)
{
    if (const auto v = ScriptArgument::Colour(*this, "SelectableTextBackgroundColour", colour))
        SetSelectableTextBackgroundColour(*v);
}

void GraphOCX::SetFontSize(const QVariant& size)
{
    if (const auto v = ScriptArgument::Whole(*this, "FontSize", size))
        SetFontSize(*v);
}

void GraphOCX::SetDataSource(const QVariant& source)
{
    // A whole number that names no source is ignored by the typed setter, as any other caller's.
    if (const auto v = ScriptArgument::Whole(*this, "DataSource", source))
        SetDataSource(static_cast<eDataSource>(*v));
}

QObject* GraphOCX::Point(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "Point", index);
    // A refused index gives a null object, as an out-of-range one does through TagAt.
    return i ? Point(*i) : nullptr;
}

QString GraphOCX::TagParameter(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "TagParameter", index);
    return i ? TagParameter(*i) : QStringLiteral("---");
}

void GraphOCX::SetTagParameter(const QVariant& index, const QString& tagParameter)
{
    if (const auto i = ScriptArgument::Whole(*this, "SetTagParameter", index))
        SetTagParameter(*i, tagParameter);
}

QString GraphOCX::PtDesc(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "PtDesc", index);
    return i ? PtDesc(*i) : QStringLiteral("---");
}

void GraphOCX::SetPtDesc(const QVariant& index, const QString& text)
{
    if (const auto i = ScriptArgument::Whole(*this, "SetPtDesc", index))
        SetPtDesc(*i, text);
}

QString GraphOCX::EuDesc(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "EuDesc", index);
    return i ? EuDesc(*i) : QStringLiteral("---");
}

void GraphOCX::SetEuDesc(const QVariant& index, const QString& text)
{
    if (const auto i = ScriptArgument::Whole(*this, "SetEuDesc", index))
        SetEuDesc(*i, text);
}

int GraphOCX::NumDecimals(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "NumDecimals", index);
    return i ? NumDecimals(*i) : -1;
}

void GraphOCX::SetNumDecimals(const QVariant& index, const QVariant& decimals)
{
    const auto i = ScriptArgument::Whole(*this, "SetNumDecimals", index);
    // The second argument is checked only when the first passed, so one call raises at most one
    // script error.
    const auto d = i ? ScriptArgument::Whole(*this, "SetNumDecimals", decimals) : std::nullopt;
    if (d)
        SetNumDecimals(*i, *d);
}

float GraphOCX::PVEUHI(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "PVEUHI", index);
    return i ? PVEUHI(*i) : -1.0f;
}

void GraphOCX::SetPVEUHI(const QVariant& index, const QVariant& value)
{
    const auto i = ScriptArgument::Whole(*this, "SetPVEUHI", index);
    const auto v = i ? ScriptArgument::Single(*this, "SetPVEUHI", value) : std::nullopt;
    if (v)
        SetPVEUHI(*i, *v);
}

float GraphOCX::PVEULO(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "PVEULO", index);
    return i ? PVEULO(*i) : -1.0f;
}

void GraphOCX::SetPVEULO(const QVariant& index, const QVariant& value)
{
    const auto i = ScriptArgument::Whole(*this, "SetPVEULO", index);
    const auto v = i ? ScriptArgument::Single(*this, "SetPVEULO", value) : std::nullopt;
    if (v)
        SetPVEULO(*i, *v);
}

int GraphOCX::TraceColour(const QVariant& nTrace) const
{
    const auto i = ScriptArgument::Whole(*this, "TraceColour", nTrace);
    return i ? TraceColour(*i) : 0;
}

void GraphOCX::SetTraceColour(const QVariant& nTrace, const QVariant& colour)
{
    const auto i = ScriptArgument::Whole(*this, "SetTraceColour", nTrace);
    const auto c = i ? ScriptArgument::Colour(*this, "SetTraceColour", colour) : std::nullopt;
    if (c)
        SetTraceColour(*i, *c);
}

int GraphOCX::ConfigSampleInterval(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "ConfigSampleInterval", index);
    return i ? ConfigSampleInterval(*i) : -1;
}

QString GraphOCX::ConfigSampleMethod(const QVariant& index) const
{
    const auto i = ScriptArgument::Whole(*this, "ConfigSampleMethod", index);
    // A refused index reads as "Invalid", unlike the "---" returned by the tag-text getters.
    return i ? ConfigSampleMethod(*i) : QStringLiteral("Invalid");
}

void GraphOCX::SetConfigSampleMethod(const QVariant& index, const QString& method)
{
    if (const auto i = ScriptArgument::Whole(*this, "SetConfigSampleMethod", index))
        SetConfigSampleMethod(*i, method);
}

void GraphOCX::DeleteTag(const QVariant& index)
{
    if (const auto i = ScriptArgument::Whole(*this, "DeleteTag", index))
        DeleteTag(*i);
}

} // namespace quorvel
