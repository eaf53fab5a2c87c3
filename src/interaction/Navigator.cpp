#include "interaction/Navigator.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "interaction/NavigationView.h"

namespace quorvel {

Navigator::Navigator(ChartDispatch& chart, NavigationView& view) : chart_(chart), view_(view) {}

void Navigator::SetRealTime(bool realTime)
{
    realTime_ = realTime;
    view_.ShowMode(realTime);
    if (realTime)
        historyEnd_ = Clock::Now();
}

void Navigator::SetStartTime(Date start)
{
    displayStart_ = start;
    chart_.Put(ChartDispid::kSelectAxis, 0);
    chart_.Put(ChartDispid::kAxisMinimum, start.Value());
    view_.ShowStartText(start.Format(kFormatDay));
}

void Navigator::SetEndTime(Date end)
{
    end = Clock::NotAfterNow(end);
    displayEnd_ = end;
    chart_.Put(ChartDispid::kSelectAxis, 0);
    chart_.Put(ChartDispid::kAxisMaximum, end.Value());
    view_.ShowEndText(end.Format(kFormatDay));
}

void Navigator::KeepPreZoomRange()
{
    preZoomStart_ = displayStart_;
    preZoomEnd_ = displayEnd_;
    zoomFetchPending_ = false;
}

int Navigator::SelectedWindowDivisions() const
{
    return HasWindow(historyIndex_) ? windows_[static_cast<std::size_t>(historyIndex_)].Divisions()
                                    : kDefaultDivisions;
}

int Navigator::IndexOfWindow(const QString& window) const
{
    QString wanted = window;
    wanted.remove(u' ');
    for (int i = 0; i < static_cast<int>(windows_.size()); ++i)
        if (windows_[static_cast<std::size_t>(i)].Window() == wanted)
            return i;
    return -1;
}

bool Navigator::SelectWindow(int index)
{
    if (!HasWindow(index))
        return false;
    const HistoryDef& def = windows_[static_cast<std::size_t>(index)];
    historyIndex_ = index;
    windowMinutes_ = def.WindowMinutes();
    divisions_ = def.Divisions();
    return true;
}

QString Navigator::WindowName() const
{
    return HasWindow(historyIndex_) ? windows_[static_cast<std::size_t>(historyIndex_)].Window() : QString();
}

} // namespace quorvel
