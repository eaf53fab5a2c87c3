#include "chart/ChartPoints.h"

#include <algorithm>
#include <limits>

namespace quorvel {

namespace {
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
constexpr std::size_t kFirstChunk = 1024;
} // namespace

void ChartPoints::StartPass()
{
    if (traces_.empty() || traces_[0].count == 0)
        return;
    for (Column& column : traces_) {
        column.count = 0;
        column.changedFrom = 0;
    }
}

bool ChartPoints::WithinReach(std::size_t index, int trace) const
{
    if (static_cast<std::size_t>(trace) >= traces_.size())
        return index < kMaxReach;
    const Column& column = traces_[static_cast<std::size_t>(trace)];
    return index < column.store.size() || index - column.count < kMaxReach;
}

bool ChartPoints::Accepts(int point, int trace) const
{
    return point >= 1 && point <= kMaxPoints && trace >= 0 && trace < kMaxTraces &&
           WithinReach(static_cast<std::size_t>(point) - 1, trace);
}

bool ChartPoints::SetSlow(std::size_t index, int trace, double value)
{
    if (!WithinReach(index, trace))
        return false;
    if (static_cast<std::size_t>(trace) >= traces_.size())
        traces_.resize(static_cast<std::size_t>(trace) + 1);
    Column& column = traces_[static_cast<std::size_t>(trace)];
    if (index >= column.store.size())
        column.store.resize(std::max({index + 1, column.store.size() * 2, kFirstChunk}));
    // Points skipped over read as never written: gaps in the line.
    std::fill(column.store.begin() + static_cast<std::ptrdiff_t>(std::min(column.count, index)),
              column.store.begin() + static_cast<std::ptrdiff_t>(index), kUnset);
    column.store[index] = value;
    column.changedFrom = std::min({column.changedFrom, column.count, index});
    column.count = std::max(column.count, index + 1);
    return true;
}

std::size_t ChartPoints::GrownSize(std::size_t size, std::size_t first, std::size_t last)
{
    // SetSlow's growth, step by step: the first write may jump ahead, the rest come one past the last.
    if (first >= size)
        size = std::max({first + 1, size * 2, kFirstChunk});
    while (last >= size)
        size = std::max({size + 1, size * 2, kFirstChunk});
    return size;
}

bool ChartPoints::SetBlock(int firstPoint, std::span<const int> traces, std::span<const double> values)
{
    const std::size_t width = traces.size();
    if (width == 0 || values.empty())
        return true;
    const std::size_t rows = values.size() / width;
    if (rows == 0)
        return true;
    if (firstPoint < 1 || static_cast<std::size_t>(firstPoint) + rows - 1 > static_cast<std::size_t>(kMaxPoints))
        return false;
    const std::size_t first = static_cast<std::size_t>(firstPoint) - 1;
    const std::size_t last = first + rows - 1;
    // Point 1 of the time trace starts a pass; written after another trace's point 1 it would empty
    // what the block has just stored, which only the calls one by one reproduce.
    const bool startsPass = first == 0 && std::find(traces.begin(), traces.end(), 0) != traces.end();
    if (startsPass && traces[0] != 0)
        return false;
    for (const int trace : traces)
        if (trace < 0 || trace >= kMaxTraces)
            return false;
    // A trace whose first write is out of reach stays so for every later row (it does not grow), so
    // its writes would all fail. After a new pass, point 1 is always in reach.
    if (!startsPass)
        for (const int trace : traces)
            if (!WithinReach(first, trace))
                return false;
    if (startsPass)
        StartPass();
    // Every column made ready first (a trace named twice grows once), then the block read once, row by
    // row, into all of them: a long block is read in one sweep instead of once per trace.
    for (std::size_t k = 0; k < width; ++k) {
        const std::size_t slot = static_cast<std::size_t>(traces[k]);
        if (slot >= traces_.size())
            traces_.resize(slot + 1);
        Column& column = traces_[slot];
        if (last >= column.store.size())
            column.store.resize(GrownSize(column.store.size(), first, last));
        // Points skipped over read as never written: gaps in the line.
        if (first > column.count)
            std::fill(column.store.data() + column.count, column.store.data() + first, kUnset);
    }
    std::vector<double*> stores(width);
    for (std::size_t k = 0; k < width; ++k)
        stores[k] = traces_[static_cast<std::size_t>(traces[k])].store.data();
    const double* from = values.data();
    for (std::size_t i = first; i <= last; ++i)
        for (std::size_t k = 0; k < width; ++k)
            stores[k][i] = *from++;
    for (std::size_t k = 0; k < width; ++k) {
        Column& column = traces_[static_cast<std::size_t>(traces[k])];
        column.changedFrom = std::min({column.changedFrom, column.count, first});
        column.count = std::max(column.count, last + 1);
    }
    revision_ += rows * width;
    return true;
}

double ChartPoints::Value(int point, int trace) const
{
    if (!Has(point, trace))
        return kUnset;
    return traces_[static_cast<std::size_t>(trace)].store[static_cast<std::size_t>(point) - 1];
}

bool ChartPoints::Has(int point, int trace) const
{
    return trace >= 0 && trace < TraceCount() && point >= 1 && point <= Count(trace);
}

void ChartPoints::Clear()
{
    for (Column& column : traces_) {
        column.count = 0;
        column.changedFrom = 0;
    }
    ++revision_;
}

std::size_t ChartPoints::ChangedFrom(int trace) const
{
    if (trace < 0 || trace >= TraceCount())
        return 0;
    return traces_[static_cast<std::size_t>(trace)].changedFrom;
}

void ChartPoints::MarkSeen()
{
    for (Column& column : traces_)
        column.changedFrom = static_cast<std::size_t>(-1);
}

int ChartPoints::Count(int trace) const
{
    if (trace < 0 || trace >= TraceCount())
        return 0;
    return static_cast<int>(traces_[static_cast<std::size_t>(trace)].count);
}

std::span<const double> ChartPoints::Values(int trace) const
{
    if (trace < 0 || trace >= TraceCount())
        return {};
    const Column& column = traces_[static_cast<std::size_t>(trace)];
    return {column.store.data(), column.count};
}

} // namespace quorvel
