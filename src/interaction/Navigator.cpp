/*
 * Keeps the display mode, the shown range and the chosen history window, pushing each change to
 * the chart's time axis and to the navigation view. The range setters select axis 0 before writing
 * its minimum or maximum. ChooseTimebase selects a window, records its minutes and divisions,
 * applies the sample-interval rule and refreshes the step buttons. StepHistoryEnd and the picker
 * ranges work from the chosen window and the clock.
 */
#include "interaction/Navigator.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "interaction/NavigationView.h"
#include "sources/WindowSteps.h"

#include <algorithm>
#include <cmath>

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
    // Axis 0 is selected before the limit is put, so the minimum is written to the time axis.
    chart_.Put(ChartDispid::kSelectAxis, 0);
    chart_.Put(ChartDispid::kAxisMinimum, start.Value());
    view_.ShowStartText(start.Format(kFormatDay));
}

void Navigator::SetEndTime(Date end)
{
    // The end passes through Clock::NotAfterNow before it is stored, drawn or shown, so all three
    // agree on the same adjusted value.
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
    // Keeping a fresh range also clears any zoom fetch still marked pending.
    zoomFetchPending_ = false;
}

int Navigator::SelectedWindowDivisions() const
{
    // Without a chosen window, the default of five divisions applies.
    return HasWindow(historyIndex_) ? windows_[static_cast<std::size_t>(historyIndex_)].Divisions()
                                    : kDefaultDivisions;
}

int Navigator::IndexOfWindow(const QString& window) const
{
    QString wanted = window;
    // Blanks are removed from the wanted text only, so "30 m" finds a window whose text is "30m".
    wanted.remove(u' ');
    for (int i = 0; i < static_cast<int>(windows_.size()); ++i)
        if (windows_[static_cast<std::size_t>(i)].Window() == wanted)
            return i;
    return -1;
}

bool Navigator::SelectWindow(int index)
{
    // An index matching no window, including the initial -1, leaves the window, minutes and
    // divisions unchanged.
    if (!HasWindow(index))
        return false;
    const HistoryDef& def = windows_[static_cast<std::size_t>(index)];
    historyIndex_ = index;
    windowMinutes_ = def.WindowMinutes();
    divisions_ = def.Divisions();
    return true;
}

namespace {
// How far back the date pickers reach.
constexpr int kPickerYears = 25;
constexpr int kMonthsPerYear = 12;

} // namespace

Navigator::Timebase Navigator::ChooseTimebase(int index)
{
    Timebase choice;
    if (!SelectWindow(index))
        return choice;
    // The fetch window follows the chosen one until a zoom that fetches sets its own.
    fetchWindowMinutes_ = windowMinutes_;
    choice.chosen = true;
    choice.rule = SampleIntervalRule::Apply(windowMinutes_, divisions_);
    configuredSampleIntervalSec_ = choice.rule.intervalSec;
    ShowSteps();
    return choice;
}

void Navigator::ShowSteps()
{
    // The small step depends on the window and its divisions, the large step on the window alone.
    const WindowStep small = WindowSteps::Small(windowMinutes_, divisions_);
    const WindowStep large = WindowSteps::Large(windowMinutes_);
    const std::array<QString, 4> tags = {WindowSteps::Tag(u'-', small), WindowSteps::Tag(u'+', small),
                                         WindowSteps::Tag(u'-', large), WindowSteps::Tag(u'+', large)};
    std::array<QString, 4> tips;
    // Each tool tip is derived from its tag, so tags and tips stay in the same order.
    std::transform(tags.begin(), tags.end(), tips.begin(), [](const QString& tag) { return WindowSteps::ToolTip(tag); });
    view_.ShowSteps(tags, tips);
}

bool Navigator::StepHistoryEnd(int direction, eScrollType scroll)
{
    if (!HasSelectedWindow())
        return false;
    // The chosen window's definition does the stepping of the history end, in the given direction
    // and scroll type.
    windows_[static_cast<std::size_t>(historyIndex_)].AdjustHistory(historyEnd_, direction, scroll);
    return true;
}

bool Navigator::HistoryEndInFuture() const { return historyEnd_ > Clock::Now(); }

Navigator::PickerRange Navigator::EndPickerRange() const
{
    const Date now = Clock::Now();
    // Date values count days in their whole part, so the floor is the start of today; 25 years
    // back is 300 months before it.
    const Date today(std::floor(now.Value()));
    const Date earliest = today.Add(u'm', -kPickerYears * kMonthsPerYear);
    // The picker's value is the shown end held within the offered dates.
    return PickerRange{earliest, now, std::clamp(displayEnd_, earliest, now)};
}

Navigator::PickerRange Navigator::StartPickerRange() const
{
    // The latest start offered is one window before now, so the window that EndForStart adds to a
    // picked start ends no later than the present.
    const Date latest = Clock::Now().Add(u'n', -windowMinutes_);
    const Date earliest = latest.Add(u'm', -kPickerYears * kMonthsPerYear);
    return PickerRange{earliest, latest, std::clamp(displayStart_, earliest, latest)};
}

QString Navigator::WindowName() const
{
    return HasWindow(historyIndex_) ? windows_[static_cast<std::size_t>(historyIndex_)].Window() : QString();
}

} // namespace quorvel
