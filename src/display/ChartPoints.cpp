/*
 * Stores chart points by 1-based point number and trace, one column per trace, with every
 * out-of-range read answered by NaN, zero or an empty column. The header's Set writes points,
 * calling StartPass when point 1 of trace 0 is written and Grow when a point lies past a column's
 * end.
 */
#include "display/ChartPoints.h"

#include <limits>

namespace quorvel {

namespace {
const std::vector<double> kEmpty;
constexpr double kUnset = std::numeric_limits<double>::quiet_NaN();
} // namespace

void ChartPoints::StartPass()
{
    // With no time written yet there is nothing to empty. Columns are cleared, not freed, so the
    // next pass reuses their capacity.
    if (traces_.empty() || traces_[0].empty())
        return;
    for (std::vector<double>& column : traces_)
        column.clear();
}

// Set calls this only when the index is past the end. With size 3 and point 6, index 5 resizes the
// column to 6: indices 3 and 4 become NaN, and index 5 gets the value.
void ChartPoints::Grow(std::vector<double>& column, std::size_t index, double value)
{
    // Points skipped over read as never written: gaps in the line.
    column.resize(index + 1, kUnset);
    column[index] = value;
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
