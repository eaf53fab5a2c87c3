// How the control has the chart's time axis read: round grid times, day marks, the live edge's time, and
// dates placed by their absolute time across a change of summer time. The described time-axis calls
// (unit, step, format, range) are made as they are; these are the chart's own options beside them.
#include "control/GraphOCX.h"

#include "chart/FlpGrf.h"
#include "interaction/Navigator.h"

#include <QTimeZone>

namespace quorvel {

void GraphOCX::ConnectTimeAxis()
{
    connect(this, &GraphOCX::IsRealTimeChanged, this, [this] { ApplyTimeAxisOptions(); });
    ApplyTimeAxisOptions();
}

void GraphOCX::ApplyTimeAxisOptions()
{
    TimeAxisOptions options;
    options.roundTimes = roundTimeGrid_;
    options.dayMarks = roundTimeGrid_;
    options.edgeLabel = roundTimeGrid_ && navigator_->RealTime();
    options.absoluteTime = summerTimeAxis_;
    // The control's dates are the platform's local time, so that is the zone they are read in.
    options.zone = QTimeZone::systemTimeZone();
    Chart().Edit([&options](ChartModel& model) { return model.SetTimeAxisOptions(options); });
}

void GraphOCX::SetRoundTimeGrid(bool on)
{
    if (on == roundTimeGrid_)
        return;
    roundTimeGrid_ = on;
    ApplyTimeAxisOptions();
    emit RoundTimeGridChanged(on);
}

void GraphOCX::SetSummerTimeAxis(bool on)
{
    if (on == summerTimeAxis_)
        return;
    summerTimeAxis_ = on;
    ApplyTimeAxisOptions();
    emit SummerTimeAxisChanged(on);
}

} // namespace quorvel
