#pragma once

#include <QVariant>
#include <QVariantList>
#include <cstddef>
#include <span>

namespace quorvel {

// A palette index as the chart's interface carries it: a 16-bit integer, told apart from an automation
// colour (which travels as a 32-bit value) by its type.
inline QVariant PaletteIndexArg(int index) { return QVariant::fromValue<qint16>(static_cast<qint16>(index)); }

// Late-bound access to the chart, by dispatch identifier (ChartDispid). The control's subsystems talk
// to the chart only through this, so plotting and scaling never depend on the chart widget itself.
class ChartDispatch {
public:
    virtual ~ChartDispatch() = default;

    virtual void Put(int dispid, const QVariant& value) = 0;
    virtual void PutIndexed(int dispid, const QVariantList& indexes, const QVariant& value) = 0;
    virtual QVariant Get(int dispid, const QVariantList& indexes = {}) = 0;
    virtual QVariant Call(int dispid, const QVariantList& args = {}) = 0;

    // The point write (261 indexed by point and trace) without building variant lists: the plotting
    // writes thousands of these a second. Same effect and same call record as PutIndexed.
    virtual void PutPoint(int point, int trace, double value)
    {
        PutIndexed(261, {point, trace}, value);
    }

    // A block of point writes: `values.size() / traces.size()` points from `firstPoint`, each writing the
    // listed traces in their order, the values row by row. Same effect and same call record as the
    // PutPoint calls in that order, which is what it makes unless the chart takes the block whole.
    virtual void PutPoints(int firstPoint, std::span<const int> traces, std::span<const double> values)
    {
        if (traces.empty())
            return;
        const std::size_t rows = values.size() / traces.size();
        const double* value = values.data();
        for (std::size_t row = 0; row < rows; ++row)
            for (const int trace : traces)
                PutPoint(firstPoint + static_cast<int>(row), trace, *value++);
    }
};

} // namespace quorvel
