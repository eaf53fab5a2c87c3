// The automation interface of the control: properties, indexed properties and methods by name.
#include "control/GraphOCX.h"

#include "common/AutomationError.h"
#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Colour.h"
#include "common/Nan.h"
#include "tags/TagDef.h"
#include "control/VariantArray.h"
#include "display/ControlChildren.h"
#include "display/ControlFonts.h"
#include "display/ControlLayout.h"
#include "chart/FlpGrf.h"
#include "display/LegendLine.h"
#include "interaction/Navigator.h"
#include "history/HistBuffer.h"
#include "history/RealTimeSampler.h"
#include "history/ValueFormat.h"
#include "sources/HistoryDef.h"
#include "sources/PhdComponent.h"
#include "sources/SampleTables.h"

#include <QComboBox>
#include <QGroupBox>
#include <QJSEngine>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <cmath>

namespace quorvel {

namespace {
constexpr int kMinConfidence = 0;
constexpr int kMaxConfidence = 100;


QString WithoutBlanks(QString text)
{
    text.remove(u' ');
    return text;
}
} // namespace

// ---------------------------------------------------------------- simple properties

void GraphOCX::SetUpdateSecs(int seconds)
{
    if (seconds > 0)
        updateSecs_ = seconds;
}

void GraphOCX::SetNumTags(int count)
{
    if (count >= 1 && count <= kMaxTags && count != slots_.numTags) {
        slots_.numTags = count;
        sampler_->ZeroSlots(slots_.numTags);
        // The history keeps a column per tag in use; without this a host that pushes values before any
        // history fetch would see only the first tag trended.
        history_->SetNumTags(slots_.numTags);
        layout_->ShowRows(CurrentLayoutOptions());
    }
    // Even an ignored value re-selects the right-axis button of the last slot in use.
    slots_.rightAxisTag = slots_.numTags - 1;
    if (slots_.rightAxisTag >= 0 && slots_.rightAxisTag < kMaxTags)
        children_->optAxisRight[slots_.rightAxisTag]->setChecked(true);
    MarkChanged("NumTags");
}

void GraphOCX::SetPhdHostName(const QString& host)
{
    if (host.isEmpty())
        return;
    phdHostName_ = host;
    MarkChanged("PhdHostName");
}

void GraphOCX::SetPhdMinConfidence(int confidence)
{
    if (confidence < kMinConfidence || confidence > kMaxConfidence)
        return;
    phdMinConfidence_ = confidence;
    MarkChanged("PhdMinConfidence");
}

void GraphOCX::SetPhdSampleMethod(const QString& method)
{
    phdSampleMethod_ = method;
    MarkChanged("PhdSampleMethod");
}

void GraphOCX::SetPhdUserName(const QString& user)
{
    phdUserName_ = user;
    MarkChanged("PhdUserName");
}

void GraphOCX::SetPhdPassword(const QString& password)
{
    phdPassword_ = password;
    MarkChanged("PhdPassword");
}

int GraphOCX::MaxPhdSamples() const { return SampleTables::MaxPhdSamples(); }

void GraphOCX::SetMaxPhdSamples(int samples)
{
    SampleTables::SetMaxPhdSamples(samples);
    MarkChanged("MaxPhdSamples");
}

QString GraphOCX::HistoryWindow() const
{
    const int index = navigator_->historyIndex;
    if (index < 0 || index >= static_cast<int>(historyDefs_.size()))
        return {};
    return historyDefs_[index].Window();
}

void GraphOCX::SetHistoryWindow(const QString& window)
{
    const QString wanted = WithoutBlanks(window);
    for (int i = 0; i < static_cast<int>(historyDefs_.size()); ++i) {
        if (historyDefs_[i].Window() != wanted)
            continue;
        QComboBox* combo = children_->cmbHistWindow;
        if (combo->currentIndex() == i)
            cmbHistWindow_Click(i); // choosing the same entry again still applies it
        else
            combo->setCurrentIndex(i);
        MarkChanged("HistoryWindow");
        return;
    }
}

bool GraphOCX::IsRealTime() const { return navigator_->realTime; }

QDateTime GraphOCX::StartTime() const { return navigator_->displayStart.ToDateTime(); }

QDateTime GraphOCX::EndTime() const { return navigator_->displayEnd.ToDateTime(); }

bool GraphOCX::IsZoomed() const { return children_->cmdZoomOut->isEnabled(); }

void GraphOCX::SetSimulate(bool simulate)
{
    simulate_ = simulate;
    MarkChanged("Simulate");
}

QString GraphOCX::PhdConnectionStatus() const { return children_->labelPHDConnectionStatus->text(); }

float GraphOCX::NaN() const { return Nan::Value(); }

// ---------------------------------------------------------------- colours

int GraphOCX::PaletteIndexOf(int colour) const
{
    return Chart().Call(ChartDispid::kColourToIndex, {colour}).toInt();
}

int GraphOCX::PaletteColourOf(int index) const
{
    return static_cast<int>(Chart().Call(ChartDispid::kIndexToColour, {PaletteIndexArg(index)}).toUInt());
}

void GraphOCX::ApplyBackground(QWidget* widget, int colour)
{
    QPalette pal = widget->palette();
    pal.setColor(widget->backgroundRole(), Colour::ToQColor(static_cast<std::uint32_t>(colour)));
    // Edit fields paint their face in the base colour, not the window colour.
    if (qobject_cast<QLineEdit*>(widget) || qobject_cast<QComboBox*>(widget))
        pal.setColor(QPalette::Base, Colour::ToQColor(static_cast<std::uint32_t>(colour)));
    widget->setPalette(pal);
    widget->setAutoFillBackground(true);
}

void GraphOCX::SetBackColour(int colour)
{
    if (colour == backColour_)
        return;
    backColour_ = colour;
    ControlChildren& c = *children_;
    ApplyBackground(this, colour);
    Chart().Put(ChartDispid::kStockBackColour, colour);
    QList<QWidget*> widgets = {c.labelPHDConnectionStatus, c.txtNow, c.fraAxisRight, c.fraNav, c.txtCursor,
                               c.labelTag, c.labelDescription, c.labelEuHigh, c.labelEuLow, c.fraEndTime,
                               c.fraTagEdit, c.fraValueEdit};
    for (int i = 0; i < kMaxTags; ++i)
        widgets << c.optPoint[i] << c.optAxisRight[i];
    for (QWidget* widget : widgets)
        ApplyBackground(widget, colour);
    MarkChanged("BackColour");
}

void GraphOCX::SetGraphBackColour(int colour)
{
    graphBackColour_ = colour;
    slots_.graphBackColourIndex = PaletteIndexOf(colour);
    Chart().Put(ChartDispid::kBackColour, PaletteIndexArg(slots_.graphBackColourIndex));
    Chart().Put(ChartDispid::kPlotBackColour, PaletteIndexArg(slots_.graphBackColourIndex));
    MarkChanged("GraphBackColour");
}

int GraphOCX::GraphFrameColour() const { return PaletteColourOf(graphFrameColourIndex_); }

void GraphOCX::SetGraphFrameColour(int colour)
{
    graphFrameColourIndex_ = PaletteIndexOf(colour);
    Chart().Put(ChartDispid::kFrameColour, PaletteIndexArg(graphFrameColourIndex_));
    Chart().Put(ChartDispid::kSelectAxis, 0);
    Chart().Put(ChartDispid::kAxisColour, PaletteIndexArg(graphFrameColourIndex_));
    MarkChanged("GraphFrameColour");
}

int GraphOCX::GraphGridColour() const { return PaletteColourOf(graphGridColourIndex_); }

void GraphOCX::SetGraphGridColour(int colour)
{
    graphGridColourIndex_ = PaletteIndexOf(colour);
    for (int axis : {0, 1}) {
        Chart().Put(ChartDispid::kSelectAxis, axis);
        Chart().Put(ChartDispid::kGridColour, PaletteIndexArg(graphGridColourIndex_));
    }
    MarkChanged("GraphGridColour");
}

int GraphOCX::TraceColour(int nTrace) const
{
    if (!InRange(nTrace))
        return 0;
    return PaletteColourOf(slots_.traceColourIndex[nTrace - 1]);
}

void GraphOCX::SetTraceColour(int nTrace, int colour)
{
    if (!InRange(nTrace))
        return;
    const int slot = nTrace - 1;
    slots_.traceColourIndex[slot] = PaletteIndexOf(colour);
    Chart().Put(ChartDispid::kSelectTrace, nTrace);
    Chart().Put(ChartDispid::kTraceAxis, nTrace == slots_.selectedTag + 1 ? 1 : 2);
    Chart().Put(ChartDispid::kTraceColour, PaletteIndexArg(slots_.traceColourIndex[slot]));
    const QColor shown = Colour::ToQColor(static_cast<std::uint32_t>(PaletteColourOf(slots_.traceColourIndex[slot])));
    children_->lineLegend[slot]->SetBorderColour(shown);
    QPalette pal = children_->txtValue[slot]->palette();
    pal.setColor(QPalette::Text, shown);
    children_->txtValue[slot]->setPalette(pal);
    MarkChanged("TraceColour");
}

void GraphOCX::SetNonSelectableTextBackgroundColour(int colour)
{
    nonSelectableTextBackgroundColour_ = colour;
    ControlChildren& c = *children_;
    for (int i = 0; i < kMaxTags; ++i)
        for (QWidget* box : {c.txtParameter[i], c.txtPtDesc[i], c.txtEu[i]})
            ApplyBackground(box, colour);
    ApplyBackground(c.txtRealTime, colour);
}

void GraphOCX::SetSelectableTextBackgroundColour(int colour)
{
    selectableTextBackgroundColour_ = colour;
    ControlChildren& c = *children_;
    for (int i = 0; i < kMaxTags; ++i)
        for (QWidget* box : {c.txtTag[i], c.txtEULO[i], c.txtEUHI[i]})
            ApplyBackground(box, colour);
    for (QWidget* widget : std::initializer_list<QWidget*>{c.txtStartTime, c.txtEndTime, c.cmbHistWindow})
        ApplyBackground(widget, colour);
}

// ---------------------------------------------------------------- switches and fonts

void GraphOCX::SetGridVisible(bool visible)
{
    gridVisible_ = visible;
    for (int axis : {0, 1}) {
        Chart().Put(ChartDispid::kSelectAxis, axis);
        Chart().Put(ChartDispid::kGridShown, visible);
    }
    MarkChanged("GridVisible");
}

void GraphOCX::SetDebugMode(bool on)
{
    debugMode_ = on;
    children_->txtData->setVisible(on);
}

void GraphOCX::SetFontSize(int size)
{
    // A font needs a size it can take; anything else would collapse every child.
    if (!ControlFonts::IsValidSize(size))
        return;
    fontSize_ = size;
    fonts_->ApplySize(size, designSizes_);
}

void GraphOCX::SetFontBold(bool bold)
{
    fontBold_ = bold;
    fonts_->ApplyBold(bold);
}

void GraphOCX::SetPtDescVisible(bool visible)
{
    ptDescVisible_ = visible;
    LayoutControl();
    MarkChanged("PtDescVisible");
}

void GraphOCX::SetTimebaseVisible(bool visible)
{
    timebaseVisible_ = visible;
    layout_->ApplyTimebaseVisible(visible, navigator_->zoomed);
    LayoutControl();
    MarkChanged("TimebaseVisible");
}

void GraphOCX::SetDataSource(eDataSource source)
{
    if (source == dataSource_ || (source != DataSrcPHD && source != DataSrcWeb))
        return;
    dataSource_ = source;
    if (source == DataSrcPHD) {
        if (ambientUserMode_ && !phdConnection_)
            children_->tmrPHDConnect->start();
    } else {
        children_->tmrPHDConnect->stop();
    }
    MarkChanged("DataSource");
}

// ---------------------------------------------------------------- indexed properties

QObject* GraphOCX::Point(int index) const { return InRange(index) ? slots_.tags[index - 1] : nullptr; }

QString GraphOCX::TagParameter(int index) const
{
    return InRange(index) ? slots_.tags[index - 1]->TagParameter() : QStringLiteral("---");
}

void GraphOCX::SetTagParameter(int index, const QString& tagParameter)
{
    if (!InRange(index))
        return;
    TagDef* tag = slots_.tags[index - 1];
    const qsizetype dot = tagParameter.indexOf(u'.');
    // No dot, a leading dot or a trailing dot names no point.
    if (dot < 1 || dot >= tagParameter.size() - 1) {
        tag->SetIsValidTag(false);
        return;
    }
    tag->SetIsValidTag(true);
    tag->SetName(tagParameter.left(dot));
    tag->SetParameter(tagParameter.mid(dot + 1));
}

QString GraphOCX::PtDesc(int index) const
{
    return InRange(index) ? slots_.tags[index - 1]->Desc() : QStringLiteral("---");
}

void GraphOCX::SetPtDesc(int index, const QString& text)
{
    if (text.isEmpty() || !InRange(index))
        return;
    TagDef* tag = slots_.tags[index - 1];
    if (tag->IsValidTag()) {
        tag->SetDesc(text);
        children_->txtPtDesc[index - 1]->setText(text);
    } else {
        children_->txtPtDesc[index - 1]->clear();
    }
}

QString GraphOCX::EuDesc(int index) const
{
    return InRange(index) ? slots_.tags[index - 1]->EuDesc() : QStringLiteral("---");
}

void GraphOCX::SetEuDesc(int index, const QString& text)
{
    if (text.isEmpty() || !InRange(index))
        return;
    TagDef* tag = slots_.tags[index - 1];
    if (tag->IsValidTag()) {
        tag->SetEuDesc(text);
        children_->txtEu[index - 1]->setText(text);
    } else {
        children_->txtEu[index - 1]->clear();
    }
}

int GraphOCX::NumDecimals(int index) const { return InRange(index) ? slots_.tags[index - 1]->NumDecimals() : -1; }

void GraphOCX::SetNumDecimals(int index, int decimals)
{
    if (InRange(index))
        slots_.tags[index - 1]->SetNumDecimals(decimals);
}

float GraphOCX::PVEUHI(int index) const { return InRange(index) ? slots_.tags[index - 1]->EUHI() : -1.0f; }

void GraphOCX::SetPVEUHI(int index, float value)
{
    if (!InRange(index))
        return;
    const int slot = index - 1;
    TagDef* tag = slots_.tags[slot];
    if (!tag->IsValidTag()) {
        children_->txtEUHI[slot]->clear();
        return;
    }
    if (value != tag->EUHI()) {
        tag->SetEUHI(value);
        ResetChart();
        PlotTraces();
    }
    children_->txtEUHI[slot]->setText(FormatValue(value, slot));
}

float GraphOCX::PVEULO(int index) const { return InRange(index) ? slots_.tags[index - 1]->EULO() : -1.0f; }

void GraphOCX::SetPVEULO(int index, float value)
{
    if (!InRange(index))
        return;
    const int slot = index - 1;
    TagDef* tag = slots_.tags[slot];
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
    if (!VariantArray::ToList(fValues, values)) {
        // Not an array: the call fails back to its caller, as a script error when a script made it.
        if (QJSEngine* engine = qjsEngine(this))
            engine->throwError(QJSValue::TypeError, QStringLiteral("PutValues: the argument is not an array"));
        return false;
    }
    std::vector<float> floats;
    floats.reserve(static_cast<std::size_t>(values.size()));
    for (const QVariant& value : values)
        floats.push_back(value.toFloat());
    return PutValues(floats);
}

bool GraphOCX::PutValues(const std::vector<float>& fValues)
{
    // Enabling a running timer must not restart it: a host pushing every second would otherwise keep
    // postponing the tick for ever.
    if (!children_->tmr1sec->isActive())
        children_->tmr1sec->start();
    for (int k = 0; k < slots_.numTags && k < static_cast<int>(fValues.size()); ++k)
        currentValues_[k] = Nan::Is(fValues[k]) ? Nan::Value() : fValues[k];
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
    const int last = std::min(static_cast<int>(values.size()) - 1, slots_.numTags - 1);
    for (int k = 0; k <= last; ++k) {
        float number = 0.0f;
        currentValues_[k] =
            VariantArray::ParseNumber(values[k].toString().trimmed(), number) ? number : Nan::Value();
    }
    return true;
}

bool GraphOCX::PutValuesVar(const QVariant& varValues)
{
    QVariantList values;
    if (!VariantArray::ToList(varValues, values))
        return false;
    const int last = std::min(static_cast<int>(values.size()) - 1, slots_.numTags - 1);
    for (int k = 0; k <= last; ++k) {
        float number = 0.0f;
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

bool GraphOCX::IsNaN(const QVariant& rVal) const
{
    const QMetaType type = rVal.metaType();
    if (type == QMetaType::fromType<QString>()) {
        const QString text = rVal.toString().trimmed();
        if (text.isEmpty())
            return false;
        if (text.startsWith(QStringLiteral("--")))
            return true;
        float number = 0.0f;
        return VariantArray::ParseNumber(text, number) && Nan::Is(number);
    }
    if (type == QMetaType::fromType<float>())
        return Nan::Is(rVal.toFloat());
    // Any other type, a double NaN included, is not the control's NaN.
    return false;
}

// ---------------------------------------------------------------- tag management

QString GraphOCX::FormatValue(float value, int slot) const
{
    return ValueFormat::FormatValue(value, slot, slots_);
}

void GraphOCX::RecountValidTags()
{
    slots_.validTagCount = 0;
    for (int slot = 0; slot < slots_.numTags; ++slot)
        if (slots_.tags[slot]->IsValidTag())
            ++slots_.validTagCount;
}

void GraphOCX::ClearTag(int slot)
{
    ControlChildren& c = *children_;
    for (QLineEdit* box : {c.txtTag[slot], c.txtParameter[slot], c.txtValue[slot], c.txtEUHI[slot],
                           c.txtEULO[slot], c.txtEu[slot], c.txtPtDesc[slot]})
        box->clear();
    slots_.tags[slot]->SetIsValidTag(false);
    if (slots_.selectedTag == slot) {
        for (int i = 0; i < slots_.numTags; ++i) {
            if (slots_.tags[i]->IsValidTag()) {
                c.optPoint[i]->click();
                break;
            }
        }
    }
    if (slots_.rightAxisTag == slot) {
        for (int i = slots_.numTags - 1; i >= 0; --i) {
            if (slots_.tags[i]->IsValidTag()) {
                c.optAxisRight[i]->click();
                break;
            }
        }
    }
    RecountValidTags();
}

void GraphOCX::DeleteTag(int index)
{
    if (InRange(index)) {
        ClearTag(index - 1);
        RecountValidTags();
        ResetChart();
        PlotTraces();
    }
    EnableAxisChoosers();
}

bool GraphOCX::DelTag(int index)
{
    try {
        DeleteTag(index);
        return true;
    } catch (const std::exception&) {
        return false;
    }
}

void GraphOCX::DefineTags()
{
    // Registering with the historian and fetching history come with the data sources; until then the
    // definitions set through TagParameter take effect in the rows and on the chart here.
    navigator_->busy = true;
    sampler_->ClearSums();
    RecountValidTags();
    for (int slot = 0; slot < slots_.numTags; ++slot) {
        if (!slots_.tags[slot]->IsValidTag())
            continue;
        children_->txtTag[slot]->setText(slots_.tags[slot]->Name());
        children_->txtParameter[slot]->setText(slots_.tags[slot]->Parameter());
    }
    if (navigator_->realTime)
        navigator_->historyEnd = Clock::Now();
    navigator_->busy = false;
    EnableAxisChoosers();
}

} // namespace quorvel
