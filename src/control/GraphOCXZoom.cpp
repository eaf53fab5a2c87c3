// GraphOCX's side of the cursor and the zoom: the chart's mouse and label requests, the zoom itself with
// its fetch of finer history, Zoom Out, and the replot that keeps a zoom.

#include "control/GraphOCX.h"

#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"
#include "common/AutomationError.h"
#include "common/Twips.h"
#include "display/ControlChildren.h"
#include "display/NavigationControls.h"
#include "display/TagRows.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/RealTimeSampler.h"
#include "history/TracePlotter.h"
#include "interaction/CursorZoom.h"
#include "interaction/LabelAnswers.h"
#include "interaction/Navigator.h"
#include "interaction/ValueZoom.h"
#include "interaction/ZoomPlanner.h"
#include "interaction/ZoomText.h"
#include "sources/FetchDispatcher.h"
#include "sources/PhdComponent.h"
#include "sources/PhdConnection.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <exception>

namespace quorvel {

namespace {

// The left axis of a slot without a tag keeps the start-up scale.
constexpr double kNoTagLo = 0.0;
constexpr double kNoTagHi = 100.0;

// Clears `busy` however the zoom's fetch ends, so a failure never leaves the tick suspended.
class BusyWhile {
public:
    explicit BusyWhile(Navigator& navigator) : navigator_(navigator) { navigator_.SetBusy(true); }
    ~BusyWhile() { navigator_.SetBusy(false); }
    BusyWhile(const BusyWhile&) = delete;
    BusyWhile& operator=(const BusyWhile&) = delete;

private:
    Navigator& navigator_;
};

} // namespace

// Nothing may leave a mouse handler: a failure is shown on the status line with the handler's name.
void GraphOCX::Trapped(const char* handler, const std::function<void()>& work)
{
    try {
        work();
    } catch (const std::exception& error) {
        ShowStatus(false, QString::fromLatin1(handler) + QStringLiteral(": ") + AutomationError::DescriptionOf(error));
    }
}

void GraphOCX::ConnectCursorZoom()
{
    FlpGrf* chart = children_->flpGrf;
    connect(chart, &FlpGrf::MouseDown, this, &GraphOCX::flpGrf_MouseDown);
    connect(chart, &FlpGrf::MouseMove, this, &GraphOCX::flpGrf_MouseMove);
    connect(chart, &FlpGrf::MouseUp, this, &GraphOCX::flpGrf_MouseUp);
    connect(chart, &FlpGrf::PointLabelRequest, this, &GraphOCX::flpGrf_PointLabelRequest);
    connect(chart, &FlpGrf::AxisLabelRequest, this, &GraphOCX::flpGrf_AxisLabelRequest);
    connect(chart, &FlpGrf::ChartEvent, this, &GraphOCX::flpGrf_ChartEvent);
    connect(children_->cmdZoomOut, &QPushButton::clicked, this, &GraphOCX::cmdZoomOut_Click);
}

// ---------------------------------------------------------------- the chart's events

void GraphOCX::flpGrf_MouseDown(int button, int shift, double x, double y)
{
    Trapped("flpGrf MouseDown", [&] { cursorZoom_->MouseDown(button, shift, x, y); });
}

void GraphOCX::flpGrf_MouseMove(int button, int shift, double x, double y)
{
    Trapped("flpGrf MouseMove", [&] { cursorZoom_->MouseMove(button, shift, x, y); });
}

void GraphOCX::flpGrf_MouseUp(int button, int shift, double x, double y)
{
    Trapped("flpGrf MouseUp", [&] { cursorZoom_->MouseUp(button, shift, x, y); });
}

void GraphOCX::flpGrf_PointLabelRequest(int trace, int point)
{
    LabelAnswers::AnswerPointLabel(Chart(), *tags_, trace, point);
}

void GraphOCX::flpGrf_AxisLabelRequest(int code, double value, int axis)
{
    LabelAnswers::AnswerAxisLabel(Chart(), *tags_, code, value, axis);
}

void GraphOCX::flpGrf_ChartEvent(int code) { cursorZoom_->ChartEvent(code); }

bool GraphOCX::Busy() const { return navigator_->Busy(); }

// ---------------------------------------------------------------- CursorZoomHost

double GraphOCX::TwipsPerPixelX() const { return Twips::PerPixelX(Chart()); }

double GraphOCX::TwipsPerPixelY() const { return Twips::PerPixelY(Chart()); }

void GraphOCX::ShowCursorCaption(const QString& text) { rows_->ShowCursorCaption(text); }

void GraphOCX::ShowPointer(Pointer pointer)
{
    switch (pointer) {
    case Pointer::OnCursor:
        Chart().setCursor(Qt::SplitHCursor);
        break;
    case Pointer::Zooming:
        Chart().setCursor(Qt::CrossCursor);
        break;
    case Pointer::Panning:
        Chart().setCursor(Qt::ClosedHandCursor);
        break;
    case Pointer::Plain:
        Chart().unsetCursor();
        break;
    }
}

// ---------------------------------------------------------------- the zoom

void GraphOCX::Zoom(const ZoomBox& box)
{
    SetRealTime(false);
    children_->txtRealTime->setText(QStringLiteral("History (Zoom)"));
    navigator_->SetDivisions(ZoomPlanner::kDivisions);

    const ZoomPlanner::TimeRange dragged = ZoomPlanner::ReadTimeRange(Chart(), box.x1, box.x2);
    const ZoomPlan plan = ZoomPlanner::Plan(dragged.start, dragged.end, fetcher_->CurrentSampleIntervalSec());
    if (plan.ruleApplied) {
        SetPhdSampleMethod(plan.rule.method);
        sampler_->SetSampleInterval(plan.rule.updatePeriodSec);
    }
    if (!plan.fetchNeeded)
        ZoomPlanner::ApplyTimeSteps(Chart(), plan);

    const TagDef* left = tags_->HoldsTag(tags_->SelectedTag()) ? tags_->Tag(tags_->SelectedTag()) : nullptr;
    valueZoom_->Apply(Chart(), box.y1, box.y2, left ? left->EULO() : kNoTagLo, left ? left->EUHI() : kNoTagHi);

    if (plan.fetchNeeded) {
        cursorZoom_->RemoveCursor(false);
        bool fetched = false;
        {
            const BusyWhile busy(*navigator_);
            navigator_->SetFetchWindowMinutes(plan.fetchWindowMinutes);
            fetched = FetchZoomData(plan.start, plan.end, plan.rule.intervalSec) == PhdFetch::Outcome::Fetched;
        }
        if (fetched) {
            // Only history really fetched finer makes the buffer finer: after a failed fetch the next zoom
            // still knows the buffer is coarse and fetches again.
            fetcher_->SetCurrentSampleIntervalSec(plan.rule.intervalSec);
            navigator_->SetZoomFetchPending(true);
        } else {
            // Nothing was fetched to prepare the axis for the range: the range gets its grid here.
            ChartSetup::TimeLabels(Chart(), plan.start.SecondsTo(plan.end), ZoomPlanner::kDivisions);
        }
    }

    navigator_->SetStartTime(plan.start);
    navigator_->SetEndTime(plan.end);
    SetZoomed(true);
    children_->txtZoomWindow->setText(ZoomText::Format(plan.start.SecondsTo(plan.end)));
}

PhdFetch::Outcome GraphOCX::FetchZoomData(Date start, Date end, int intervalSec)
{
    FetchRequest request = MakeFetchRequest();
    request.sampleIntervalSec = intervalSec;
    request.divisions = ZoomPlanner::kDivisions;
    const FetchDispatcher::Zoom zoom{start, end, intervalSec, phdSampleMethod_};
    const QString urlBefore = RequestedURL();
    const PhdFetch::Outcome outcome =
        fetcher_->FetchZoom(dataSource_ == DataSrcPHD ? FetchDispatcher::Source::Phd : FetchDispatcher::Source::Web,
                            zoom, request, *tags_, FetchSettings(), *this);
    NotifyRequestedURL(urlBefore);
    return outcome;
}

void GraphOCX::ReplotZoomed()
{
    const int written = plotter_->PointLoop(*history_, history_->NumSamples());
    if (debugMode_)
        children_->txtData->setText(QString::number(written));
    const TagDef* left = tags_->HoldsTag(tags_->SelectedTag()) ? tags_->Tag(tags_->SelectedTag()) : nullptr;
    valueZoom_->Reapply(Chart(), left ? left->EULO() : kNoTagLo, left ? left->EUHI() : kNoTagHi);
}

void GraphOCX::cmdZoomOut_Click()
{
    navControls_->ShowHistoryText();
    SetZoomed(false);
    cursorZoom_->RemoveCursor(true);
    if (navigator_->ZoomFetchPending()) {
        // The buffer holds the zoomed range only: the window is fetched again.
        navigator_->SetHistoryEnd(navigator_->PreZoomEnd());
        SelectTimebase();
    } else {
        // The window's own divisions come back with its range, so its grid reads as before the zoom.
        navigator_->SetDivisions(navigator_->SelectedWindowDivisions());
        navigator_->SetStartTime(navigator_->PreZoomStart());
        navigator_->SetEndTime(navigator_->PreZoomEnd());
        scaler_->SetTimeAxisLabels();
    }
    scaler_->ScaleAxes();
}

} // namespace quorvel
