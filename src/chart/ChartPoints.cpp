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
