/*
 * Keeps chart properties in a hash keyed by DISPID, selected axis and selected trace, keeps point
 * values keyed by point and trace, and can record each call for later taking. Put and Get share
 * the key built by StateKey, so a value put under one axis and trace selection is read back only
 * under that same selection. Painting fills the widget with the palette colour of the stored
 * back-colour index.
 */
#include "display/FlpGrf.h"

#include "common/ChartDispid.h"
#include "common/Colour.h"

#include <QPainter>

namespace quorvel {

FlpGrf::FlpGrf(QWidget* parent) : QWidget(parent) { setObjectName(QStringLiteral("flpGrf")); }

void FlpGrf::Record(const char* kind, int dispid, QVariantList args)
{
    if (!recording_)
        return;
    // A full record drops its oldest half in one erase, so trimming happens once per 250000 calls
    // rather than on each call.
    if (calls_.size() >= kMaxRecordedCalls)
        calls_.erase(calls_.begin(), calls_.begin() + static_cast<std::ptrdiff_t>(kMaxRecordedCalls / 2));
    calls_.push_back(ChartCall{QString::fromLatin1(kind), dispid, std::move(args)});
}

std::vector<ChartCall> FlpGrf::TakeCalls()
{
    std::vector<ChartCall> taken;
    taken.swap(calls_);
    return taken;
}

qint64 FlpGrf::StateKey(int dispid) const
{
    // Dispid 5 with axis 1 and trace 2 gives (5 << 32) | 256 | 2.
    return (static_cast<qint64>(dispid) << 32) | (selectedAxis_ << 8) | selectedTrace_;
}

void FlpGrf::Put(int dispid, const QVariant& value)
{
    Record("put", dispid, {value});
    // Selecting an axis or trace stores nothing; it changes the key that later puts and gets use.
    if (dispid == ChartDispid::kSelectAxis)
        selectedAxis_ = value.toInt();
    else if (dispid == ChartDispid::kSelectTrace)
        selectedTrace_ = value.toInt();
    else
        state_.insert(StateKey(dispid), value);
    update();
}

void FlpGrf::PutIndexed(int dispid, const QVariantList& indexes, const QVariant& value)
{
    QVariantList args = indexes;
    args.append(value);
    Record("put", dispid, args);
    if (dispid == ChartDispid::kPointValue && indexes.size() == 2)
        points_.insert((static_cast<qint64>(indexes[0].toInt()) << 8) | indexes[1].toInt(), value.toDouble());
    update();
}

void FlpGrf::PutPoint(int point, int trace, double value)
{
    if (recording_)
        Record("put", ChartDispid::kPointValue, {point, trace, value});
    points_.insert((static_cast<qint64>(point) << 8) | trace, value);
    update();
}

QVariant FlpGrf::Get(int dispid, const QVariantList& indexes)
{
    Record("get", dispid, indexes);
    if (dispid == ChartDispid::kPointValue && indexes.size() == 2)
        return points_.value((static_cast<qint64>(indexes[0].toInt()) << 8) | indexes[1].toInt());
    return state_.value(StateKey(dispid));
}

QVariant FlpGrf::Call(int dispid, const QVariantList& args)
{
    Record("call", dispid, args);
    switch (dispid) {
    case ChartDispid::kColourToIndex:
        return args.isEmpty() ? 0 : palette_.IndexOf(args[0].toUInt());
    case ChartDispid::kIndexToColour:
        return args.isEmpty() ? 0u : palette_.ColourOf(args[0].toInt());
    default:
        return {};
    }
}

void FlpGrf::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    // An unset back colour reads as 0, which is palette index 0.
    int back = state_.value(StateKey(ChartDispid::kBackColour)).toInt();
    painter.fillRect(rect(), Colour::ToQColor(palette_.ColourOf(back)));
}

} // namespace quorvel
