#pragma once

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Date.h"
#include "chart/ChartPalette.h"
#include "chart/ChartSetup.h"
#include "chart/FlpGrf.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>
#include <vector>

namespace quorvel::charttest {

using namespace ChartDispid;

// The five minutes most chart tests show. Functions, not constants: dates made during static
// initialisation are not safe.
inline Date Start() { return Date::FromParts(2024, 3, 4, 10, 0, 0); }
inline Date End() { return Date::FromParts(2024, 3, 4, 10, 5, 0); }

// The chart driven as the control drives it: its start-up, chart reset, axis scaling and time labels
// are the control's own sequences of calls (ChartSetup), and the plotting writes points as it does.
class ChartScene {
public:
    struct Tag {
        QString name;
        double lo = 0.0;
        double hi = 100.0;
        int decimals = 1;
        int colour = ChartPalette::kFirstTraceDefault;
    };

    explicit ChartScene(FlpGrf& chart) : chart_(chart) {}

    // Start-up of the control with its default colours: trace count, colours, the three axes, mouse
    // and overlay, font.
    void Startup(Date now, bool gridVisible) { ChartSetup::Startup(chart_, ChartSetup::Colours{}, gridVisible, now); }

    // The control's chart reset and axis scaling for these tags, tag `selected` on the left axis in its
    // units and every other tag on the right axis in percent, in the colours of tag `rightTag`.
    void Scale(const std::vector<Tag>& tags, int selected, int rightTag)
    {
        tags_ = tags;
        selected_ = selected;
        ChartSetup::Axes axes;
        for (const Tag& tag : tags)
            axes.traces.push_back(ChartSetup::Trace{tag.name, static_cast<float>(tag.lo), static_cast<float>(tag.hi),
                                                    tag.decimals, tag.colour});
        axes.selected = selected;
        axes.rightAxisTrace = rightTag;
        axes.rightAxisHidden = tags.size() == 1;
        ChartSetup::ResetChart(chart_, static_cast<int>(tags.size()), ChartPalette::kBlack);
        ChartSetup::ScaleAxes(chart_, axes);
    }

    // The time axis for a span, as navigation and the plotting set it.
    void TimeRange(Date start, Date end, int divisions = 5)
    {
        chart_.Put(kSelectAxis, 0);
        chart_.Put(kAxisMinimum, start.Value());
        chart_.Put(kSelectAxis, 0);
        chart_.Put(kAxisMaximum, end.Value());
        ChartSetup::TimeLabels(chart_, start.SecondsTo(end), divisions);
    }

    // One plotting pass: point p gets times[p-1] on trace 0 and each tag's value (engineering units
    // for the selected tag, percent of range for the others; NaN becomes the missing mark).
    void Plot(const std::vector<Date>& times, const std::vector<std::vector<double>>& values)
    {
        for (std::size_t k = 0; k < times.size(); ++k) {
            const int p = static_cast<int>(k) + 1;
            chart_.PutPoint(p, 0, times[k].Value());
            for (std::size_t t = 0; t < values.size(); ++t) {
                const double v = values[t][k];
                // Only the tags on the right axis need their range (a scene may plot without scaling).
                double plotted = v;
                if (static_cast<int>(t) != selected_) {
                    const Tag& tag = tags_.at(t);
                    plotted = (v - tag.lo) * 100.0 / (tag.hi - tag.lo);
                }
                if (std::isnan(v))
                    plotted = kMissingMark;
                chart_.PutPoint(p, static_cast<int>(t) + 1, static_cast<float>(plotted));
            }
        }
    }

private:
    FlpGrf& chart_;
    std::vector<Tag> tags_;
    int selected_ = 0;
};

inline int ColourDistance(QColor a, QColor b)
{
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

// True when some pixel within `radius` device pixels of (x, y) carries the colour over the black plot:
// a pixel that an antialiased line covers in part is the colour scaled by the coverage, so it is
// accepted when it is that colour at `minCoverage` or more, give or take a little.
inline bool InkNear(const QImage& image, int x, int y, QColor colour, int radius = 1, double minCoverage = 0.4)
{
    const double cr = colour.red(), cg = colour.green(), cb = colour.blue();
    const double norm = cr * cr + cg * cg + cb * cb;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            const QColor p = image.pixelColor(px, py);
            const double a = (p.red() * cr + p.green() * cg + p.blue() * cb) / norm;
            const double residual = std::fabs(p.red() - a * cr) + std::fabs(p.green() - a * cg) + std::fabs(p.blue() - a * cb);
            if (a >= minCoverage && residual < 40)
                return true;
        }
    return false;
}

// True when some pixel within `radius` device pixels of (x, y) is within `tolerance` of the colour.
inline bool ColourNear(const QImage& image, int x, int y, QColor colour, int radius = 1, int tolerance = 60)
{
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const int px = x + dx;
            const int py = y + dy;
            if (px < 0 || py < 0 || px >= image.width() || py >= image.height())
                continue;
            if (ColourDistance(image.pixelColor(px, py), colour) <= tolerance)
                return true;
        }
    return false;
}

} // namespace quorvel::charttest
