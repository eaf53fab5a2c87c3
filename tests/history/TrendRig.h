#pragma once

#include "FakeTrendView.h"

#include "common/ChartDispid.h"
#include "common/Clock.h"
#include "common/Date.h"
#include "tags/TagDef.h"
#include "chart/ChartCall.h"
#include "chart/FlpGrf.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/RealTimeSampler.h"
#include "history/TagSlots.h"
#include "history/TracePlotter.h"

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

// The real-time trending pieces wired as the control wires them: the real chart, the real buffer and
// real tag definitions, with the control's other fields in a FakeTrendView. The clock is pinned.
class TrendRig {
public:
    TrendRig()
    {
        Clock::Pin(Noon());
        for (int i = 0; i < TagSlots::kSlots; ++i) {
            tagSlots.tags[static_cast<std::size_t>(i)] = &tags[static_cast<std::size_t>(i)];
            tagSlots.traceColourIndex[static_cast<std::size_t>(i)] = 22 - i;
        }
        chart.resize(640, 360);
    }
    ~TrendRig() { Clock::Unpin(); }

    // Slot `slot` holds a tag with that range and decimals.
    void Define(int slot, const QString& name, float lo, float hi, int decimals = 1)
    {
        TagDef& tag = tags[static_cast<std::size_t>(slot)];
        tag.SetName(name);
        tag.SetParameter(QStringLiteral("PV"));
        tag.SetEULO(lo);
        tag.SetEUHI(hi);
        tag.SetNumDecimals(decimals);
        Recount();
    }
    void Invalidate(int slot)
    {
        tags[static_cast<std::size_t>(slot)].SetIsValidTag(false);
        Recount();
    }
    // The control's tag count, given to the buffer as the control does (clearing it on a change).
    void UseTags(int count)
    {
        tagSlots.numTags = count;
        history.SetNumTags(count);
        Recount();
    }
    void Recount()
    {
        tagSlots.validTagCount = 0;
        for (int i = 0; i < tagSlots.numTags; ++i)
            tagSlots.validTagCount += tags[static_cast<std::size_t>(i)].IsValidTag() ? 1 : 0;
    }
    // A buffer holding `minutes` of samples `intervalSec` apart, emptied.
    void SizeHistory(int minutes, int intervalSec)
    {
        history.SetWindowMin(minutes);
        history.SetUpdateIntervalSec(intervalSec);
        history.Initialise();
        view.windowMinutes = minutes;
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
    std::array<TagDef, TagSlots::kSlots> tags;
    TagSlots tagSlots;
    HistBuffer history;
    AxisScaler scaler{chart, view, tagSlots};
    TracePlotter plotter{chart, view, tagSlots, scaler};
    RealTimeSampler sampler{chart, view, tagSlots, plotter};

    std::array<float, TagSlots::kSlots> currentValues{};
    bool cursorShown = false;
    bool cursorAtNow = false;
    float cursorFraction = 0.0f;
    bool debugMode = false;
};

} // namespace quorvel::historytest
