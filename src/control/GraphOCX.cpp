/*
 * Hosts the trend control as a QWidget. It owns the child widgets and the tag table, builds the
 * axis scaler, plotter, sampler, navigator, fetcher and editing helpers on references to one
 * another, and routes the children's signals and filtered events to handler methods. The
 * constructor runs the initialisation before it connects any signal; the property methods then set
 * defaults or read and write stored values, and UserControl_Terminate stops the timers before the
 * tags, window list and history buffer are dropped. The one-second timer hands the sampler a
 * snapshot of the display state, and the connect timer retries the PHD logon until a connection is
 * made. The navigation handlers move the navigator's history end or real-time mode and then call
 * SelectTimebase or fetch a picked window, drawing from the buffer when there is nothing to fetch.
 */
#include "control/GraphOCX.h"

#include "common/AutomationError.h"
#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Colour.h"
#include "common/Nan.h"
#include "control/PropertyPersistence.h"
#include "control/PropertyReadError.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"
#include "display/ControlChildren.h"
#include "display/ControlColours.h"
#include "display/ControlFonts.h"
#include "display/ControlLayout.h"
#include "display/NavigationControls.h"
#include "control/NavigationWatch.h"
#include "display/TagRows.h"
#include "chart/ChartPalette.h"
#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"
#include "interaction/CursorZoom.h"
#include "interaction/Navigator.h"
#include "interaction/RangeEditor.h"
#include "interaction/TagEditor.h"
#include "interaction/ValueZoom.h"
#include "display/TagPanel.h"
#include "display/ValuePanel.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/TracePlotter.h"
#include "history/RealTimeSampler.h"
#include "sources/HistoryDefLoader.h"
#include "sources/ComponentRegistry.h"
#include "sources/FetchDispatcher.h"
#include "sources/PhdComponent.h"
#include "sources/PhdConnection.h"
#include "sources/SampleTables.h"

#include <QComboBox>
#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace quorvel {

namespace {
// Passed as an int to SetNonSelectableTextBackgroundColour during initialisation; 0x00C8C8C8 fits
// in an int unchanged.
const std::uint32_t kNonSelectableGrey = Colour::Rgb(200, 200, 200);
// The navigation commands' answer when the window list is empty or its choice matches no window.
constexpr const char* kNoWindowChosen = "No history window is chosen";
} // namespace

// children_ and tags_ are made in the initialiser list because most helpers below take references
// to them. The helpers are then built in dependency order, each given references to ones made
// before it, so moving a line above its dependencies would dereference an empty pointer.
GraphOCX::GraphOCX(QWidget* parent)
    : QWidget(parent), children_(std::make_unique<ControlChildren>(this)), tags_(std::make_unique<TagTable>(this))
{
    setObjectName(QStringLiteral("GraphOCX"));
    ControlChildren& c = *children_;
    colours_ = std::make_unique<ControlColours>(*this, c);
    rows_ = std::make_unique<TagRows>(c);
    navControls_ = std::make_unique<NavigationControls>(c, *colours_);
    // The watch calls back into NavigationShown, which turns changes of the shown mode and range
    // into the control's change signals.
    navWatch_ = std::make_unique<NavigationWatch>(*navControls_, [this] { NavigationShown(); });
    navigator_ = std::make_unique<Navigator>(*c.flpGrf, *navWatch_);
    scaler_ = std::make_unique<AxisScaler>(*c.flpGrf, *rows_, *navigator_, *tags_);
    plotter_ = std::make_unique<TracePlotter>(*c.flpGrf, *rows_, *navigator_, *tags_, *scaler_);
    sampler_ = std::make_unique<RealTimeSampler>(*c.flpGrf, *rows_, *navigator_, *tags_, *plotter_);
    layout_ = std::make_unique<ControlLayout>(c, *this);
    fonts_ = std::make_unique<ControlFonts>(c, *this);
    connection_ = std::make_unique<PhdConnection>(ComponentRegistry::Instance());
    fetcher_ = std::make_unique<FetchDispatcher>(*connection_);
    // The cast selects the CursorZoomHost base that this control implements, so CursorZoom reaches
    // the control only through that interface.
    cursorZoom_ = std::make_unique<CursorZoom>(*c.flpGrf, static_cast<CursorZoomHost&>(*this));
    valueZoom_ = std::make_unique<ValueZoom>();
    tagPanel_ = std::make_unique<TagPanel>(c);
    valuePanel_ = std::make_unique<ValuePanel>(c);
    tagEditor_ = std::make_unique<TagEditor>(*tagPanel_);
    rangeEditor_ = std::make_unique<RangeEditor>(*valuePanel_, *tags_);

    // Initialisation runs before any of the connections below exist, so the child widgets it
    // changes cannot trigger these handlers yet.
    UserControl_Initialize();

    connect(c.tmr1sec, &QTimer::timeout, this, &GraphOCX::tmr1sec_Timer);
    connect(c.tmrPHDConnect, &QTimer::timeout, this, &GraphOCX::tmrPHDConnect_Timer);
    connect(c.cmbHistWindow, &QComboBox::currentIndexChanged, this, &GraphOCX::cmbHistWindow_Click);
    connect(c.cmdStop, &QPushButton::clicked, this, &GraphOCX::cmdStop_Click);
    connect(c.cmdLargeLeft, &QPushButton::clicked, this, &GraphOCX::cmdLargeLeft_Click);
    connect(c.cmdLeft, &QPushButton::clicked, this, &GraphOCX::cmdLeft_Click);
    connect(c.cmdLargeRight, &QPushButton::clicked, this, &GraphOCX::cmdLargeRight_Click);
    connect(c.cmdRight, &QPushButton::clicked, this, &GraphOCX::cmdRight_Click);
    connect(c.cmdRightNow, &QPushButton::clicked, this, &GraphOCX::cmdRightNow_Click);
    connect(c.cmdStartTimeOK, &QPushButton::clicked, this, &GraphOCX::cmdStartTimeOK_Click);
    connect(c.cmdStartTimeCancel, &QPushButton::clicked, this, &GraphOCX::cmdStartTimeCancel_Click);
    connect(c.cmdEndTimeOK, &QPushButton::clicked, this, &GraphOCX::cmdEndTimeOK_Click);
    connect(c.cmdEndTimeCancel, &QPushButton::clicked, this, &GraphOCX::cmdEndTimeCancel_Click);
    // The time boxes and the status label have no click signal; their clicks arrive as mouse
    // releases in eventFilter.
    c.txtStartTime->installEventFilter(this);
    c.txtEndTime->installEventFilter(this);
    // Each lambda captures its slot index, so one handler serves every row of radio buttons.
    for (int i = 0; i < kTagSlots; ++i) {
        connect(c.optPoint[i], &QRadioButton::clicked, this, [this, i] { optPoint_Click(i); });
        connect(c.optAxisRight[i], &QRadioButton::clicked, this, [this, i] { optAxisRight_Click(i); });
    }
    c.labelPHDConnectionStatus->installEventFilter(this);
    ConnectCursorZoom();
    ConnectEditing();
    ConnectOperatorAids();
    ConnectEnvelopes();
    ConnectTimeAxis();
    ConnectStatistics();
    ConnectRangeMarks();
}

// The helpers are destroyed only after this body returns, so Terminate can still use all of them.
GraphOCX::~GraphOCX() { UserControl_Terminate(); }

FlpGrf& GraphOCX::Chart() const { return *children_->flpGrf; }

// ---------------------------------------------------------------- lifecycle

void GraphOCX::UserControl_Initialize()
{
    // An AutomationError from any step abandons the remaining steps and is shown on the status
    // line instead of escaping the constructor.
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

    // This is the text that a click on the status label shows again.
    statusText_ = QStringLiteral("No PHD Connection");

    SampleTables::Reset();
    std::vector<HistoryDef> windows;
    HistoryDefLoader::Load(HistoryDefLoader::DefaultPath(), windows);
    navigator_->SetWindows(std::move(windows));

    {
        // Filling the list is not a user's choice of window.
        QSignalBlocker block(c.cmbHistWindow);
        c.cmbHistWindow->clear();
        for (const auto& def : navigator_->Windows())
            c.cmbHistWindow->addItem(def.Description());
    }

    // The design-time sizes are recorded before fontSize_ is set.
    designSizes_ = ControlFonts::Record(c, *this);

    fontSize_ = kDefaultFontSize;

    tags_->CreateTags(ChartPalette::kFirstTraceDefault);
    sampler_->ZeroSlots(kTagSlots);

    // Slot 0 is selected in the tag table and its point button is checked together, so the radio
    // group and the table agree from the start.
    tags_->SetSelectedTag(0);
    children_->optPoint[0]->setChecked(true);
    navigator_->SetDivisions(Navigator::kDefaultDivisions);
    // tmr1sec_Timer dereferences history_ without a check, so the buffer must exist before the
    // tick runs; UserControl_Terminate releases it.
    history_ = std::make_unique<HistBuffer>();
    history_->SetNumTags(1);

    scaler_->SetBackColourIndex(ChartPalette::kBlack);
    graphFrameColourIndex_ = ChartPalette::kGrey;
    graphGridColourIndex_ = ChartPalette::kDarkGrey;

    UseTagCount(1);
    tags_->SetRightAxisTag(0);

    connection_->Release();
    cursorZoom_->Reset();
    c.txtCursor->setText(QStringLiteral("Current Values"));

    // The grey is handed to SetNonSelectableTextBackgroundColour as an int.
    SetNonSelectableTextBackgroundColour(static_cast<int>(kNonSelectableGrey));

    // Reads the three colour indexes set just above, so it must come after them.
    ApplyChartStartup();

    // Besides entering real time, this ends any zoom and clears the sampler's sums.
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
                        ChartSetup::Colours{graphFrameColourIndex_, graphGridColourIndex_, scaler_->BackColourIndex()},
                        gridVisible_, Clock::Now());
}

// Unlike InitializeSteps, which assigns the fields directly, these defaults go through the
// property setters.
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
    // A control placed without stored properties connects as one read from a file does.
    StartConnectTimerIfNeeded();
}

void GraphOCX::StartConnectTimerIfNeeded()
{
    // Connects only at run time, with PHD as the data source and no connection yet; otherwise the
    // timer is left alone.
    if (ambientUserMode_ && dataSource_ == DataSrcPHD && !connection_->Connected())
        children_->tmrPHDConnect->start();
}

void GraphOCX::UserControl_ReadProperties(PropertyBag& bag)
{
    // Cleared before each read, so the flags describe only the latest read.
    readPropertiesStopped_ = false;
    readStoppedAtKey_.clear();
    try {
        const QStringList parameters{QStringLiteral("PV"), QStringLiteral("SP"), QStringLiteral("OP")};
        // The combo box is always refilled, but ParametersChanged fires only when the fixed
        // PV/SP/OP list differs from the previous one, so a second read does not emit it again.
        const bool parametersChanged = parameters != parameterList_;
        parameterList_ = parameters;
        FillParameterList();
        if (parametersChanged)
            emit ParametersChanged();
        // If Read throws, the real-time reset, the history end and the connect timer below are all
        // skipped.
        PropertyPersistence::Read(*this, bag);
        SetRealTime(true);
        // After a complete read the control starts in real time with its history end at the
        // present, whatever was stored.
        navigator_->SetHistoryEnd(Clock::Now());
        StartConnectTimerIfNeeded();
    } catch (const PropertyReadError& error) {
        readPropertiesStopped_ = true;
        readStoppedAtKey_ = error.Key();
        ShowStatus(false, QStringLiteral("Read Properties: ") + error.Description());
    } catch (const AutomationError& error) {
        readPropertiesStopped_ = true;
        ShowStatus(false, QStringLiteral("Read Properties: ") + error.Description());
    }
}

void GraphOCX::UserControl_WriteProperties(PropertyBag& bag) { PropertyPersistence::Write(*this, bag); }

void GraphOCX::UserControl_Terminate()
{
    // The chart is cleared and both timers are stopped before the tags and history go, so no tick
    // or connect attempt runs on released objects.
    Chart().Put(ChartDispid::kClearPoints, true);
    children_->tmr1sec->stop();
    children_->tmrPHDConnect->stop();
    tags_->DeleteTags();
    navigator_->SetWindows({});
    history_.reset();
    connection_->Release();
}

// ---------------------------------------------------------------- status line

void GraphOCX::labelPHDConnectionStatus_Click() { ShowStatus(true, statusText_); }

bool GraphOCX::eventFilter(QObject* watched, QEvent* event)
{
    // A key that ChartKey handles is consumed; any other key falls through to the default filter.
    if (event->type() == QEvent::KeyPress && watched == children_->flpGrf &&
        ChartKey(static_cast<QKeyEvent*>(event)->key()))
        return true;
    // A mouse release is dispatched without being consumed; any other watched object goes to
    // EditingClick.
    if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == children_->labelPHDConnectionStatus)
            labelPHDConnectionStatus_Click();
        else if (watched == children_->txtStartTime)
            txtStartTime_Click();
        else if (watched == children_->txtEndTime)
            txtEndTime_Click();
        else
            EditingClick(watched);
    }
    return QWidget::eventFilter(watched, event);
}

void GraphOCX::FillParameterList()
{
    QComboBox* combo = children_->cmbParameter;
    combo->clear();
    combo->addItems(parameterList_);
    // An empty list leaves no current item (-1) instead of index 0.
    combo->setCurrentIndex(parameterList_.isEmpty() ? -1 : 0);
}

// ---------------------------------------------------------------- mode and layout

void GraphOCX::NavigationShown()
{
    // Each signal fires only when its value differs from the one last recorded in shownRealTime_,
    // shownStart_ or shownEnd_, and that record is updated before the emit.
    const bool realTime = navigator_->RealTime();
    const Date start = navigator_->DisplayStart();
    const Date end = navigator_->DisplayEnd();
    if (realTime != shownRealTime_) {
        shownRealTime_ = realTime;
        emit IsRealTimeChanged(realTime);
    }
    if (start.Value() != shownStart_.Value()) {
        shownStart_ = start;
        emit StartTimeChanged(start.ToDateTime());
    }
    if (end.Value() != shownEnd_.Value()) {
        shownEnd_ = end;
        emit EndTimeChanged(end.ToDateTime());
    }
}

void GraphOCX::SetRealTime(bool realTime)
{
    navigator_->SetRealTime(realTime);
    SetZoomed(false);
    sampler_->ClearSums();
}

void GraphOCX::SetZoomed(bool zoomed)
{
    // The change is measured before the navigator is updated, because afterwards Zoomed() already
    // reports the new state.
    const bool changed = zoomed != navigator_->Zoomed();
    navigator_->SetZoomed(zoomed);
    if (changed)
        emit IsZoomedChanged(zoomed);
    // The buttons are refreshed on every call, not only on a change; leaving zoom also drops the
    // remembered value range.
    navControls_->ShowZoomed(zoomed, timebaseVisible_);
    if (!zoomed)
        valueZoom_->Forget();
}

LayoutOptions GraphOCX::CurrentLayoutOptions() const
{
    return LayoutOptions{tags_->NumTags(), ptDescVisible_, timebaseVisible_};
}

void GraphOCX::LayoutControl()
{
    try {
        // The layout depends on the tag count and on both visibility flags, and the statistics are
        // placed after it.
        layout_->Layout(CurrentLayoutOptions());
        PlaceStatistics();
    } catch (const AutomationError& error) {
        ShowStatus(false, QStringLiteral("UserControl Resize: ") + error.Description());
    }
}

void GraphOCX::resizeEvent(QResizeEvent* event)
{
    // The base handler runs first, so the layout sees the new size.
    QWidget::resizeEvent(event);
    LayoutControl();
}

// ---------------------------------------------------------------- timers

void GraphOCX::tmr1sec_Timer()
{
    // Each tick gets a fresh snapshot of the cursor, mode and busy state together with the history
    // buffer.
    sampler_->Tick(*history_, TickState());
}

RealTimeSampler::TickState GraphOCX::TickState() const
{
    const CursorZoom& cursor = *cursorZoom_;
    // The cursor's time is its fraction of the shown range in wall-clock dates; across a change of summer
    // time the axis is not linear in them.
    const float fraction = static_cast<float>(Chart().WallFraction(cursor.CursorFraction()));
    return RealTimeSampler::TickState{currentValues_,       navigator_->RealTime(), navigator_->Busy(),
                                      cursor.CursorShown(), cursor.CursorAtNow(),   fraction,
                                      debugMode_};
}

void GraphOCX::ResetChart()
{
    // The envelopes are redrawn after the reset, against the rebuilt axes.
    scaler_->ResetChart();
    ShowEnvelopes();
}

void GraphOCX::PlotTraces()
{
    // An edit while zoomed keeps the zoom: the window's range would end it without Zoom Out.
    if (navigator_->Zoomed()) {
        ReplotZoomed();
        return;
    }
    plotter_->PlotTraces(*history_, debugMode_);
}

void GraphOCX::EnableAxisChoosers()
{
    scaler_->EnableAxisChoosers();
    // Choosing another left axis would undo the zoomed value range: the buttons stay locked until Zoom Out.
    if (navigator_->Zoomed())
        navControls_->ShowZoomed(true, timebaseVisible_);
}

void GraphOCX::tmrPHDConnect_Timer()
{
    // Once connected, later firings do nothing.
    if (connection_->Connected())
        return;
    try {
        connection_->Connect(PhdConnection::Logon{simulate_, phdHostName_, phdUserName_, phdPassword_,
                                                  phdSampleMethod_});
    } catch (const std::exception& error) {
        // Any exception restarts the timer at kConnectRetryMs, so every attempt after a failure
        // waits the retry interval.
        QTimer* timer = children_->tmrPHDConnect;
        timer->setInterval(kConnectRetryMs);
        timer->start();
        ShowStatus(false, QStringLiteral("PHD Connect Timer: ") + AutomationError::DescriptionOf(error));
        return;
    }
    // Success stops the timer before PhdReady is emitted, so handlers of that signal see a
    // connected, idle timer.
    children_->tmrPHDConnect->stop();
    ShowStatus(true, QStringLiteral("Connected to ") + phdHostName_);
    emit PhdReady();
}

// The slot's tag gives the left axis its engineering range and is drawn in its units.
void GraphOCX::optPoint_Click(int index)
{
    // The axes are rescaled before the envelopes and traces are drawn, so both use the new tag's
    // range.
    tags_->SetSelectedTag(index);
    scaler_->ScaleAxes();
    ShowEnvelopes();
    PlotTraces();
}

// The right axis keeps 0..100 % and takes the slot's trace colour.
void GraphOCX::optAxisRight_Click(int index)
{
    tags_->SetRightAxisTag(index);
    scaler_->ColourRightAxis();
}

// Freezes the display: the tick keeps the clock and the value boxes going but appends nothing.
void GraphOCX::cmdStop_Click() { SetRealTime(false); }

void GraphOCX::cmbHistWindow_Click(int index)
{
    // A current index of -1 means the list has no choice, so there is nothing to show.
    if (index < 0)
        return;
    // The history end is taken from what is displayed before a new timebase is chosen.
    navigator_->HistoryEndFromDisplay();
    SelectTimebase();
}

void GraphOCX::SelectTimebase()
{
    try {
        // Any open picker is closed first, because its range belongs to the window being replaced.
        navControls_->CloseStartPicker();
        navControls_->CloseEndPicker();
        const QString windowBefore = navigator_->WindowName();
        const Navigator::Timebase choice = navigator_->ChooseTimebase(children_->cmbHistWindow->currentIndex());
        if (navigator_->WindowName() != windowBefore)
            emit HistoryWindowChanged(navigator_->WindowName());
        // With no window chosen, the busy flag is cleared here, because it is part of every tick's
        // state.
        if (!choice.chosen) {
            navigator_->SetBusy(false);
            ShowStatus(false, QStringLiteral("SelectTimebase: ") + QString::fromLatin1(kNoWindowChosen));
            return;
        }
        // The chosen window's rule sets both the sampler's update period and the PHD sample
        // method.
        sampler_->SetSampleInterval(choice.rule.updatePeriodSec);
        SetPhdSampleMethod(choice.rule.method);

        cursorZoom_->RemoveCursor(false);
        SetZoomed(false);
        // The busy flag covers the fetch or the buffer redraw, and the sums are cleared once
        // drawing is done.
        navigator_->SetBusy(true);
        // FetchHistory is false only when there was nothing to fetch; the buffer's samples are
        // then drawn instead.
        if (!FetchHistory())
            ShowWithoutFetch();
        sampler_->ClearSums();
        navigator_->SetBusy(false);
        if (!navigator_->RealTime())
            navControls_->ShowHistoryText();
    } catch (const AutomationError& error) {
        // A failed selection must not leave the tick suspended for good.
        navigator_->SetBusy(false);
        ShowStatus(false, QStringLiteral("SelectTimebase: ") + error.Description());
    }
}

bool GraphOCX::FetchHistory()
{
    const FetchDispatcher::Window window{navigator_->WindowMinutes(), navigator_->ConfiguredSampleIntervalSec(),
                                         phdSampleMethod_};
    // Any source other than PHD fetches from the web.
    const auto source = dataSource_ == DataSrcPHD ? FetchDispatcher::Source::Phd : FetchDispatcher::Source::Web;
    // The requested URL is read before the fetch and handed to NotifyRequestedURL afterwards,
    // together with the state the fetch left.
    const QString urlBefore = RequestedURL();
    const bool fetched = fetcher_->FetchHistory(source, window, MakeFetchRequest(), *tags_, FetchSettings(), *this) !=
                         PhdFetch::Outcome::NothingToFetch;
    NotifyRequestedURL(urlBefore);
    return fetched;
}

void GraphOCX::ShowWithoutFetch()
{
    // The buffer is sized for the chosen window and update period, so the trend of pushed values spans the
    // window the list shows; it keeps the samples it holds that fit.
    history_->ResizeKeepingSamples(navigator_->WindowMinutes(), sampler_->SampleInterval());
    if (navigator_->RealTime()) {
        PlotTraces();
        return;
    }
    // The end is clamped to the present and the range runs WindowMinutes back from it: a 30-minute
    // window ending at 10:00 plots 09:30 to 10:00.
    const Date end = Clock::NotAfterNow(navigator_->HistoryEnd());
    plotter_->PlotStoredRange(*history_, end.Add(u'n', -navigator_->WindowMinutes()), end);
}

bool GraphOCX::NavigationWindowChosen()
{
    if (navigator_->HasSelectedWindow())
        return true;
    ShowStatus(false, QString::fromLatin1(kNoWindowChosen));
    return false;
}

// Leaving real time first pins the history end at the present, so a step back is measured from now
// rather than from a stale end.
void GraphOCX::StepBack(int scroll)
{
    if (!NavigationWindowChosen())
        return;
    if (navigator_->RealTime()) {
        navigator_->SetHistoryEnd(Clock::Now());
        SetRealTime(false);
    }
    navControls_->ShowHistoryText();
    SetZoomed(false);
    // Direction -1 moves the end into the past by the small or large scroll.
    navigator_->StepHistoryEnd(-1, static_cast<eScrollType>(scroll));
    SelectTimebase();
}

void GraphOCX::StepForward(int scroll)
{
    // Stepping forward does nothing in real time, because the end is already the present.
    if (navigator_->RealTime() || !NavigationWindowChosen())
        return;
    navigator_->StepHistoryEnd(1, static_cast<eScrollType>(scroll));
    SetZoomed(false);
    // A step that lands beyond the present returns to real time instead of showing a future
    // window.
    if (navigator_->HistoryEndInFuture())
        SetRealTime(true);
    else
        navControls_->ShowHistoryText();
    // Busy is set before SelectTimebase, which clears it again on every path.
    navigator_->SetBusy(true);
    SelectTimebase();
}

void GraphOCX::cmdLargeLeft_Click() { StepBack(LargeScroll); }

void GraphOCX::cmdLeft_Click() { StepBack(SmallScroll); }

void GraphOCX::cmdLargeRight_Click() { StepForward(LargeScroll); }

void GraphOCX::cmdRight_Click() { StepForward(SmallScroll); }

void GraphOCX::cmdRightNow_Click()
{
    SetRealTime(true);
    SetZoomed(false);
    // Real time is restored before the window is re-selected, so the fetch ends at the present.
    navigator_->SetBusy(true);
    SelectTimebase();
}

void GraphOCX::txtEndTime_Click()
{
    // Neither picker opens while zoomed or while the end box is empty.
    if (navigator_->Zoomed() || children_->txtEndTime->text().isEmpty())
        return;
    navControls_->OpenEndPicker(navigator_->EndPickerRange());
}

void GraphOCX::txtStartTime_Click()
{
    // Both pickers open only while the end box shows a time.
    if (navigator_->Zoomed() || children_->txtEndTime->text().isEmpty())
        return;
    navControls_->OpenStartPicker(navigator_->StartPickerRange());
}

void GraphOCX::cmdEndTimeOK_Click()
{
    navControls_->CloseEndPicker();
    ShowHistoryEndingAt(navControls_->EndPickerValue());
}

void GraphOCX::cmdStartTimeOK_Click()
{
    navControls_->CloseStartPicker();
    // The start picker's value is turned into the matching end, so both pickers end in
    // ShowHistoryEndingAt.
    ShowHistoryEndingAt(navigator_->EndForStart(navControls_->StartPickerValue()));
}

void GraphOCX::ShowHistoryEndingAt(Date end)
{
    // A picked time always leaves real time and ends any zoom before the new end is set.
    if (navigator_->RealTime())
        SetRealTime(false);
    navControls_->ShowHistoryText();
    SetZoomed(false);
    navigator_->SetHistoryEnd(end);
    const FetchDispatcher::Window window{navigator_->WindowMinutes(), navigator_->ConfiguredSampleIntervalSec(),
                                         phdSampleMethod_};
    const auto source = dataSource_ == DataSrcPHD ? FetchDispatcher::Source::Phd : FetchDispatcher::Source::Web;
    const QString urlBefore = RequestedURL();
    const PhdFetch::Outcome outcome =
        fetcher_->FetchPickedWindow(source, window, MakeFetchRequest(), *tags_, FetchSettings(), *this);
    NotifyRequestedURL(urlBefore);
    // Only when there was nothing to fetch is the buffer redrawn for the picked end.
    if (outcome == PhdFetch::Outcome::NothingToFetch)
        ShowWithoutFetch();
}

// Cancelling closes the picker without touching the history end.
void GraphOCX::cmdEndTimeCancel_Click() { navControls_->CloseEndPicker(); }

void GraphOCX::cmdStartTimeCancel_Click() { navControls_->CloseStartPicker(); }

} // namespace quorvel
