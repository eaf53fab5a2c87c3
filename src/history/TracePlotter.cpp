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
    int point = 1;
    bool valid = false;
    const int tagCount = std::min(history.NumTags(), kTagSlots);
    for (int k = 0; k < count; ++k) {
        const int index = count - 1 - k;
        chart_.PutPoint(point, 0, history.GetTimestamp(index, valid).Value());
        for (int trace = 1; trace <= tagCount; ++trace) {
            const TagDef* tag = tags_.Tag(trace - 1);
            if (tag == nullptr || !tag->IsValidTag())
                continue;
            const float v = history.GetVal(trace, index, valid);
            double plotted = 0.0;
            if (Nan::Is(v))
                plotted = kMissingMark;
            else if (trace - 1 == tags_.SelectedTag())
                plotted = v;
            else
                plotted = static_cast<float>((v - tag->EULO()) * 100.0f / tag->Span());
            chart_.PutPoint(point, trace, plotted);
        }
        ++point;
    }
    return point - 1;
}

void TracePlotter::PlotTraces(HistBuffer& history, bool debugMode)
{
    const int count = history.NumSamples();
    if (noConnection_) {
        const Date now = Clock::Now();
        range_.SetEndTime(now);
        range_.SetStartTime(now.Add(u'n', -range_.WindowMinutes()));
        chart_.Put(kSelectAxis, 0);
        // A window not chosen yet has no divisions to share out.
        if (range_.Divisions() > 0)
            chart_.Put(kGridStep, static_cast<double>(range_.WindowMinutes()) / range_.Divisions());
    } else if (count == 0) {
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
    scaler_.SetTimeAxisLabels();
    const int written = PointLoop(history, count);
    if (debugMode)
        view_.ShowDebugText(QString::number(written));
    range_.KeepPreZoomRange();
}

void TracePlotter::PlotHistory(HistBuffer& history)
{
    const int count = history.ActualLength();
    if (count == 0)
        return;
    range_.SetStartTime(history.TimestampStart());
    range_.SetEndTime(history.TimestampEnd());
    scaler_.SetTimeAxisLabels();
    range_.KeepPreZoomRange();
    PointLoop(history, count);
    view_.SetEndPickerValue(range_.DisplayEnd());
}

void TracePlotter::PlotStoredRange(HistBuffer& history, Date start, Date end)
{
    range_.SetStartTime(start);
    range_.SetEndTime(end);
    scaler_.SetTimeAxisLabels();
    range_.KeepPreZoomRange();
    PointLoop(history, history.NumSamples());
}

void TracePlotter::PlotZoomData(HistBuffer& history)
{
    const int count = history.ActualLength();
    if (count == 0)
        return;
    range_.SetStartTime(history.TimestampStart());
    range_.SetEndTime(history.TimestampEnd());
    PointLoop(history, count);
    view_.SetEndPickerValue(range_.DisplayEnd());
}

} // namespace quorvel
