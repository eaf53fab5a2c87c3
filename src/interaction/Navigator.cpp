#include "interaction/Navigator.h"

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Clock.h"

#include <QLineEdit>
#include <QPushButton>

namespace quorvel {

Navigator::Navigator(ChartDispatch& chart, const Controls& controls) : chart_(chart), controls_(controls) {}

void Navigator::SetRealTime(bool rt)
{
    realTime = rt;
    controls_.cmdRight->setEnabled(!rt);
    controls_.cmdLargeRight->setEnabled(!rt);
    controls_.cmdRightNow->setEnabled(!rt);
    controls_.cmdStop->setEnabled(rt);
    controls_.txtRealTime->setText(rt ? QStringLiteral("Real Time") : QStringLiteral("History"));
    if (rt)
        historyEnd = Clock::Now();
}

void Navigator::SetStartTime(Date start)
{
    displayStart = start;
    chart_.Put(ChartDispid::kSelectAxis, 0);
    chart_.Put(ChartDispid::kAxisMinimum, start.Value());
    controls_.txtStartTime->setText(start.Format(kFormatDay));
}

void Navigator::SetEndTime(Date end)
{
    const Date now = Clock::Now();
    if (end > now)
        end = now;
    displayEnd = end;
    chart_.Put(ChartDispid::kSelectAxis, 0);
    chart_.Put(ChartDispid::kAxisMaximum, end.Value());
    controls_.txtEndTime->setText(end.Format(kFormatDay));
}

} // namespace quorvel
