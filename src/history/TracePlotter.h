#pragma once

#include "common/Date.h"

#include <vector>

namespace quorvel {

class AxisScaler;
class ChartDispatch;
class HistBuffer;
class ShownRange;
class TagTable;
class TrendView;

// Copies the buffered samples into the chart, oldest first: the time on trace 0, the selected tag in
// engineering units, every other valid tag in percent of its range, and the missing mark for NaN.
class TracePlotter {
public:
    static constexpr int kEmptyWindowSeconds = 300;

    TracePlotter(ChartDispatch& chart, TrendView& view, ShownRange& range, TagTable& tags, AxisScaler& scaler);

    // After each real-time append and each change of tags or ranges: the window ending at the newest
    // sample (or at the present with no data source).
    void PlotTraces(HistBuffer& history, bool debugMode);
    // After a history fetch: from the oldest to the newest stored sample.
    void PlotHistory(HistBuffer& history);
    // After a zoom fetch: as PlotHistory, keeping the labels and ranges the zoom set.
    void PlotZoomData(HistBuffer& history);

    // With no connection to the data source the window follows the present, empty or not.
    void SetNoConnection(bool on) { noConnection_ = on; }
    bool NoConnection() const { return noConnection_; }

    // With nothing to fetch from, a chosen stretch of history shows what the buffer holds of it.
    void PlotStoredRange(HistBuffer& history, Date start, Date end);

    // Writes every stored sample; returns the number of points written.
    int PointLoop(const HistBuffer& history, int count);

private:
    ChartDispatch& chart_;
    TrendView& view_;
    ShownRange& range_;
    TagTable& tags_;
    AxisScaler& scaler_;
    bool noConnection_ = false;
    // A pass's traces and its points row by row, kept between passes so a pass allocates nothing.
    std::vector<int> traces_;
    std::vector<double> block_;
};

} // namespace quorvel
