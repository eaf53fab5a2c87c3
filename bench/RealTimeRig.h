#pragma once

// The control's real-time pieces set up as a live control has them, for the benchmarks that time its
// second: four tags "TAG1.PV" … each with its range and one decimal, the one window of `minutes` in
// `divisions` chosen, the ring sized for it at one sample a second, the grids the control shows by default
// and its own chart reset, with the chart options the control turns on.

#include "chart/FlpGrf.h"
#include "common/ChartDispid.h"
#include "history/AxisScaler.h"
#include "history/HistBuffer.h"
#include "history/RealTimeSampler.h"
#include "history/TrendView.h"
#include "interaction/NavigationView.h"
#include "interaction/Navigator.h"
#include "sources/HistoryDef.h"
#include "tags/TagDef.h"
#include "tags/TagTable.h"

#include <QTimeZone>
#include <benchmark/benchmark.h>
#include <array>
#include <span>

namespace quorvel::bench {

// The views of the real-time pieces with nothing drawn: the texts are still formatted and consumed, so
// the second costs what it does beside widgets, less the widgets. A benchmark that draws some of them
// overrides those.
class UnseenView : public TrendView, public NavigationView {
public:
    void ShowClock(const QString& text) override { benchmark::DoNotOptimize(text.size()); }
    void ShowValueText(int, const QString& text) override { benchmark::DoNotOptimize(text.size()); }
    void ShowValueFlag(int, ValueFlag flag, const QString& reason) override
    {
        benchmark::DoNotOptimize(flag);
        benchmark::DoNotOptimize(reason.size());
    }
    void ShowCursorCaption(const QString&) override {}
    void ShowRangeTexts(int, const QString&, const QString&) override {}
    void ShowTraceColour(int, std::uint32_t) override {}
    void EnableAxisChooser(int, bool) override {}
    void ShowDebugText(const QString&) override {}
    void SetEndPickerValue(Date) override {}
    void ShowMode(bool) override {}
    void ShowStartText(const QString& text) override { benchmark::DoNotOptimize(text.size()); }
    void ShowEndText(const QString& text) override { benchmark::DoNotOptimize(text.size()); }
    void ShowSteps(const std::array<QString, 4>&, const std::array<QString, 4>&) override {}
};

struct TagRange {
    double low = 0;
    double high = 100;
};

inline void SetUpRealTime(std::span<const TagRange> ranges, int minutes, int divisions, TagTable& tags,
                          Navigator& navigator, HistBuffer& history, RealTimeSampler& sampler, FlpGrf& chart,
                          AxisScaler& scaler)
{
    const int count = static_cast<int>(ranges.size());
    for (int i = 0; i < count; ++i) {
        TagDef& tag = *tags.Tag(i);
        tags.SetTagParameter(i, QStringLiteral("TAG%1.PV").arg(i + 1));
        tag.SetEULO(static_cast<float>(ranges[static_cast<std::size_t>(i)].low));
        tag.SetEUHI(static_cast<float>(ranges[static_cast<std::size_t>(i)].high));
        tag.SetNumDecimals(1);
    }
    tags.SetNumTags(count);
    tags.RecountValidTags();
    HistoryDef window;
    window.SetWindow(QStringLiteral("%1m").arg(minutes));
    window.SetDivisions(divisions);
    navigator.SetWindows({window});
    navigator.SelectWindow(0);
    history.SetNumTags(count);
    history.SetWindowMin(minutes);
    history.SetUpdateIntervalSec(1);
    history.Initialise();
    sampler.SetSampleInterval(1);
    for (int axis = 0; axis < 3; ++axis) {
        chart.Put(ChartDispid::kSelectAxis, axis);
        chart.Put(ChartDispid::kGridShown, true);
    }
    scaler.ResetChart();
    // The live control's own chart options, on as it has them by default: the time grid on round times
    // with day marks and the newest time at the edge, dates placed by absolute time, and range marks.
    TimeAxisOptions options;
    options.roundTimes = true;
    options.dayMarks = true;
    options.edgeLabel = true;
    options.absoluteTime = true;
    options.zone = QTimeZone::systemTimeZone();
    chart.Edit([&options](ChartModel& model) { return model.SetTimeAxisOptions(options); });
    chart.SetRangeMarks(true);
}

} // namespace quorvel::bench
