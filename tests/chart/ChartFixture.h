#pragma once

#include "common/ChartDispatch.h"
#include "common/ChartDispid.h"
#include "common/Date.h"
#include "chart/FlpGrf.h"

#include <QColor>
#include <QImage>
#include <QString>
#include <cmath>
#include <vector>

namespace quorvel::charttest {

using namespace ChartDispid;

// The chart configured as the control configures it at start-up, then the way its axis scaling and
// plotting drive it: the calls and their order are the control's, with palette indices as it sends them.
class ChartScene {
public:
    struct Tag {
        QString name;
        double lo = 0.0;
        double hi = 100.0;
        int decimals = 1;
        int colour = 22;
    };

    explicit ChartScene(FlpGrf& chart) : chart_(chart) {}

    static QVariant Index(int index) { return PaletteIndexArg(index); }

    // Start-up of the control: trace count, colours, the three axes, mouse and overlay, font.
    void Startup(Date now, bool gridVisible)
    {
        FlpGrf& c = chart_;
        c.Put(kTraceCount, 2);
        c.Put(kFrameColour, Index(8));
        c.Put(kBorderStyle, 0);
        c.Put(kBackColour, Index(0));
        c.Put(kPlotBackColour, Index(0));
        c.Put(kStockBackColour, Index(0));
        c.Put(kSelectAxis, 0);
        c.Put(kAxisRangeFixed, true);
        c.Put(kAxisColour, Index(8));
        c.Put(kGridShown, gridVisible);
        c.Put(kGridColour, Index(4));
        c.Put(kAxisMaximum, now.Value());
        c.Put(kAxisMinimum, now.AddSeconds(-60).Value());
        c.Put(kLabelFormat, QStringLiteral("%H:%N:%S"));
        c.Put(kStepUnit, kStepUnitSeconds);
        c.Put(kGridStep, 12.0);
        c.Put(kSelectTrace, 0);
        c.Put(kTraceAxis, 0);
        c.Put(kSelectAxis, 1);
        c.Put(kAxisRangeFixed, true);
        c.Put(kAxisMaximum, 100);
        c.Put(kAxisMinimum, 0);
        c.Put(kGridStep, 20);
        c.Put(kAxisColour, Index(8));
        c.Put(kGridShown, gridVisible);
        c.Put(kGridColour, Index(4));
        c.Put(kSelectAxis, 2);
        c.Put(kAxisRangeFixed, true);
        c.Put(kRightAxisInUse, 1);
        c.Put(kAxisMaximum, 100);
        c.Put(kAxisMinimum, 0);
        c.Put(kGridStep, 20);
        c.Put(kAxisColour, Index(8));
        c.Put(kSelectTrace, 1);
        c.Put(kTraceAxis, 1);
        c.Put(kTraceLineWidth, 1);
        c.Call(kEnableMouseEvents, {1, 1});
        c.Call(kEnableOverlay, {1});
        c.Call(kOverlayPen, {12, 0, 0, 1, 1});
        c.Put(kFont, QStringLiteral("Verdana,20"));
    }

    // The control's chart reset and axis scaling for these tags, tag `selected` on the left axis in its
    // units and every other tag on the right axis in percent.
    void Scale(const std::vector<Tag>& tags, int selected, int rightTag)
    {
        tags_ = tags;
        selected_ = selected;
        FlpGrf& c = chart_;
        c.Put(kTraceCount, static_cast<int>(tags.size()) + 1);
        c.Put(kBorderStyle, 0);
        c.Put(kSelectTrace, 0);
        c.Put(kTraceAxis, 0);
        c.Put(kSelectAxis, 0);
        c.Put(kAxisRangeFixed, true);
        const Tag& s = tags[static_cast<std::size_t>(selected)];
        c.Put(kSelectAxis, 1);
        c.Put(kAxisRangeFixed, true);
        c.Put(kAxisMaximum, static_cast<float>(s.hi));
        c.Put(kAxisMinimum, static_cast<float>(s.lo));
        c.Put(kGridStep, (s.hi - s.lo) * 0.2);
        c.Put(kAxisColour, Index(s.colour));
        c.Put(kAxisDecimals, s.decimals);
        c.Put(kSelectAxis, 2);
        c.Put(kAxisRangeFixed, true);
        c.Put(kAxisMaximum, 100);
        c.Put(kAxisMinimum, 0);
        c.Put(kGridStep, 20);
        c.Put(kAxisColour, Index(tags[static_cast<std::size_t>(rightTag)].colour));
        if (tags.size() == 1) {
            c.Put(kAxisHidden, true);
        } else {
            c.Put(kAxisHidden, false);
            c.Put(kRightAxisInUse, 1);
        }
        for (int t = 1; t <= static_cast<int>(tags.size()); ++t) {
            const Tag& tag = tags[static_cast<std::size_t>(t - 1)];
            c.Put(kSelectTrace, t);
            c.Put(kTraceAxis, t - 1 == selected ? 1 : 2);
            c.Put(kTraceLineWidth, 1);
            c.Put(kTraceLineStyle, 0);
            c.Put(kTraceColour, Index(tag.colour));
            c.Put(kTraceName, tag.name);
            c.Put(kMissingEnabled, 1);
            c.Put(kMissingValue, kMissingMark);
            c.Put(kMissingBreaksLine, 1);
        }
    }

    // The time axis for a span, as the plotting sets it.
    void TimeRange(Date start, Date end, int divisions = 5)
    {
        FlpGrf& c = chart_;
        c.Put(kSelectAxis, 0);
        c.Put(kAxisMinimum, start.Value());
        c.Put(kSelectAxis, 0);
        c.Put(kAxisMaximum, end.Value());
        const double d = static_cast<double>(start.SecondsTo(end));
        c.Put(kSelectAxis, 0);
        if (d <= 28800) {
            c.Put(kStepUnit, kStepUnitSeconds);
            c.Put(kGridStep, d / divisions);
            c.Put(kLabelFormat, QStringLiteral("%H:%N:%S"));
        } else if (std::nearbyint(d / 3600) < 48) {
            c.Put(kStepUnit, kStepUnitMinutes);
            c.Put(kGridStep, d / (divisions * 60.0));
            c.Put(kLabelFormat, QStringLiteral("%D %C %Y\r\n%H:%N"));
        } else {
            c.Put(kStepUnit, kStepUnitHours);
            c.Put(kGridStep, d / (divisions * 3600.0));
            c.Put(kLabelFormat, QStringLiteral("%D %C %Y\r\n%H:%N"));
        }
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
                const Tag& tag = tags_[t];
                double plotted = static_cast<int>(t) == selected_ ? v : (v - tag.lo) * 100.0 / (tag.hi - tag.lo);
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
