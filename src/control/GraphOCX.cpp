#include "control/GraphOCX.h"

#include "common/AutomationError.h"
#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Colour.h"
#include "common/Nan.h"
#include "control/PropertyPersistence.h"
#include "tags/TagDef.h"
#include "display/ControlChildren.h"
#include "display/DatePicker.h"
#include "display/ControlFonts.h"
#include "display/ControlLayout.h"
#include "chart/ChartPalette.h"
#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"
#include "display/LegendLine.h"
#include "interaction/Navigator.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/TracePlotter.h"
#include "history/RealTimeSampler.h"
#include "sources/HistoryDef.h"
#include "sources/HistoryDefLoader.h"
#include "sources/PhdComponent.h"
#include "sources/SampleTables.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QTimer>

namespace quorvel {

namespace {
constexpr int kFirstTraceColourIndex = ChartPalette::kFirstTraceDefault;
const std::uint32_t kNonSelectableGrey = Colour::Rgb(200, 200, 200);

} // namespace

GraphOCX::GraphOCX(QWidget* parent) : QWidget(parent), children_(std::make_unique<ControlChildren>(this))
{
    setObjectName(QStringLiteral("GraphOCX"));
    ControlChildren& c = *children_;
    navigator_ = std::make_unique<Navigator>(
        *c.flpGrf, Navigator::Controls{c.txtRealTime, c.txtStartTime, c.txtEndTime, c.cmdRight,
                                       c.cmdLargeRight, c.cmdRightNow, c.cmdStop});
    scaler_ = std::make_unique<AxisScaler>(*c.flpGrf, static_cast<TrendView&>(*this), slots_);
    plotter_ = std::make_unique<TracePlotter>(*c.flpGrf, static_cast<TrendView&>(*this), slots_, *scaler_);
    sampler_ = std::make_unique<RealTimeSampler>(*c.flpGrf, static_cast<TrendView&>(*this), slots_, *plotter_);
    layout_ = std::make_unique<ControlLayout>(c, *this);
    fonts_ = std::make_unique<ControlFonts>(c, *this);
    backColour_ = static_cast<int>(Colour::FromQColor(palette().color(QPalette::Window)));
    selectableTextBackgroundColour_ = static_cast<int>(kWhite);

    UserControl_Initialize();

    connect(c.tmr1sec, &QTimer::timeout, this, &GraphOCX::tmr1sec_Timer);
    connect(c.tmrPHDConnect, &QTimer::timeout, this, &GraphOCX::tmrPHDConnect_Timer);
    connect(c.cmbHistWindow, &QComboBox::currentIndexChanged, this, &GraphOCX::cmbHistWindow_Click);
    connect(c.cmdStop, &QPushButton::clicked, this, &GraphOCX::cmdStop_Click);
    c.labelPHDConnectionStatus->installEventFilter(this);
}

GraphOCX::~GraphOCX() { UserControl_Terminate(); }

FlpGrf& GraphOCX::Chart() const { return *children_->flpGrf; }

// ---------------------------------------------------------------- lifecycle

void GraphOCX::UserControl_Initialize()
{
    try {
        InitializeSteps();
    } catch (const AutomationError& error) {
        ShowStatus(false, QStringLiteral("UserControl Initialize: ") + error.Description());
    }
}

void GraphOCX::InitializeSteps()
{
    ControlChildren& c = *children_;
    c.labelPHDConnectionStatus->clear();
    c.txtNow->clear();
    c.txtCursor->clear();
    c.txtStartTime->clear();
    c.txtEndTime->clear();
    c.txtZoomWindow->clear();

    statusText_ = QStringLiteral("No PHD Connection");

    SampleTables::Reset();
    HistoryDefLoader::Load(HistoryDefLoader::DefaultPath(), historyDefs_);

    {
        // Filling the list is not a user's choice of window.
        QSignalBlocker block(c.cmbHistWindow);
        c.cmbHistWindow->clear();
        for (const auto& def : historyDefs_)
            c.cmbHistWindow->addItem(def.Description());
    }

    designSizes_ = ControlFonts::Record(c, *this);

    fontSize_ = kDefaultFontSize;

    slots_.numTags = 0;
    slots_.validTagCount = 0;
    for (int slot = 0; slot < kMaxTags; ++slot) {
        slots_.tags[slot] = new TagDef(this);
        slots_.traceColourIndex[slot] = kFirstTraceColourIndex - slot;
    }
    sampler_->ZeroSlots(kMaxTags);

    slots_.selectedTag = 0;
    children_->optPoint[0]->setChecked(true);
    navigator_->divisions = Navigator::kDefaultDivisions;
    history_ = std::make_unique<HistBuffer>();
    history_->SetNumTags(1);

    slots_.graphBackColourIndex = 0;
    graphFrameColourIndex_ = ChartPalette::kGrey;
    graphGridColourIndex_ = ChartPalette::kDarkGrey;

    SetNumTags(1);
    slots_.rightAxisTag = 0;

    phdConnection_.reset();
    phdConnected_ = false;
    cursorShown_ = false;
    c.txtCursor->setText(QStringLiteral("Current Values"));

    SetNonSelectableTextBackgroundColour(static_cast<int>(kNonSelectableGrey));

    ApplyChartStartup();

    SetRealTime(true);

    phdHostName_ = QString::fromLatin1(kDefaultPhdHost);
    phdMinConfidence_ = kDefaultMinConfidence;
    phdSampleMethod_ = QString::fromLatin1(kDefaultSampleMethod);
    phdUserName_ = QString::fromLatin1(kDefaultPhdUser);
    phdPassword_ = QString::fromLatin1(kDefaultPhdUser);
    ptDescVisible_ = true;
    timebaseVisible_ = true;
    baseURL_.clear();
}

void GraphOCX::ApplyChartStartup()
{
    ChartSetup::Startup(Chart(),
                        ChartSetup::Colours{graphFrameColourIndex_, graphGridColourIndex_, slots_.graphBackColourIndex},
                        gridVisible_, Clock::Now());
}

void GraphOCX::UserControl_InitProperties()
{
    SetPhdHostName(QString::fromLatin1(kDefaultPhdHost));
    SetPhdMinConfidence(kDefaultMinConfidence);
    SetPhdSampleMethod(QString::fromLatin1(kDefaultSampleMethod));
    SetPhdUserName(QString::fromLatin1(kDefaultPhdUser));
    SetPhdPassword(QString::fromLatin1(kDefaultPhdUser));
    SetHistoryWindow(QStringLiteral("30m"));
    SetMaxPhdSamples(SampleTables::kDefaultMaxPhdSamples);
    SetSimulate(false);
    SetPtDescVisible(true);
    SetTimebaseVisible(true);
}

void GraphOCX::UserControl_ReadProperties(PropertyBag& bag)
{
    try {
        parameterList_ = {QStringLiteral("PV"), QStringLiteral("SP"), QStringLiteral("OP")};
        FillParameterList();
        PropertyPersistence::Read(*this, bag);
        SetRealTime(true);
        navigator_->historyEnd = Clock::Now();
        if (ambientUserMode_ && dataSource_ == DataSrcPHD && !phdConnection_)
            children_->tmrPHDConnect->start();
    } catch (const AutomationError& error) {
        ShowStatus(false, QStringLiteral("Read Properties: ") + error.Description());
    }
}

void GraphOCX::UserControl_WriteProperties(PropertyBag& bag) { PropertyPersistence::Write(*this, bag); }

void GraphOCX::UserControl_Terminate()
{
    Chart().Put(ChartDispid::kClearPoints, true);
    children_->tmr1sec->stop();
    children_->tmrPHDConnect->stop();
    for (TagDef*& tag : slots_.tags) {
        delete tag;
        tag = nullptr;
    }
    historyDefs_.clear();
    history_.reset();
    phdConnection_.reset();
}

// ---------------------------------------------------------------- status line

void GraphOCX::ShowStatus(bool normal, const QString& text)
{
    statusText_ = text;
    QLabel* label = children_->labelPHDConnectionStatus;
    label->setText(text);
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, normal ? Colour::ToQColor(static_cast<std::uint32_t>(backColour_))
                                          : Colour::ToQColor(kWhite));
    pal.setColor(QPalette::WindowText, Colour::ToQColor(normal ? kStatusGrey : kRed));
    label->setPalette(pal);
}

void GraphOCX::labelPHDConnectionStatus_Click() { ShowStatus(true, statusText_); }

bool GraphOCX::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == children_->labelPHDConnectionStatus && event->type() == QEvent::MouseButtonRelease)
        labelPHDConnectionStatus_Click();
    return QWidget::eventFilter(watched, event);
}

void GraphOCX::FillParameterList()
{
    QComboBox* combo = children_->cmbParameter;
    combo->clear();
    combo->addItems(parameterList_);
    combo->setCurrentIndex(parameterList_.isEmpty() ? -1 : 0);
}

// ---------------------------------------------------------------- mode and layout

void GraphOCX::SetRealTime(bool realTime)
{
    navigator_->SetRealTime(realTime);
    SetZoomed(false);
    sampler_->ClearSums();
}

void GraphOCX::SetZoomed(bool zoomed)
{
    ControlChildren& c = *children_;
    navigator_->zoomed = zoomed;
    c.cmdZoomOut->setEnabled(zoomed);
    for (int i = 0; i < kMaxTags; ++i) {
        c.optPoint[i]->setEnabled(!zoomed);
        c.txtEUHI[i]->setEnabled(!zoomed);
        c.txtEULO[i]->setEnabled(!zoomed);
    }
    c.txtZoomWindow->setVisible(zoomed && timebaseVisible_);
    // Locked while zoomed, in the control's background so they read as not editable.
    const int timeBack = zoomed ? backColour_ : static_cast<int>(kWhite);
    ApplyBackground(c.txtStartTime, timeBack);
    ApplyBackground(c.txtEndTime, timeBack);
}

LayoutOptions GraphOCX::CurrentLayoutOptions() const
{
    return LayoutOptions{slots_.numTags, ptDescVisible_, timebaseVisible_};
}

void GraphOCX::LayoutControl()
{
    try {
        layout_->Layout(CurrentLayoutOptions());
    } catch (const AutomationError& error) {
        ShowStatus(false, QStringLiteral("UserControl Resize: ") + error.Description());
    }
}

void GraphOCX::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    LayoutControl();
}

// ---------------------------------------------------------------- timers

void GraphOCX::tmr1sec_Timer()
{
    sampler_->Tick(*history_, TickState());
}

RealTimeSampler::TickState GraphOCX::TickState() const
{
    // The cursor is placed with the mouse on the plot; until it can be, the boxes show current values.
    return RealTimeSampler::TickState{currentValues_, navigator_->realTime, navigator_->busy, cursorShown_,
                                      false, 0.0f, debugMode_};
}

void GraphOCX::ShowValues() { sampler_->ShowValues(*history_, TickState()); }

void GraphOCX::ResetChart() { scaler_->ResetChart(); }

void GraphOCX::PlotTraces() { plotter_->PlotTraces(*history_, debugMode_); }

void GraphOCX::EnableAxisChoosers() { scaler_->EnableAxisChoosers(); }

// ---------------------------------------------------------------- TrendView

void GraphOCX::SetStartTime(Date start) { navigator_->SetStartTime(start); }

void GraphOCX::SetEndTime(Date end) { navigator_->SetEndTime(end); }

Date GraphOCX::DisplayStart() const { return navigator_->displayStart; }

Date GraphOCX::DisplayEnd() const { return navigator_->displayEnd; }

void GraphOCX::KeepPreZoomRange()
{
    navigator_->preZoomStart = navigator_->displayStart;
    navigator_->preZoomEnd = navigator_->displayEnd;
    navigator_->zoomFetchPending = false;
}

int GraphOCX::WindowMinutes() const { return navigator_->windowMinutes; }

int GraphOCX::Divisions() const { return navigator_->divisions; }

void GraphOCX::SetDivisions(int divisions) { navigator_->divisions = divisions; }

bool GraphOCX::Zoomed() const { return navigator_->zoomed; }

int GraphOCX::SelectedWindowDivisions() const
{
    const int index = navigator_->historyIndex;
    if (index < 0 || index >= static_cast<int>(historyDefs_.size()))
        return Navigator::kDefaultDivisions;
    return historyDefs_[index].Divisions();
}

void GraphOCX::ShowClock(const QString& text) { children_->txtNow->setText(text); }

void GraphOCX::ShowValueText(int slot, const QString& text) { children_->txtValue[slot]->setText(text); }

void GraphOCX::ShowCursorCaption(const QString& text) { children_->txtCursor->setText(text); }

void GraphOCX::ShowRangeTexts(int slot, const QString& high, const QString& low)
{
    children_->txtEUHI[slot]->setText(high);
    children_->txtEULO[slot]->setText(low);
}

void GraphOCX::ShowTraceColour(int slot, std::uint32_t colour)
{
    const QColor shown = Colour::ToQColor(colour);
    children_->lineLegend[slot]->SetBorderColour(shown);
    QPalette pal = children_->txtValue[slot]->palette();
    pal.setColor(QPalette::Text, shown);
    children_->txtValue[slot]->setPalette(pal);
}

void GraphOCX::EnableAxisChooser(int slot, bool enabled)
{
    children_->optPoint[slot]->setEnabled(enabled);
    children_->optAxisRight[slot]->setEnabled(enabled);
}

void GraphOCX::ShowDebugText(const QString& text) { children_->txtData->setText(text); }

void GraphOCX::SetEndPickerValue(Date end) { children_->dtpkEndTime->SetValue(end); }

void GraphOCX::tmrPHDConnect_Timer()
{
    // Logging on to the historian arrives with the connection step.
}

// Freezes the display: the tick keeps the clock and the value boxes going but appends nothing.
void GraphOCX::cmdStop_Click() { SetRealTime(false); }

void GraphOCX::cmbHistWindow_Click(int index)
{
    if (index < 0)
        return;
    navigator_->historyEnd = navigator_->displayEnd;
    SelectTimebase();
}

void GraphOCX::SelectTimebase()
{
    // Window selection applies the sample-interval rule; fetching history arrives with the data sources.
    const int index = children_->cmbHistWindow->currentIndex();
    if (index < 0 || index >= static_cast<int>(historyDefs_.size()))
        return;
    navigator_->historyIndex = index;
    navigator_->windowMinutes = historyDefs_[index].WindowMinutes();
    navigator_->divisions = historyDefs_[index].Divisions();
}

} // namespace quorvel
