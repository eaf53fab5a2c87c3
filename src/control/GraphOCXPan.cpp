// GraphOCX's pan by drag: a middle-button or Ctrl drag on the plot moves the shown range with the pointer,
// keeping its span; on release whatever the range lacks is fetched through the paths Back, Forward and the
// zoom use.
#include "control/GraphOCX.h"

#include "chart/FlpGrf.h"
#include "common/Clock.h"
#include "display/NavigationControls.h"
#include "history/HistBuffer.h"
#include "interaction/CursorZoom.h"
#include "interaction/Navigator.h"
#include "sources/FetchDispatcher.h"

#include <algorithm>

namespace quorvel {

namespace {

// A range that starts or ends within this many sample intervals of the buffer's first or last sample is
// still covered: fetched history ends up to an interval short of its requested end.
constexpr double kCoveredIntervals = 2.0;

} // namespace

void GraphOCX::Pan(PanStage stage, double x)
{
    DragPan& pan = *dragPan_;
    switch (stage) {
    case PanStage::Begin: {
        pan.End();
        if (navigator_->Busy())
            return;
        const QRect plot = Chart().PlotRect();
        pan.Begin(x, DragPan::Range{navigator_->DisplayStart(), navigator_->DisplayEnd()},
                  plot.width() * TwipsPerPixelX());
        return;
    }
    case PanStage::Move:
    case PanStage::End: {
        if (!pan.Active())
            return;
        const bool moved = pan.Moved(x);
        const DragPan::Range range = pan.At(x, Clock::Now());
        if (stage == PanStage::End)
            pan.End();
        // Real Time already shows the present: a drag towards it has nothing to show.
        if (!moved || (navigator_->RealTime() && pan.TowardsPresent(x)))
            return;
        if (navigator_->RealTime()) {
            // Moving the present out of view stops following it, as Back does.
            SetRealTime(false);
            navControls_->ShowHistoryText();
        }
        navigator_->SetStartTime(range.start);
        navigator_->SetEndTime(range.end);
        if (stage == PanStage::End)
            Trapped("flpGrf MouseUp", [&] { EndPan(range); });
        return;
    }
    }
}

void GraphOCX::EndPan(const DragPan::Range& range)
{
    const double slack = kCoveredIntervals * std::max(fetcher_->CurrentSampleIntervalSec(), 1);
    const bool fetch = DragPan::RunsOutOfData(*history_, range, slack);
    if (navigator_->Zoomed()) {
        if (!fetch)
            return;
        bool fetched = false;
        navigator_->SetBusy(true);
        fetched = FetchZoomData(range.start, range.end, fetcher_->CurrentSampleIntervalSec()) ==
                  PhdFetch::Outcome::Fetched;
        navigator_->SetBusy(false);
        if (fetched) {
            // The buffer now holds this stretch only: Zoom Out fetches the window again.
            navigator_->SetZoomFetchPending(true);
            ReplotZoomed();
        }
        navigator_->SetStartTime(range.start);
        navigator_->SetEndTime(range.end);
        return;
    }
    // The window's range is where Back and Forward step from and where a later Zoom Out returns to.
    navigator_->SetHistoryEnd(range.end);
    if (fetch)
        SelectTimebase();
    else
        navigator_->KeepPreZoomRange();
}

} // namespace quorvel
