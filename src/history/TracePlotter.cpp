/*
 * Sets the chart's shown time range from the buffer (or from the present), has the scaler relabel
 * the time axis, then writes every buffered sample to the chart in one block. The entry points
 * differ only in where the range comes from and in whether labels and the pre-zoom range are
 * refreshed. PointLoop is shared by all of them and reuses its two vectors between passes.
 */
#include "history/TracePlotter.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Nan.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/ShownRange.h"
#include "history/TrendView.h"

#include <algorithm>

namespace quorvel {

using namespace ChartDispid;

TracePlotter::TracePlotter(ChartDispatch& chart, TrendView& view, ShownRange& range, TagTable& tags,
                           AxisScaler& scaler)
    : chart_(chart), view_(view), range_(range), tags_(tags), scaler_(scaler)
{
}

int TracePlotter::PointLoop(const HistBuffer& history, int count)
{
    // The traces each point writes: the time, then every valid tag's slot (an invalid tag gets no
    // points, the others keep their trace numbers).
    const int tagCount = std::min(history.NumTags(), kTagSlots);
    // Trace 0, the time, is always the first column. With three tags and the second invalid,
    // traces_ is {0, 1, 3}, so each row holds 3 doubles.
    traces_.assign(1, 0);
    for (int trace = 1; trace <= tagCount; ++trace) {
        const TagDef* tag = tags_.Tag(trace - 1);
        if (tag != nullptr && tag->IsValidTag())
            traces_.push_back(trace);
    }
    // The whole pass goes to the chart as one block, row by row as the points would be written one by
    // one: a long history is hundreds of thousands of points.
    block_.resize(static_cast<std::size_t>(std::max(count, 0)) * traces_.size());
    // A count of zero or below leaves the block empty, and the loop then writes nothing.
    double* out = block_.data();
    bool valid = false;
    for (int k = 0; k < count; ++k) {
        // Rows go out from buffer index count-1 down to index 0, the reverse of the buffer's index
        // order.
        const int index = count - 1 - k;
        *out++ = history.GetTimestamp(index, valid).Value();
        for (std::size_t slot = 1; slot < traces_.size(); ++slot) {
            const int trace = traces_[slot];
            const TagDef* tag = tags_.Tag(trace - 1);
            const float v = history.GetVal(trace, index, valid);
            double plotted = 0.0;
            // Only the selected tag is plotted in engineering units on the left axis. The others
            // are scaled to percent: with EULO 0 and span 200, a value of 50 is plotted as 25.
            if (Nan::Is(v))
                plotted = kMissingMark;
            else if (trace - 1 == tags_.SelectedTag())
                plotted = v;
            else
                plotted = static_cast<float>((v - tag->EULO()) * 100.0f / tag->Span());
            *out++ = plotted;
        }
    }
    // One call hands the chart the whole pass instead of one call per point.
    chart_.PutPoints(1, traces_, block_);
    return std::max(count, 0);
}

void TracePlotter::PlotTraces(HistBuffer& history, bool debugMode)
{
    const int count = history.NumSamples();
    // The window ends now and reaches back WindowMinutes. With 60 minutes and 6 divisions the grid
    // step is 10. Axis 0 is selected before the grid step is put.
    if (noConnection_) {
        const Date now = Clock::Now();
        range_.SetEndTime(now);
        range_.SetStartTime(now.Add(u'n', -range_.WindowMinutes()));
        chart_.Put(kSelectAxis, 0);
        // A window not chosen yet has no divisions to share out.
        if (range_.Divisions() > 0)
            chart_.Put(kGridStep, static_cast<double>(range_.WindowMinutes()) / range_.Divisions());
    } else if (count == 0) {
        // An empty buffer shows the last kEmptyWindowSeconds and writes no points and no labels.
        const Date now = Clock::Now();
        range_.SetEndTime(now);
        range_.SetStartTime(now.AddSeconds(-kEmptyWindowSeconds));
        return;
    } else if (!history.FindStart()) {
        return;
    } else {
        range_.SetStartTime(history.TimestampStart());
        range_.SetEndTime(history.TimestampEnd());
    }
    // Every path that reaches here has set both ends of the range first.
    scaler_.SetTimeAxisLabels();
    const int written = PointLoop(history, count);
    if (debugMode)
        view_.ShowDebugText(QString::number(written));
    // The range just plotted becomes the pre-zoom range, and any pending zoom fetch is dropped.
    range_.KeepPreZoomRange();
}

void TracePlotter::PlotHistory(HistBuffer& history)
{
    // Uses ActualLength rather than NumSamples. An empty result leaves the range unchanged.
    const int count = history.ActualLength();
    if (count == 0)
        return;
    range_.SetStartTime(history.TimestampStart());
    range_.SetEndTime(history.TimestampEnd());
    scaler_.SetTimeAxisLabels();
    range_.KeepPreZoomRange();
    PointLoop(history, count);
    // DisplayEnd, not TimestampEnd, because a future end is shown as the present.
    view_.SetEndPickerValue(range_.DisplayEnd());
}

void TracePlotter::PlotStoredRange(HistBuffer& history, Date start, Date end)
{
    range_.SetStartTime(start);
    range_.SetEndTime(end);
    scaler_.SetTimeAxisLabels();
    range_.KeepPreZoomRange();
    // Every buffered sample is written. The shown span comes from start and end, not from the
    // buffer's timestamps.
    PointLoop(history, history.NumSamples());
}

void TracePlotter::PlotZoomData(HistBuffer& history)
{
    const int count = history.ActualLength();
    if (count == 0)
        return;
    range_.SetStartTime(history.TimestampStart());
    range_.SetEndTime(history.TimestampEnd());
    // Labels and the pre-zoom range are not touched here, so those the zoom set stay in force.
    PointLoop(history, count);
    view_.SetEndPickerValue(range_.DisplayEnd());
}

} // namespace quorvel
