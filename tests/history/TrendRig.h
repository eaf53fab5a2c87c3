#pragma once

#include "FakeTrendView.h"

#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Date.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"
#include "chart/ChartCall.h"
#include "chart/ChartPalette.h"
#include "chart/FlpGrf.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/RealTimeSampler.h"
#include "history/TracePlotter.h"
#include "interaction/Navigator.h"
#include "sources/HistoryDef.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

namespace quorvel::historytest {

using namespace ChartDispid;

// A summer noon, far from any daylight-saving change, so local times convert one to one.
inline Date Noon()
{
    return Date::FromParts(2026, 6, 10, 12, 0, 0);
}

// Two routes to the same moment (whole seconds added one by one, or at once) agree to well under a
// millisecond; bit-for-bit equality of the day fractions is not promised.
inline ::testing::AssertionResult SameTime(Date actual, Date expected)
{
    if (std::abs(actual.Value() - expected.Value()) * Date::kSecondsPerDay < 1e-3)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << actual.ToDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString() << " is not "
           << expected.ToDateTime().toString(QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz")).toStdString();
}

// The real-time trending pieces wired as the control wires them: the real chart, the real buffer, the real
// tag table and the real navigation; only the widgets beside the chart are recording fakes. The clock is
// pinned.
class TrendRig {
public:
    TrendRig()
    {
        Clock::Pin(Noon());
        tagTable.CreateTags(ChartPalette::kFirstTraceDefault);
        chart.resize(640, 360);
    }
    ~TrendRig() { Clock::Unpin(); }

    TagDef& Tag(int slot) const { return *tagTable.Tag(slot); }

    // Slot `slot` holds a tag with that range and decimals.
    void Define(int slot, const QString& name, float lo, float hi, int decimals = 1)
    {
        TagDef& tag = Tag(slot);
        tag.SetName(name);
        tag.SetParameter(QStringLiteral("PV"));
        tag.SetEULO(lo);
        tag.SetEUHI(hi);
        tag.SetNumDecimals(decimals);
        tagTable.RecountValidTags();
    }
    void Invalidate(int slot)
    {
        Tag(slot).SetIsValidTag(false);
        tagTable.RecountValidTags();
    }
    // The control's tag count, given to the buffer as the control does (clearing it on a change).
    void UseTags(int count)
    {
        tagTable.SetNumTags(count);
        history.SetNumTags(count);
        tagTable.RecountValidTags();
    }
    // The navigation shows a window of `minutes` in `divisions`, chosen from the window list.
    void UseWindow(int minutes, int divisions)
    {
        HistoryDef window;
        window.SetWindow(QString::number(minutes) + u'm');
        window.SetDivisions(divisions);
        nav.SetWindows({window});
        nav.SelectWindow(0);
        nav.SetDivisions(divisions);
    }
    // The shown range, as navigation would have set it.
    void ShowRange(Date start, Date end)
    {
        nav.SetStartTime(start);
        nav.SetEndTime(end);
    }
    // A buffer holding `minutes` of samples `intervalSec` apart, emptied.
    void SizeHistory(int minutes, int intervalSec)
    {
        history.SetWindowMin(minutes);
        history.SetUpdateIntervalSec(intervalSec);
        history.Initialise();
        UseWindow(minutes, nav.Divisions());
    }

    RealTimeSampler::TickState State(bool realTime = true, bool busy = false) const
    {
        return RealTimeSampler::TickState{currentValues, realTime, busy, cursorShown, cursorAtNow, cursorFraction,
                                          debugMode};
    }
    // What the one-second timer does: the clock moves on one second, then the handler runs.
    void Tick(bool realTime = true, bool busy = false)
    {
        Clock::Advance(1.0);
        sampler.Tick(history, State(realTime, busy));
    }

    // The point writes (261) among the chart's recorded calls: point, trace, value.
    struct PointWrite {
        int point;
        int trace;
        QVariant value;
    };
    static std::vector<PointWrite> PointWrites(const std::vector<ChartCall>& calls)
    {
        std::vector<PointWrite> writes;
        for (const ChartCall& call : calls)
            if (call.kind == QLatin1String("put") && call.dispid == kPointValue && call.args.size() == 3)
                writes.push_back({call.args[0].toInt(), call.args[1].toInt(), call.args[2]});
        return writes;
    }
    static std::vector<ChartCall> Without(const std::vector<ChartCall>& calls, int dispid)
    {
        std::vector<ChartCall> kept;
        for (const ChartCall& call : calls)
            if (call.dispid != dispid)
                kept.push_back(call);
        return kept;
    }
    double Point(int point, int trace) const { return chart.Model().Points().Value(point, trace); }
    bool HasPoint(int point, int trace) const { return chart.Model().Points().Has(point, trace); }

    FlpGrf chart;
    FakeTrendView view;
    RecordingNavigationView navView;
    QObject tagOwner;
    TagTable tagTable{&tagOwner};
    HistBuffer history;
    Navigator nav{chart, navView};
    AxisScaler scaler{chart, view, nav, tagTable};
    TracePlotter plotter{chart, view, nav, tagTable, scaler};
    RealTimeSampler sampler{chart, view, nav, tagTable, plotter};

    std::array<float, kTagSlots> currentValues{};
    bool cursorShown = false;
    bool cursorAtNow = false;
    float cursorFraction = 0.0f;
    bool debugMode = false;
};

} // namespace quorvel::historytest
