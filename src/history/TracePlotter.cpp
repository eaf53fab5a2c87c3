#include "history/TracePlotter.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Nan.h"
#include "tags/TagDef.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/TagSlots.h"
#include "history/TrendView.h"

#include <algorithm>

namespace quorvel {

using namespace ChartDispid;

TracePlotter::TracePlotter(ChartDispatch& chart, TrendView& view, TagSlots& tagSlots, AxisScaler& scaler)
    : chart_(chart), view_(view), slots_(tagSlots), scaler_(scaler)
{
}

int TracePlotter::PointLoop(const HistBuffer& history, int count)
{
    int point = 1;
    bool valid = false;
    const int tagCount = std::min(history.NumTags(), TagSlots::kSlots);
    for (int k = 0; k < count; ++k) {
        const int index = count - 1 - k;
        chart_.PutPoint(point, 0, history.GetTimestamp(index, valid).Value());
        for (int trace = 1; trace <= tagCount; ++trace) {
            const TagDef* tag = slots_.tags[static_cast<std::size_t>(trace - 1)];
            if (tag == nullptr || !tag->IsValidTag())
                continue;
            const float v = history.GetVal(trace, index, valid);
            double plotted = 0.0;
            if (Nan::Is(v))
                plotted = kMissingMark;
            else if (trace - 1 == slots_.selectedTag)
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
        view_.SetEndTime(now);
        view_.SetStartTime(now.Add(u'n', -view_.WindowMinutes()));
        chart_.Put(kSelectAxis, 0);
        // A window not chosen yet has no divisions to share out.
        if (view_.Divisions() > 0)
            chart_.Put(kGridStep, static_cast<double>(view_.WindowMinutes()) / view_.Divisions());
    } else if (count == 0) {
        const Date now = Clock::Now();
        view_.SetEndTime(now);
        view_.SetStartTime(now.AddSeconds(-kEmptyWindowSeconds));
        return;
    } else if (!history.FindStart()) {
        return;
    } else {
        view_.SetStartTime(history.TimestampStart());
        view_.SetEndTime(history.TimestampEnd());
    }
    scaler_.SetTimeAxisLabels();
    const int written = PointLoop(history, count);
    if (debugMode)
        view_.ShowDebugText(QString::number(written));
    view_.KeepPreZoomRange();
}

void TracePlotter::PlotHistory(HistBuffer& history)
{
    const int count = history.ActualLength();
    if (count == 0)
        return;
    view_.SetStartTime(history.TimestampStart());
    view_.SetEndTime(history.TimestampEnd());
    scaler_.SetTimeAxisLabels();
    view_.KeepPreZoomRange();
    PointLoop(history, count);
    view_.SetEndPickerValue(view_.DisplayEnd());
}

void TracePlotter::PlotZoomData(HistBuffer& history)
{
    const int count = history.ActualLength();
    if (count == 0)
        return;
    view_.SetStartTime(history.TimestampStart());
    view_.SetEndTime(history.TimestampEnd());
    PointLoop(history, count);
    view_.SetEndPickerValue(view_.DisplayEnd());
}

} // namespace quorvel
