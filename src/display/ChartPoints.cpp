#include "display/ChartPoints.h"

#include <limits>

namespace quorvel {

namespace {
const std::vector<double> kEmpty;
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
} // namespace

bool ChartPoints::Set(int point, int trace, double value)
{
    if (point < 1 || point > kMaxPoints || trace < 0 || trace >= kMaxTraces)
        return false;
    if (trace == 0 && point == 1 && !traces_.empty() && !traces_[0].empty())
        for (std::vector<double>& column : traces_)
            column.clear();
    if (static_cast<std::size_t>(trace) >= traces_.size())
        traces_.resize(static_cast<std::size_t>(trace) + 1);
    std::vector<double>& column = traces_[static_cast<std::size_t>(trace)];
    const std::size_t index = static_cast<std::size_t>(point) - 1;
    if (index == column.size())
        column.push_back(value);
    else {
        if (index > column.size())
            column.resize(index + 1, kUnset);
        column[index] = value;
    }
    ++revision_;
    return true;
}

double ChartPoints::Value(int point, int trace) const
{
    if (!Has(point, trace))
        return kUnset;
    return traces_[static_cast<std::size_t>(trace)][static_cast<std::size_t>(point) - 1];
}

bool ChartPoints::Has(int point, int trace) const
{
    return trace >= 0 && trace < TraceCount() && point >= 1 && point <= Count(trace);
}

void ChartPoints::Clear()
{
    for (std::vector<double>& column : traces_)
        column.clear();
    ++revision_;
}

int ChartPoints::Count(int trace) const
{
    if (trace < 0 || trace >= TraceCount())
        return 0;
    return static_cast<int>(traces_[static_cast<std::size_t>(trace)].size());
}

const std::vector<double>& ChartPoints::Column(int trace) const
{
    if (trace < 0 || trace >= TraceCount())
        return kEmpty;
    return traces_[static_cast<std::size_t>(trace)];
}

} // namespace quorvel
