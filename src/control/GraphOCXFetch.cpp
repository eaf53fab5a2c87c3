// GraphOCX's side of the data sources: defining the tags, and the target the history fetches fill.

#include "control/GraphOCX.h"

#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"
#include "common/AutomationError.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "display/ControlChildren.h"
#include "display/ControlColours.h"
#include "display/TagRows.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/TracePlotter.h"
#include "interaction/Navigator.h"
#include "sources/FetchDispatcher.h"
#include "sources/PhdConnection.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QGuiApplication>
#include <QLabel>
#include <limits>

namespace quorvel {

void GraphOCX::DefineTags()
{
    navigator_->SetBusy(true);
    sampler_->ClearSums();
    plotter_->SetNoConnection(false);
    RemoveDuplicateTags();
    try {
        tags_->NormaliseRanges();
        if (dataSource_ == DataSrcPHD) {
            if (!connection_->Connected()) {
                // The tick stays suspended until tags are defined again with a connection: there is
                // nothing to trend against.
                ShowStatus(false, QStringLiteral("No Connection to PHD"));
                EnterNoConnectionDisplay();
                return;
            }
            ShowDefinedTags();
            connection_->RegisterTags(*tags_);
        } else {
            // The web server is asked for the tags by name in each request: nothing to register, the
            // chosen window is fetched at once.
            ShowDefinedTags();
            const QString urlBefore = RequestedURL();
            fetcher_->FetchFromWeb(navigator_->WindowMinutes(), MakeFetchRequest(), *tags_, *this);
            NotifyRequestedURL(urlBefore);
        }
        if (navigator_->RealTime())
            navigator_->SetHistoryEnd(Clock::Now());
        navigator_->SetEndTime(navigator_->HistoryEnd());
        SelectTimebase();
        navigator_->SetBusy(false);
        EnableAxisChoosers();
    } catch (const std::exception& error) {
        ShowStatus(false, AutomationError::DescriptionOf(error));
        navigator_->SetBusy(false);
        EnterNoConnectionDisplay();
    }
}

void GraphOCX::ShowDefinedTags()
{
    tags_->RecountValidTags();
    for (int slot = 0; slot < tags_->SlotsInUse(); ++slot) {
        const TagDef* tag = tags_->Tag(slot);
        if (tag->IsValidTag())
            rows_->ShowTag(slot, tag->Name(), tag->Parameter());
    }
    // From the last slot down, so that the axes move to a slot that stays.
    for (int slot = tags_->SlotsInUse() - 1; slot >= 0; --slot)
        if (!tags_->Tag(slot)->IsValidTag())
            ClearTag(slot);
}

void GraphOCX::EnterNoConnectionDisplay()
{
    Chart().Put(ChartDispid::kClearPoints, true);
    SetRealTime(true);
    plotter_->SetNoConnection(true);
    history_->SetNumTags(tags_->NumTags());
}

bool GraphOCX::NoConnection() const { return plotter_->NoConnection(); }

qint64 GraphOCX::SampleCount(int slot) const { return fetcher_->Phd().SampleCount(slot); }

qint64 GraphOCX::MaxSampleCount() const
{
    return dataSource_ == DataSrcWeb ? fetcher_->Web().MaxSampleCount() : fetcher_->Phd().MaxSampleCount();
}

QString GraphOCX::RequestedURL() const { return fetcher_->Web().RequestedURL(); }

void GraphOCX::NotifyRequestedURL(const QString& before)
{
    const QString now = RequestedURL();
    if (now != before)
        emit RequestedURLChanged(now);
}

FetchRequest GraphOCX::MakeFetchRequest() const
{
    return FetchRequest{navigator_->RealTime(), navigator_->HistoryEnd(), tags_->NumTags(),
                        navigator_->ConfiguredSampleIntervalSec(), navigator_->Divisions(), baseURL_};
}

PhdFetch::Settings GraphOCX::FetchSettings() const { return PhdFetch::Settings{phdMinConfidence_, phdHostName_}; }

// ---------------------------------------------------------------- HistoryTarget

void GraphOCX::StartHistory(qint64 rows)
{
    HistBuffer& buffer = *history_;
    buffer.SetNumTags(tags_->NumTags());
    buffer.SetWindowMin(navigator_->FetchWindowMinutes());
    buffer.SetUpdateIntervalSec(sampler_->SampleInterval());
    // More rows than the window holds (a finer spacing than the update period) would wrap the ring and
    // plot from the middle of the block: the ring takes them all.
    if (rows > buffer.MaxLength() && rows <= std::numeric_limits<int>::max())
        buffer.SetMaxLength(static_cast<int>(rows));
    buffer.Initialise();
}

void GraphOCX::AppendRow(std::span<const float> values, Date time) { history_->AddVal(values, time); }

void GraphOCX::TakeCurrentValues(std::span<const float> values)
{
    PutValues(std::vector<float>(values.begin(), values.end()));
}

void GraphOCX::ShowHistory()
{
    ResetChart();
    plotter_->PlotHistory(*history_);
}

void GraphOCX::ShowZoomHistory(Date start, Date end)
{
    ChartSetup::ZoomedRange(Chart(), tags_->NumTags(), start.SecondsTo(end), navigator_->Divisions());
    plotter_->PlotZoomData(*history_);
}

void GraphOCX::ShowValues()
{
    sampler_->ShowValues(*history_, TickState());
    // The cursors moved, or the buffer changed under them.
    RefreshStatistics();
}

void GraphOCX::ShowStatus(bool normal, const QString& text)
{
    const bool changed = children_->labelPHDConnectionStatus->text() != text;
    statusText_ = text;
    children_->labelPHDConnectionStatus->setText(text);
    colours_->ShowStatusColours(normal);
    if (changed)
        emit PhdConnectionStatusChanged(text);
}

void GraphOCX::SetWaitCursor(bool waiting)
{
    if (waiting == waitCursorShown_)
        return;
    waitCursorShown_ = waiting;
    if (waiting)
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    else
        QGuiApplication::restoreOverrideCursor();
}

void GraphOCX::ShowSampleCount(qint64 count)
{
    if (debugMode_)
        children_->txtData->setText(QString::number(count));
}

} // namespace quorvel
