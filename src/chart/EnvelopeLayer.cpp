/*
 * Holds one envelope per trace number, counts how many of them hold anything, and paints them
 * behind the traces. Set keeps the count and a counter of limit changes; Backdrop uses that
 * counter, with the static layer's cache key, the plot, the dpr, both value maps and each trace's
 * axis and colour, as the key of a cached image of the static layer with the envelopes painted on
 * it. A change of highlight alone leaves the key as it was, so the cached image is kept.
 */
#include "chart/EnvelopeLayer.h"

#include "chart/ChartModel.h"
#include "chart/ChartPainter.h"
#include "chart/ChartPalette.h"

#include <QPainter>
#include <QPen>
#include <cmath>

namespace quorvel {

namespace {

// At returns this by reference for any trace never set, so it lives for the whole program.
const TraceEnvelope kNoEnvelope{};

} // namespace

bool EnvelopeLayer::Set(int trace, const TraceEnvelope& envelope)
{
    // Trace 0 is never stored, nor is any trace at or past kMaxTraces. An unchanged envelope
    // returns false, so the caller schedules no repaint.
    if (trace < 1 || trace >= ChartModel::kMaxTraces || At(trace).Same(envelope))
        return false;
    const auto index = static_cast<std::size_t>(trace);
    if (envelopes_.size() <= index)
        envelopes_.resize(index + 1);
    // Keeps count_ equal to the number of stored envelopes that hold anything. Replacing an empty
    // envelope with a band adds 1, replacing a band with an empty one takes 1 away, and replacing
    // one band with another adds 0.
    count_ += (envelope.Any() ? 1 : 0) - (envelopes_[index].Any() ? 1 : 0);
    // The old envelope is compared with the new highlight copied into it, so only changes of
    // limits count.
    TraceEnvelope unlit = envelopes_[index];
    unlit.highlighted = envelope.highlighted;
    if (!unlit.Same(envelope))
        ++limitsChanged_;
    envelopes_[index] = envelope;
    // With no envelope left the cached image is released; Paint and the frame skip envelopes from
    // then on.
    if (count_ == 0)
        backdrop_ = QImage();
    return true;
}

const TraceEnvelope& EnvelopeLayer::At(int trace) const
{
    if (trace < 0 || static_cast<std::size_t>(trace) >= envelopes_.size())
        return kNoEnvelope;
    return envelopes_[static_cast<std::size_t>(trace)];
}

const QImage& EnvelopeLayer::Backdrop(const QImage& base, const QRect& plot, const ChartModel& model,
                                     const ChartPalette& palette, const ScaleMap& left, const ScaleMap& right,
                                     double dpr)
{
    // Every value the backdrop depends on: the base image's cache key, the limit counter, the
    // plot, the dpr, both maps' V1, V2, P1 and P2, then an axis and colour pair for each trace
    // from 1 on.
    Inputs inputs{base.cacheKey(), limitsChanged_, plot, dpr,
                  {left.V1(), left.V2(), left.P1(), left.P2(), right.V1(), right.V2(), right.P1(), right.P2()},
                  {}};
    for (int t = 1; t < model.TraceCount(); ++t)
        inputs.traces.insert(inputs.traces.end(), {model.Trace(t).axis, model.Trace(t).colour});
    // A null backdrop covers the first call and the release in Set, even when the inputs happen to
    // match.
    if (!backdrop_.isNull() && inputs == drawnFrom_)
        return backdrop_;
    backdrop_ = base.copy();
    // Gives the copy the base's ratio, so painting on it uses the same logical coordinates as the
    // base.
    backdrop_.setDevicePixelRatio(base.devicePixelRatio());
    QPainter painter(&backdrop_);
    Paint(painter, plot, model, palette, left, right, dpr);
    // The painter is ended before the image is handed back to be drawn.
    painter.end();
    drawnFrom_ = std::move(inputs);
    return backdrop_;
}

void EnvelopeLayer::Paint(QPainter& painter, const QRect& plot, const ChartModel& model, const ChartPalette& palette,
                          const ScaleMap& left, const ScaleMap& right, double dpr) const
{
    if (Empty())
        return;
    painter.save();
    // Without antialiasing, the wash and the one-pixel dashes fall on whole device pixels.
    painter.setRenderHint(QPainter::Antialiasing, false);
    const double x1 = ChartPainter::Crisp(plot.left(), dpr);
    const double x2 = ChartPainter::Crisp(plot.right(), dpr);
    // envelopes_ only grows up to the highest trace ever set, and a trace the model no longer has
    // is skipped.
    const int traces = std::min<int>(model.TraceCount(), static_cast<int>(envelopes_.size()));
    for (int t = 1; t < traces; ++t) {
        const TraceEnvelope& envelope = envelopes_[static_cast<std::size_t>(t)];
        const ChartTrace& trace = model.Trace(t);
        // A trace on neither value axis has no scale to place its limits on.
        if (!envelope.Any() || (trace.axis != ChartModel::kLeftAxis && trace.axis != ChartModel::kRightAxis))
            continue;
        const EnvelopeRows rows =
            EnvelopeBands::Place(envelope, trace.axis == ChartModel::kLeftAxis ? left : right, plot);
        QColor colour = palette.ToQColor(trace.colour);
        if (rows.BandShown()) {
            QColor wash = colour;
            wash.setAlpha(kBandAlpha);
            // Whole device rows, so neighbouring bands and the frame meet without a seam.
            const double top = std::floor(*rows.bandTop * dpr) / dpr;
            // The bottom runs to the end of the device row that holds bandBottom. With dpr 2 and
            // bandBottom 100.3: floor(200.6) is 200, plus 1 gives 201, which over 2 is 100.5.
            const double bottom = (std::floor(*rows.bandBottom * dpr) + 1.0) / dpr;
            painter.fillRect(QRectF(x1, top, x2 - x1, bottom - top), wash);
        }
        // The alarm lines are drawn even when the band is off the plot or absent.
        colour.setAlpha(kAlarmAlpha);
        QPen pen(colour, 1.0, Qt::DashLine, Qt::FlatCap);
        pen.setCosmetic(true);
        painter.setPen(pen);
        for (const std::optional<double>& row : {rows.alarmHighRow, rows.alarmLowRow}) {
            if (!row)
                continue;
            const double y = ChartPainter::Crisp(*row, dpr);
            painter.drawLine(QPointF(x1, y), QPointF(x2, y));
        }
    }
    painter.restore();
}

} // namespace quorvel
