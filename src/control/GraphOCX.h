#pragma once

#include "chart/ChartPalette.h"
#include "common/Date.h"
#include "common/TagSlots.h"
#include "history/EnvelopeWatch.h"
#include "history/RealTimeSampler.h"
#include "interaction/CursorZoomHost.h"
#include "interaction/DragPan.h"
#include "interaction/ValueEditView.h"
#include "sources/FetchRequest.h"
#include "sources/PhdFetch.h"
#include "sources/HistoryTarget.h"

#include <QDateTime>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace quorvel {

class ControlChildren;
class ControlColours;
class ControlFonts;
class ControlLayout;
struct LayoutOptions;
class FlpGrf;
class HistBuffer;
class NavigationControls;
class NavigationWatch;
class Navigator;
class FetchDispatcher;
class PhdConnection;
class PropertyBag;
class RealTimeSampler;
class AxisScaler;
class TracePlotter;
class TagDef;
class TagRows;
class TagTable;
// Cursor and zoom, tag and range editing.
class CursorZoom;
class RangeEditor;
class TagEditor;
class TagPanel;
class ValuePanel;
class ValueZoom;
class StatisticsTable;

// The trend control as its host sees it. Its automation interface is this class's meta-object surface:
// every public property is a Q_PROPERTY, every method Q_INVOKABLE, every event a signal, so a script,
// a property page or a test reaches it by name. Indexed properties are X(index) / SetX(index, value).
class GraphOCX : public QWidget, private HistoryTarget, private CursorZoomHost {
    Q_OBJECT

public:
    // A fixed underlying type: a host may hand any number, and the setter must be able to refuse it.
    enum eDataSource : int { DataSrcPHD = 0, DataSrcWeb = 1 };
    Q_ENUM(eDataSource)

private:
    // Each property that can change names the signal raised when its value really changes (beside
    // PropertyChanged, the container's notification, which a persisted setter sends on every set). STORED
    // marks the keys the property bag keeps; what only describes the running control is not DESIGNABLE.
    Q_PROPERTY(QVariant UpdateSecs READ UpdateSecs WRITE SetUpdateSecs NOTIFY UpdateSecsChanged STORED false)
    Q_PROPERTY(QVariant NumTags READ NumTags WRITE SetNumTags NOTIFY NumTagsChanged)
    Q_PROPERTY(QString PhdHostName READ PhdHostName WRITE SetPhdHostName NOTIFY PhdHostNameChanged)
    Q_PROPERTY(QVariant PhdMinConfidence READ PhdMinConfidence WRITE SetPhdMinConfidence
                   NOTIFY PhdMinConfidenceChanged)
    Q_PROPERTY(QString PhdSampleMethod READ PhdSampleMethod WRITE SetPhdSampleMethod NOTIFY PhdSampleMethodChanged)
    Q_PROPERTY(QString PhdUserName READ PhdUserName WRITE SetPhdUserName NOTIFY PhdUserNameChanged)
    Q_PROPERTY(QString PhdPassword READ PhdPassword WRITE SetPhdPassword NOTIFY PhdPasswordChanged)
    Q_PROPERTY(QVariant MaxPhdSamples READ MaxPhdSamples WRITE SetMaxPhdSamples NOTIFY MaxPhdSamplesChanged)
    Q_PROPERTY(QString HistoryWindow READ HistoryWindow WRITE SetHistoryWindow NOTIFY HistoryWindowChanged)
    Q_PROPERTY(bool IsRealTime READ IsRealTime NOTIFY IsRealTimeChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QDateTime StartTime READ StartTime NOTIFY StartTimeChanged DESIGNABLE false STORED false)
    Q_PROPERTY(QDateTime EndTime READ EndTime NOTIFY EndTimeChanged DESIGNABLE false STORED false)
    Q_PROPERTY(bool IsZoomed READ IsZoomed NOTIFY IsZoomedChanged DESIGNABLE false STORED false)
    Q_PROPERTY(bool Simulate READ Simulate WRITE SetSimulate NOTIFY SimulateChanged)
    Q_PROPERTY(QString PhdConnectionStatus READ PhdConnectionStatus NOTIFY PhdConnectionStatusChanged
                   DESIGNABLE false STORED false)
    Q_PROPERTY(QVariant Parameters READ Parameters NOTIFY ParametersChanged DESIGNABLE false STORED false)
    Q_PROPERTY(int NumTagParameters READ NumTagParameters NOTIFY ParametersChanged DESIGNABLE false STORED false)
    Q_PROPERTY(float NaN READ NaN CONSTANT DESIGNABLE false STORED false)
    Q_PROPERTY(QVariant BackColour READ BackColour WRITE SetBackColour NOTIFY BackColourChanged STORED false)
    Q_PROPERTY(QVariant GraphBackColour READ GraphBackColour WRITE SetGraphBackColour NOTIFY GraphBackColourChanged)
    Q_PROPERTY(QVariant GraphFrameColour READ GraphFrameColour WRITE SetGraphFrameColour
                   NOTIFY GraphFrameColourChanged)
    // Read from a bag when present, never written.
    Q_PROPERTY(QVariant GraphGridColour READ GraphGridColour WRITE SetGraphGridColour NOTIFY GraphGridColourChanged
                   STORED false)
    Q_PROPERTY(QVariant NonSelectableTextBackgroundColour READ NonSelectableTextBackgroundColour
                   WRITE SetNonSelectableTextBackgroundColour NOTIFY NonSelectableTextBackgroundColourChanged
                   STORED false)
    Q_PROPERTY(QVariant SelectableTextBackgroundColour READ SelectableTextBackgroundColour
                   WRITE SetSelectableTextBackgroundColour NOTIFY SelectableTextBackgroundColourChanged
                   STORED false)
    Q_PROPERTY(bool GridVisible READ GridVisible WRITE SetGridVisible NOTIFY GridVisibleChanged)
    Q_PROPERTY(bool DebugMode READ DebugMode WRITE SetDebugMode NOTIFY DebugModeChanged STORED false)
    Q_PROPERTY(QVariant FontSize READ FontSize WRITE SetFontSize NOTIFY FontSizeChanged STORED false)
    Q_PROPERTY(bool FontBold READ FontBold WRITE SetFontBold NOTIFY FontBoldChanged STORED false)
    Q_PROPERTY(bool PtDescVisible READ PtDescVisible WRITE SetPtDescVisible NOTIFY PtDescVisibleChanged)
    Q_PROPERTY(bool TimebaseVisible READ TimebaseVisible WRITE SetTimebaseVisible NOTIFY TimebaseVisibleChanged)
    Q_PROPERTY(QString BaseURL READ BaseURL WRITE SetBaseURL NOTIFY BaseURLChanged STORED false)
    Q_PROPERTY(QString RequestedURL READ RequestedURL NOTIFY RequestedURLChanged DESIGNABLE false STORED false)
    // Read from a bag when present, never written.
    Q_PROPERTY(QVariant DataSource READ DataSource WRITE SetDataSource NOTIFY DataSourceChanged STORED false)

public:
    static constexpr const char* kDefaultPhdHost = "phdsrv01";
    static constexpr const char* kDefaultPhdUser = "SPO_NYXVVGVG";
    static constexpr const char* kDefaultSampleMethod = "SNAPSHOT";
    static constexpr int kDefaultMinConfidence = 100;
    static constexpr int kDefaultFontSize = 8;
    // After a failed logon the historian is asked again once a minute, not every second.
    static constexpr int kConnectRetryMs = 60000;

    explicit GraphOCX(QWidget* parent = nullptr);
    ~GraphOCX() override;

    // The container's ambient run mode: false while a form designer edits the control.
    void SetAmbientUserMode(bool userMode) { ambientUserMode_ = userMode; }
    bool AmbientUserMode() const { return ambientUserMode_; }

    // --- automation properties ---
    int UpdateSecs() const { return updateSecs_; }
    void SetUpdateSecs(int seconds);
    void SetUpdateSecs(const QVariant& seconds);
    int NumTags() const;
    void SetNumTags(int count);
    void SetNumTags(const QVariant& count);
    QString PhdHostName() const { return phdHostName_; }
    void SetPhdHostName(const QString& host);
    int PhdMinConfidence() const { return phdMinConfidence_; }
    void SetPhdMinConfidence(int confidence);
    void SetPhdMinConfidence(const QVariant& confidence);
    QString PhdSampleMethod() const { return phdSampleMethod_; }
    void SetPhdSampleMethod(const QString& method);
    QString PhdUserName() const { return phdUserName_; }
    void SetPhdUserName(const QString& user);
    QString PhdPassword() const { return phdPassword_; }
    void SetPhdPassword(const QString& password);
    int MaxPhdSamples() const;
    void SetMaxPhdSamples(int samples);
    void SetMaxPhdSamples(const QVariant& samples);
    QString HistoryWindow() const;
    void SetHistoryWindow(const QString& window);
    bool IsRealTime() const;
    QDateTime StartTime() const;
    QDateTime EndTime() const;
    bool IsZoomed() const;
    bool Simulate() const { return simulate_; }
    void SetSimulate(bool simulate);
    QString PhdConnectionStatus() const;
    QVariant Parameters() const { return parameterList_; }
    int NumTagParameters() const { return static_cast<int>(parameterList_.size()); }
    float NaN() const;
    int BackColour() const;
    void SetBackColour(int colour);
    void SetBackColour(const QVariant& colour);
    int GraphBackColour() const { return graphBackColour_; }
    void SetGraphBackColour(int colour);
    void SetGraphBackColour(const QVariant& colour);
    int GraphFrameColour() const;
    void SetGraphFrameColour(int colour);
    void SetGraphFrameColour(const QVariant& colour);
    int GraphGridColour() const;
    void SetGraphGridColour(int colour);
    void SetGraphGridColour(const QVariant& colour);
    int NonSelectableTextBackgroundColour() const;
    void SetNonSelectableTextBackgroundColour(int colour);
    void SetNonSelectableTextBackgroundColour(const QVariant& colour);
    int SelectableTextBackgroundColour() const;
    void SetSelectableTextBackgroundColour(int colour);
    void SetSelectableTextBackgroundColour(const QVariant& colour);
    bool GridVisible() const { return gridVisible_; }
    void SetGridVisible(bool visible);
    bool DebugMode() const { return debugMode_; }
    void SetDebugMode(bool on);
    int FontSize() const { return fontSize_; }
    void SetFontSize(int size);
    void SetFontSize(const QVariant& size);
    bool FontBold() const { return fontBold_; }
    void SetFontBold(bool bold);
    bool PtDescVisible() const { return ptDescVisible_; }
    void SetPtDescVisible(bool visible);
    bool TimebaseVisible() const { return timebaseVisible_; }
    void SetTimebaseVisible(bool visible);
    QString BaseURL() const { return baseURL_; }
    void SetBaseURL(const QString& url);
    // The address of the last request to the web server, made or attempted.
    QString RequestedURL() const;
    eDataSource DataSource() const { return dataSource_; }
    void SetDataSource(eDataSource source);
    void SetDataSource(const QVariant& source);

    // --- indexed properties (Index 1..NumTags) ---
    // By name (Q_INVOKABLE) every index and number is a variant, checked by ScriptArgument: an index that
    // is not a whole 32-bit number is refused with a script error and changes nothing, while a whole
    // number out of range keeps the placeholder or is ignored. C++ callers use the typed overloads.
    Q_INVOKABLE QObject* Point(const QVariant& index) const;
    QObject* Point(int index) const;
    Q_INVOKABLE QString TagParameter(const QVariant& index) const;
    QString TagParameter(int index) const;
    Q_INVOKABLE void SetTagParameter(const QVariant& index, const QString& tagParameter);
    void SetTagParameter(int index, const QString& tagParameter);
    Q_INVOKABLE QString PtDesc(const QVariant& index) const;
    QString PtDesc(int index) const;
    Q_INVOKABLE void SetPtDesc(const QVariant& index, const QString& text);
    void SetPtDesc(int index, const QString& text);
    Q_INVOKABLE QString EuDesc(const QVariant& index) const;
    QString EuDesc(int index) const;
    Q_INVOKABLE void SetEuDesc(const QVariant& index, const QString& text);
    void SetEuDesc(int index, const QString& text);
    Q_INVOKABLE int NumDecimals(const QVariant& index) const;
    int NumDecimals(int index) const;
    Q_INVOKABLE void SetNumDecimals(const QVariant& index, const QVariant& decimals);
    void SetNumDecimals(int index, int decimals);
    Q_INVOKABLE float PVEUHI(const QVariant& index) const;
    float PVEUHI(int index) const;
    // A limit that is NaN or infinite is refused: the box keeps the valid limit and the axes their scale.
    Q_INVOKABLE void SetPVEUHI(const QVariant& index, const QVariant& value);
    void SetPVEUHI(int index, float value);
    Q_INVOKABLE float PVEULO(const QVariant& index) const;
    float PVEULO(int index) const;
    Q_INVOKABLE void SetPVEULO(const QVariant& index, const QVariant& value);
    void SetPVEULO(int index, float value);
    Q_INVOKABLE int TraceColour(const QVariant& nTrace) const;
    int TraceColour(int nTrace) const;
    Q_INVOKABLE void SetTraceColour(const QVariant& nTrace, const QVariant& colour);
    void SetTraceColour(int nTrace, int colour);
    Q_INVOKABLE int ConfigSampleInterval(const QVariant& index) const;
    int ConfigSampleInterval(int index) const;
    Q_INVOKABLE QString ConfigSampleMethod(const QVariant& index) const;
    QString ConfigSampleMethod(int index) const;
    Q_INVOKABLE void SetConfigSampleMethod(const QVariant& index, const QString& method);
    void SetConfigSampleMethod(int index, const QString& method);

    // --- methods ---
    Q_INVOKABLE bool PutValues(const QVariant& fValues);
    bool PutValues(const std::vector<float>& fValues);
    Q_INVOKABLE bool PutValueStrings(const QVariant& strValues);
    Q_INVOKABLE bool PutValuesVar(const QVariant& varValues);
    Q_INVOKABLE bool IsNaN(const QVariant& rVal) const;
    Q_INVOKABLE void DefineTags();
    Q_INVOKABLE void DeleteTag(const QVariant& index);
    void DeleteTag(int index);
    // An index that is not a whole 32-bit number gives false, without a script error, as any failure.
    Q_INVOKABLE bool DelTag(const QVariant& index);
    bool DelTag(int index);

    // --- lifecycle, called by the container ---
    Q_INVOKABLE void UserControl_InitProperties();
    void UserControl_ReadProperties(PropertyBag& bag);
    void UserControl_WriteProperties(PropertyBag& bag);
    // Whether the last UserControl_ReadProperties stopped on an error, and the key it stopped at
    // (empty when the error came after the keys), so the container can keep a user's file and say
    // where it stopped; the status line keeps the control's own message.
    bool ReadPropertiesStopped() const { return readPropertiesStopped_; }
    QString ReadStoppedAtKey() const { return readStoppedAtKey_; }

    // Read access for the container, tests and the other subsystems of the control.
    ControlChildren& Children() const { return *children_; }
    FlpGrf& Chart() const;
    HistBuffer& History() const { return *history_; }
    const std::array<float, kTagSlots>& CurrentValues() const { return currentValues_; }
    QString StatusText() const { return statusText_; }
    int RightAxisTag() const;
    int SelectedTag() const;
    int ValidTagCount() const;
    const std::array<int, 34>& DesignSizes() const { return designSizes_; }
    const QStringList& ParameterList() const { return parameterList_; }
    int HistoryDefCount() const;
    // The historian connection: its component exists while logged on.
    const PhdConnection& Connection() const { return *connection_; }
    bool NoConnection() const;
    // Samples the last historian fetch returned per slot (0-3), and the most of them; with the web source,
    // the records of its last good fetch.
    qint64 SampleCount(int slot) const;
    qint64 MaxSampleCount() const;
    // The cursor line and the zoom box on the plot; whether a time-base change or fetch is under way.
    const CursorZoom& Cursor() const { return *cursorZoom_; }
    bool Busy() const;

signals:
    void TagSelected(int Index, const QString& strTag, const QString& strParameter);
    void TagDeleted(int Index);
    void PhdReady();
    void PropertyChanged(const QString& name);

    // Raised when the property's value has really changed, whoever changed it.
    void UpdateSecsChanged(int seconds);
    void NumTagsChanged(int count);
    void PhdHostNameChanged(const QString& host);
    void PhdMinConfidenceChanged(int confidence);
    void PhdSampleMethodChanged(const QString& method);
    void PhdUserNameChanged(const QString& user);
    void PhdPasswordChanged(const QString& password);
    void MaxPhdSamplesChanged(int samples);
    void HistoryWindowChanged(const QString& window);
    void IsRealTimeChanged(bool realTime);
    void StartTimeChanged(const QDateTime& start);
    void EndTimeChanged(const QDateTime& end);
    void IsZoomedChanged(bool zoomed);
    void SimulateChanged(bool simulate);
    void PhdConnectionStatusChanged(const QString& status);
    void ParametersChanged();
    void BackColourChanged(int colour);
    void GraphBackColourChanged(int colour);
    void GraphFrameColourChanged(int colour);
    void GraphGridColourChanged(int colour);
    void NonSelectableTextBackgroundColourChanged(int colour);
    void SelectableTextBackgroundColourChanged(int colour);
    void GridVisibleChanged(bool visible);
    void DebugModeChanged(bool on);
    void FontSizeChanged(int size);
    void FontBoldChanged(bool bold);
    void PtDescVisibleChanged(bool visible);
    void TimebaseVisibleChanged(bool visible);
    void BaseURLChanged(const QString& url);
    void RequestedURLChanged(const QString& url);
    void DataSourceChanged(int source);

public slots:
    void tmr1sec_Timer();
    void tmrPHDConnect_Timer();
    void labelPHDConnectionStatus_Click();
    void cmbHistWindow_Click(int index);
    void cmdStop_Click();
    void cmdLargeLeft_Click();
    void cmdLeft_Click();
    void cmdLargeRight_Click();
    void cmdRight_Click();
    void cmdRightNow_Click();
    void txtStartTime_Click();
    void txtEndTime_Click();
    void cmdStartTimeOK_Click();
    void cmdStartTimeCancel_Click();
    void cmdEndTimeOK_Click();
    void cmdEndTimeCancel_Click();
    void optPoint_Click(int index);
    void optAxisRight_Click(int index);
    // Cursor and zoom: the chart's mouse, label requests and further event (positions in twips), and
    // Zoom Out.
    void flpGrf_MouseDown(int button, int shift, double x, double y);
    void flpGrf_MouseMove(int button, int shift, double x, double y);
    void flpGrf_MouseUp(int button, int shift, double x, double y);
    void flpGrf_PointLabelRequest(int trace, int point);
    void flpGrf_AxisLabelRequest(int code, double value, int axis);
    void flpGrf_ChartEvent(int code);
    void cmdZoomOut_Click();
    // Tag and range editing: the row boxes' clicks (slot 0-3) and the two panels' buttons.
    void txtTag_Click(int index);
    void cmdTagEditOK_Click();
    void cmdTagEditCancel_Click();
    void txtEUHI_Click(int index);
    void txtEULO_Click(int index);
    void cmdValueEditOK_Click();
    void cmdValueEditCancel_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    friend class PropertyPersistence;

    void UserControl_Initialize();
    void UserControl_Terminate();
    void InitializeSteps();
    void ApplyChartStartup();

    void FillParameterList();
    void SetRealTime(bool realTime);
    void LayoutControl();
    LayoutOptions CurrentLayoutOptions() const;
    void SelectTimebase();
    void StepBack(int scroll);
    void StepForward(int scroll);
    // Fetches the chosen window ending at historyEnd; false when no source can fetch it.
    bool FetchHistory();
    FetchRequest MakeFetchRequest() const;
    PhdFetch::Settings FetchSettings() const;
    void StartConnectTimerIfNeeded();
    // Defining the tags found no data source: an empty window that follows the present.
    void EnterNoConnectionDisplay();
    // The rows show each valid tag's name and parameter; slots left without a valid tag are cleared.
    void ShowDefinedTags();

    // HistoryTarget: a fetch fills the buffer and the display through these.
    void StartHistory(qint64 rows) override;
    void AppendRow(std::span<const float> values, Date time) override;
    void TakeCurrentValues(std::span<const float> values) override;
    void ShowHistory() override;
    void ShowZoomHistory(Date start, Date end) override;
    void ShowValues() override;
    void ShowStatus(bool normal, const QString& text) override;
    void SetWaitCursor(bool waiting) override;
    void ShowSampleCount(qint64 count) override;
    // Without a fetch: the trend of pushed values in Real Time, or the stretch ending at historyEnd of what
    // the buffer holds in History.
    void ShowWithoutFetch();
    // The date pickers' OK: History, ending at `end`.
    void ShowHistoryEndingAt(Date end);
    bool NavigationWindowChosen();
    void ClearTag(int slot);
    void RemoveDuplicateTags();
    // The tag count, its rows, the buffer's columns and the right-axis button, without the button's click.
    void UseTagCount(int count);
    void ResetChart();
    void PlotTraces();
    void EnableAxisChoosers();
    QString FormatValue(float value, int slot) const;
    void SetDataSourceState(eDataSource source);
    // The shown range and the mode as navigation last reported them: the start, end and mode signals go
    // out when navigation shows a value that differs from these.
    void NavigationShown();
    // After a fetch that may have asked the web server: tells when the address asked for is a new one.
    void NotifyRequestedURL(const QString& before);
    RealTimeSampler::TickState TickState() const;
    void SetZoomed(bool zoomed);

    // Cursor and zoom (GraphOCXZoom.cpp) and editing (GraphOCXEditing.cpp).
    void ConnectCursorZoom();
    void ConnectEditing();
    // Runs an event handler's work; a failure is shown with the handler's name instead of leaving it.
    void Trapped(const char* handler, const std::function<void()>& work);
    // A click on a row box that opens a panel; false for any other child.
    bool EditingClick(QObject* watched);
    void OpenRangePanel(int slot, RangeLimit limit);
    // While zoomed a replot writes the points into the zoomed range and keeps the zoomed value axes.
    void ReplotZoomed();
    // The zoom's fetch of start..end at `intervalSec` from the chosen data source; errors are shown, not thrown.
    PhdFetch::Outcome FetchZoomData(Date start, Date end, int intervalSec);
    // CursorZoomHost (ShowValues is HistoryTarget's too).
    double TwipsPerPixelX() const override;
    double TwipsPerPixelY() const override;
    void ShowCursorCaption(const QString& text) override;
    void Zoom(const ZoomBox& box) override;
    void ShowPointer(Pointer pointer) override;

    void MarkChanged(const char* name) { emit PropertyChanged(QString::fromLatin1(name)); }
    int PaletteIndexOf(int colour) const;
    int PaletteColourOf(int index) const;
    bool InRange(int index) const;
    TagDef* TagAt(int index) const;

    std::unique_ptr<ControlChildren> children_;
    std::unique_ptr<TagTable> tags_;
    std::array<float, kTagSlots> currentValues_{};
    std::unique_ptr<HistBuffer> history_;
    std::unique_ptr<ControlColours> colours_;
    std::unique_ptr<TagRows> rows_;
    std::unique_ptr<NavigationControls> navControls_;
    std::unique_ptr<NavigationWatch> navWatch_;
    std::unique_ptr<Navigator> navigator_;
    std::unique_ptr<ControlLayout> layout_;
    std::unique_ptr<ControlFonts> fonts_;
    std::unique_ptr<AxisScaler> scaler_;
    std::unique_ptr<TracePlotter> plotter_;
    std::unique_ptr<RealTimeSampler> sampler_;
    std::unique_ptr<PhdConnection> connection_;
    std::unique_ptr<FetchDispatcher> fetcher_;
    std::unique_ptr<CursorZoom> cursorZoom_;
    std::unique_ptr<ValueZoom> valueZoom_;
    std::unique_ptr<TagPanel> tagPanel_;
    std::unique_ptr<ValuePanel> valuePanel_;
    std::unique_ptr<TagEditor> tagEditor_;
    std::unique_ptr<RangeEditor> rangeEditor_;
    QStringList parameterList_;
    bool waitCursorShown_ = false;
    QString statusText_;
    int graphFrameColourIndex_ = ChartPalette::kGrey;
    int graphGridColourIndex_ = ChartPalette::kDarkGrey;
    int graphBackColour_ = 0;
    std::array<int, 34> designSizes_{};
    bool ambientUserMode_ = true;
    bool readPropertiesStopped_ = false;
    Date shownStart_;
    Date shownEnd_;
    bool shownRealTime_ = true;
    QString readStoppedAtKey_;

    int updateSecs_ = 0;
    int fontSize_ = kDefaultFontSize;
    bool fontBold_ = false;
    bool ptDescVisible_ = true;
    bool timebaseVisible_ = true;
    bool gridVisible_ = false;
    bool simulate_ = false;
    bool debugMode_ = false;
    eDataSource dataSource_ = DataSrcPHD;
    QString baseURL_;
    QString phdHostName_ = QString::fromLatin1(kDefaultPhdHost);
    int phdMinConfidence_ = kDefaultMinConfidence;
    QString phdSampleMethod_ = QString::fromLatin1(kDefaultSampleMethod);
    QString phdUserName_ = QString::fromLatin1(kDefaultPhdUser);
    QString phdPassword_ = QString::fromLatin1(kDefaultPhdUser);

    // ---- Operator aids beyond the described behaviour (GraphOCXOperator.cpp), kept in this one block.
    // ValueFlags: the value boxes mark a value beyond its tag's range ("▲" / "▼") and no valid value (a
    // deep red plate), each with its reason as the tool tip. On by default; not kept in the property file.
    Q_PROPERTY(bool ValueFlags READ ValueFlags WRITE SetValueFlags NOTIFY ValueFlagsChanged STORED false)
public:
    bool ValueFlags() const { return valueFlags_; }
    void SetValueFlags(bool shown);
    // The shown range as CSV: a column per defined tag headed by tag, parameter and units, a row per
    // buffered sample in the range, oldest first, ISO 8601 times, an empty cell for a missing value.
    Q_INVOKABLE QString ShownRangeCsv() const;
signals:
    void ValueFlagsChanged(bool shown);

private:
    // The keyboard on the focused chart (KeyNavigation); true when the key was the chart's.
    bool ChartKey(int key);
    // Moves the cursor to the buffered sample next to it in `direction`, or places it on the newest (-1) or
    // oldest (+1) sample shown.
    void StepCursor(int direction, bool fromCursor);

    bool valueFlags_ = true;
    // Sets up what the operator sees beyond the described children: rows kept clear of the navigation frame.
    void ConnectOperatorAids();

    // -- Envelopes (GraphOCXEnvelopes.cpp): per tag (Index 1..NumTags, per slot like PVEUHI), an optional
    // normal operating band and alarm limits in engineering units, drawn faintly behind the trace in its
    // axis's scale. While the value the tag's box shows is outside, the trace is drawn wider and the box
    // framed: amber outside the normal band, red beyond an alarm limit. A limit given as NaN, null or
    // undefined is none; a pair with low above high, an infinite limit or an index out of range changes
    // nothing. Not kept in the property file: like the tag definitions, the host sets them at run time.
public:
    Q_INVOKABLE void SetNormalLimits(const QVariant& index, const QVariant& low, const QVariant& high);
    void SetNormalLimits(int index, double low, double high);
    Q_INVOKABLE void SetAlarmLimits(const QVariant& index, const QVariant& low, const QVariant& high);
    void SetAlarmLimits(int index, double low, double high);
    // Each limit, NaN when there is none (or the index is out of range).
    Q_INVOKABLE double NormalLo(const QVariant& index) const;
    Q_INVOKABLE double NormalHi(const QVariant& index) const;
    Q_INVOKABLE double AlarmLo(const QVariant& index) const;
    Q_INVOKABLE double AlarmHi(const QVariant& index) const;
    // Where the tag's shown value stands: 0 inside (or no envelope), 1 outside the normal band, 2 beyond
    // an alarm limit; -1 for an index out of range.
    Q_INVOKABLE int LimitState(const QVariant& index) const;
    int LimitState(int index) const;
signals:
    // A tag's shown value has crossed into another envelope state (LimitState's numbers).
    void LimitStateChanged(int Index, int state);

private:
    void ConnectEnvelopes();
    // Every slot's envelope to the chart, in the units of the axis its trace is on now.
    void ShowEnvelopes();
    // The value the box of `slot` shows, judged against the slot's envelope.
    void JudgeEnvelope(int slot, float value);
    void ShowEnvelopeState(int slot);
    void ClearEnvelope(int slot);
    EnvelopeWatch envelopes_;

    // -- Chart over the empty rows (GraphOCXEmptyRows.cpp): ChartFillsEmptyRows, with fewer than four tags,
    // lets the chart's bottom reach down into the room of the rows not in use (EmptyRowsFill). Off by
    // default, where the layout is the described one; not kept in the property file.
    Q_PROPERTY(bool ChartFillsEmptyRows READ ChartFillsEmptyRows WRITE SetChartFillsEmptyRows
                   NOTIFY ChartFillsEmptyRowsChanged STORED false)
public:
    bool ChartFillsEmptyRows() const { return chartFillsEmptyRows_; }
    void SetChartFillsEmptyRows(bool fill);
signals:
    void ChartFillsEmptyRowsChanged(bool fill);

private:
    bool chartFillsEmptyRows_ = false;
    QMetaObject::Connection fillRelayout_;
    // ---- Time axis (GraphOCXTimeAxis.cpp).
    // RoundTimeGrid: the time grid on round times of its step (whole minutes, 10 s, quarter hours...),
    // each new day marked, and in Real Time the newest time labelled at the right edge. SummerTimeAxis:
    // samples placed by their absolute time, so a change of summer time shows as it happened, and the
    // zone named beside the axis. Both on by default; not kept in the property file.
    Q_PROPERTY(bool RoundTimeGrid READ RoundTimeGrid WRITE SetRoundTimeGrid NOTIFY RoundTimeGridChanged STORED false)
    Q_PROPERTY(bool SummerTimeAxis READ SummerTimeAxis WRITE SetSummerTimeAxis NOTIFY SummerTimeAxisChanged STORED false)
public:
    bool RoundTimeGrid() const { return roundTimeGrid_; }
    void SetRoundTimeGrid(bool on);
    bool SummerTimeAxis() const { return summerTimeAxis_; }
    void SetSummerTimeAxis(bool on);
signals:
    void RoundTimeGridChanged(bool on);
    void SummerTimeAxisChanged(bool on);

private:
    void ConnectTimeAxis();
    // Hands the options to the chart: after a switch, and when Real Time starts or stops.
    void ApplyTimeAxisOptions();
    bool roundTimeGrid_ = true;
    bool summerTimeAxis_ = true;
    // ---- end of time axis
    // -- Statistics between two cursors or over the zoomed range, and pan by drag (GraphOCXStatistics.cpp,
    // GraphOCXPan.cpp). Shift and a click on the plot, with the cursor shown, places a second cursor; the
    // table beside the rows then gives each tag's minimum, maximum, mean, first, last and change between
    // the two, and the time between them; zoomed without a second cursor, over the zoomed range.
    // StatisticsVisible switches the table (on by default; not kept in the property file). A drag with the
    // middle button, or with Ctrl, moves the shown range with the pointer, keeping its span.
    Q_PROPERTY(bool StatisticsVisible READ StatisticsVisible WRITE SetStatisticsVisible
                   NOTIFY StatisticsVisibleChanged STORED false)
public:
    bool StatisticsVisible() const { return statisticsVisible_; }
    void SetStatisticsVisible(bool visible);
    // The statistics as text: the title, then "Tag" and the headings, then a line per defined tag, cells
    // separated by tabs; empty when there is no stretch to describe (fewer than two cursors, no zoom).
    Q_INVOKABLE QString Statistics() const;
signals:
    void StatisticsVisibleChanged(bool visible);

private:
    void ConnectStatistics();
    // Computes the figures again and shows them, or takes the table away when there is no stretch.
    void RefreshStatistics();
    // Keeps the table in the free room right of the rows, as the layout last placed them, or without room
    // there in a corner of the plot.
    void PlaceStatistics();
    void Pan(PanStage stage, double x) override;
    // The pan's release: fetches what the range now shown lacks, through the zoom's fetch while zoomed and
    // through the window's fetch otherwise, as the Back and Forward buttons do.
    void EndPan(const DragPan::Range& range);

    bool statisticsVisible_ = true;
    StatisticsTable* statisticsTable_ = nullptr;
    std::unique_ptr<DragPan> dragPan_;
    // RangeMarks (GraphOCXRangeMarks.cpp): a trace beyond its value axis is held at the plot's edge with a
    // small triangle pointing the way it went, instead of leaving the plot unmarked. On by default; not
    // kept in the property file.
    Q_PROPERTY(bool RangeMarks READ RangeMarks WRITE SetRangeMarks NOTIFY RangeMarksChanged STORED false)
public:
    bool RangeMarks() const;
    void SetRangeMarks(bool shown);
signals:
    void RangeMarksChanged(bool shown);

private:
    void ConnectRangeMarks();
    // ---- end of operator aids
};

} // namespace quorvel
