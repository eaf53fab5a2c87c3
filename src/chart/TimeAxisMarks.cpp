/*
 * Turns the time ticks, the zone map and the axis options into a TimeMarksScene of pixel lines and
 * label boxes. Build converts the ticks to local time and uses DayStarts to find the ticks that
 * open a new day. It puts a line at each one inside the plot, plus a date label unless the label
 * format already shows the day. With absolute time on, it then adds summer-time change lines and
 * the zone name, and finally the right-edge label. Text is measured only through the Input's width
 * callback. The edge label also hides any of the caller's time labels it would overlap.
 */
#include "chart/TimeAxisMarks.h"

#include "common/Date.h"
#include "chart/ChartModel.h"
#include "chart/TimeTicks.h"
#include "chart/ZoneTimeMap.h"

#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

// The day a local date falls on (automation dates before 1899 count their fraction forwards).
double DayOf(double localDays)
{
    // Rounding to the whole second first keeps a date a hair short of midnight, left by date
    // arithmetic, from counting as the day before: 1.9999999999 rounds to 2.0 and lands on day 2.
    const double rounded = std::round(localDays * Date::kSecondsPerDay) / Date::kSecondsPerDay;
    return rounded >= 0.0 ? std::floor(rounded) : std::ceil(rounded);
}

// Width is the widest line by the callback; height is one line height per line. For example,
// widths 30 and 34 with lineHeight 14 give a 34 x 28 box.
QRectF TextBox(const QStringList& lines, double left, double top, const LabelPlacer::Measure& width,
               double lineHeight)
{
    double widest = 0.0;
    for (const QString& line : lines)
        widest = std::max(widest, width(line));
    return QRectF(left, top, widest, lineHeight * static_cast<double>(lines.size()));
}

// A label beside a vertical line near the top of the plot: to its right, or to its left where the right
// has no room.
AxisLabel BesideLine(double x, double top, const QString& text, const TimeAxisMarks::Input& in)
{
    AxisLabel label;
    label.pos = x;
    label.lines = QStringList{text};
    // The box starts kTextGap right of the line and flips to end kTextGap left of it if it would
    // pass the plot's right edge less kTextGap. It is shown only if it then still clears the
    // plot's left by kTextGap. Example with plot left 0, right 200: x = 190 and width 30 give
    // right 223 > 197, so the box moves to 157..187 and is shown.
    QRectF box = TextBox(label.lines, x + TimeAxisMarks::kTextGap, top, in.width, in.lineHeight);
    if (box.right() > in.plot.right() - TimeAxisMarks::kTextGap)
        box.moveRight(x - TimeAxisMarks::kTextGap);
    label.rect = box;
    label.shown = box.left() >= in.plot.left() + TimeAxisMarks::kTextGap;
    return label;
}

// Strict on both sides, so a mark exactly on the plot's left or right edge gets no line or label.
bool Inside(double x, const QRect& plot) { return x > plot.left() && x < plot.right(); }

} // namespace

std::vector<std::size_t> TimeAxisMarks::DayStarts(const std::vector<double>& localTicks, double localMinimum)
{
    std::vector<std::size_t> starts;
    // A non-finite minimum leaves `day` NaN, so the first tick can never be a start. With minimum
    // 10.9 and ticks 11.0, 11.5, 12.0, the starts are {0, 2}.
    double day = std::isfinite(localMinimum) ? DayOf(localMinimum) : std::nan("");
    for (std::size_t i = 0; i < localTicks.size(); ++i) {
        const double tickDay = DayOf(localTicks[i]);
        if (std::isfinite(day) && tickDay != day)
            starts.push_back(i);
        day = tickDay;
    }
    return starts;
}

TimeMarksScene TimeAxisMarks::Build(const Input& in, std::vector<AxisLabel>& timeLabels)
{
    TimeMarksScene scene;
    const TimeAxisOptions& options = *in.options;
    const ZoneTimeMap& zone = *in.zone;

    if (options.dayMarks) {
        std::vector<double> local;
        local.reserve(in.ticks->size());
        for (double t : *in.ticks)
            local.push_back(zone.ToLocal(t));
        // A format that shows the date names the day in every label already.
        const bool datedLabels = in.format.contains(QStringLiteral("%D"));
        // Passing the local date of the left edge (V1) lets the first tick count as a day start
        // when midnight falls between the edge and it.
        for (std::size_t i : DayStarts(local, zone.ToLocal(in.x.V1()))) {
            // The scale maps axis dates, so the pixel comes from the tick itself and not its local
            // date.
            const double x = in.x.ToPixel((*in.ticks)[i]);
            if (!Inside(x, in.plot))
                continue;
            scene.dayLines.push_back(x);
            if (!datedLabels)
                scene.dayLabels.push_back(
                    BesideLine(x, in.plot.top() + kTextGap, Date(local[i]).Format(kFormatDay), in));
        }
    }

    if (options.absoluteTime) {
        for (const ZoneTimeMap::Change& change : zone.ChangesInRange()) {
            const double x = in.x.ToPixel(change.axisDays);
            if (!Inside(x, in.plot))
                continue;
            scene.changeLines.push_back(x);
            // One line height lower than the day labels, so a change and a day start at the same x
            // can both be read.
            scene.changeLabels.push_back(BesideLine(x, in.plot.top() + kTextGap + in.lineHeight,
                                                    change.before + QStringLiteral(" \u2192 ") + change.after, in));
        }
        const QString name = zone.ZoneName(in.x.V2());
        if (!name.isEmpty()) {
            scene.zone.lines = QStringList{name};
            // Two gaps in from the plot's left leaves room for the plate the painter widens by
            // kTextGap on each side. The name is shown only if its box fits inside the plot, both
            // across and up.
            scene.zone.rect = TextBox(scene.zone.lines, in.plot.left() + 2.0 * kTextGap, 0.0, in.width, in.lineHeight);
            scene.zone.rect.moveBottom(in.plot.bottom() - kTextGap);
            scene.zone.shown = scene.zone.rect.right() < in.plot.right() && scene.zone.rect.top() > in.plot.top();
        }
    }

    if (options.edgeLabel) {
        AxisLabel& edge = scene.edge;
        edge.value = in.x.V2();
        edge.pos = in.x.ToPixel(in.x.V2());
        edge.lines = TimeTicks::Format(zone.ToLocal(in.x.V2()), in.format);
        QRectF box = TextBox(edge.lines, 0.0, in.labelTop, in.width, in.lineHeight);
        // Centred under the edge pixel, then pushed left to end at areaWidth: pos 600, width 80
        // and areaWidth 620 give 560..640, moved to 540..620. The label is hidden if it would then
        // start left of 0.
        box.moveLeft(edge.pos - box.width() / 2.0);
        if (box.right() > in.areaWidth)
            box.moveRight(in.areaWidth);
        edge.rect = box;
        edge.shown = box.left() >= 0.0;
        if (edge.shown) {
            // Time labels within LabelPlacer::kGap of the edge label, on either side, are hidden
            // as well.
            const QRectF keepClear = box.adjusted(-LabelPlacer::kGap, 0.0, LabelPlacer::kGap, 0.0);
            for (AxisLabel& label : timeLabels)
                if (label.shown && label.rect.intersects(keepClear))
                    label.shown = false;
        }
    }
    return scene;
}

} // namespace quorvel
