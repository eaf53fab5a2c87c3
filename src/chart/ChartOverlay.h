#pragma once

#include "chart/ChartPalette.h"
#include "chart/PointHitTester.h"

#include <QObject>
#include <QPointF>
#include <QString>
#include <functional>
#include <optional>
#include <vector>

class QPainter;
class QWidget;

namespace quorvel {

class ChartModel;

// The overlay over the plot: the shapes the control draws with the mouse (the cursor line, the zoom
// box) and the mouse itself. It watches the chart widget through an event filter and turns its mouse
// events into the chart's events, in twips relative to the chart. A pointer resting on a drawn point asks
// for that point's label (PointHitTester).
//
// Shapes keep the coordinates they were given (twips). They stay until a redraw with the overlay not
// shown: the control draws its zoom box with the overlay off and ends it with a redraw, and removes the
// cursor by turning the overlay off, selecting the cursor and redrawing.
class ChartOverlay : public QObject {
    Q_OBJECT
public:
    static constexpr int kShapeBox = 1;
    static constexpr int kShapeLine = 3;
    // A press this close to a line (twips), within its height, lands on it: the control's own hit test.
    static constexpr double kLineHitTwips = 50.0;
    // A pen wider than this (pixels) is a caller's mistake; it is drawn this wide.
    static constexpr double kMaxPenWidth = 10.0;
    // Code of the chart event raised before a press that lands on a line.
    static constexpr int kEventOnLine = 32;
    // VB-style mouse codes.
    static constexpr int kButtonLeft = 1, kButtonRight = 2, kButtonMiddle = 4;
    static constexpr int kShiftKey = 1, kCtrlKey = 2, kAltKey = 4;

    struct Shape {
        int handle = 0;
        int kind = kShapeLine;
        QPointF p1;  // twips, chart-local
        QPointF p2;
        int colour = ChartPalette::kCursor;
        double width = 1.0;
    };

    explicit ChartOverlay(QWidget* chart);

    void SetPen(int colourIndex, double width);
    void SetEnabled(bool on);
    bool Enabled() const { return enabled_; }
    void SetShown(bool on) { shown_ = on; }
    bool Shown() const { return shown_; }
    void SetMouseEventsEnabled(bool on) { mouseEvents_ = on; }
    bool MouseEventsEnabled() const { return mouseEvents_; }

    // Returns the new shape's handle (from 1); kind is 1 (box) or 3 (line), anything else gives 0.
    int Create(int kind, double x1, double y1, double x2, double y2);
    void Select(int handle);
    int Selected() const { return selected_; }
    // A line moves sideways so its x is x and keeps its vertical extent; a box moves its first corner to (x, y).
    void MoveSelected(double x, double y);
    // Moves a box's second corner (handle 5, the one opposite the first) to (x, y).
    void MoveCorner(int corner, double x, double y);
    void Redraw();
    const std::vector<Shape>& Shapes() const { return shapes_; }

    // dpr: device pixels per widget pixel of the target, so one-pixel lines stay one device pixel.
    void Paint(QPainter& painter, const ChartPalette& palette, double dpr) const;

    // The pointer resting on the plot asks for the label of the drawn point under it (PointHitTester over
    // `model` and the plot area `view` hands out as laid out now); the answer, if any, is shown as a tool tip.
    using PlotView = std::function<PointHitTester::View()>;
    using PointLabelRequest = std::function<std::optional<QString>(int trace, int point)>;
    void WatchPlot(const ChartModel& model, PlotView view, PointLabelRequest request);
    const QString& LastToolTip() const { return lastToolTip_; }

    double TwipsPerPixelX() const;
    double TwipsPerPixelY() const;

signals:
    void MouseDown(int button, int shift, double x, double y);
    void MouseMove(int button, int shift, double x, double y);
    void MouseUp(int button, int shift, double x, double y);
    void ChartEvent(int code);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    Shape* Find(int handle);
    bool OnLine(double x, double y) const;

    QWidget* chart_;
    std::vector<Shape> shapes_;
    int nextHandle_ = 1;
    int selected_ = 0;
    int penColour_ = ChartPalette::kCursor;
    double penWidth_ = 1.0;
    bool enabled_ = true;
    bool shown_ = false;
    bool mouseEvents_ = false;
    std::optional<QString> PointLabelAt(QPointF position) const;

    const ChartModel* model_ = nullptr;
    PlotView plotView_;
    PointLabelRequest labelRequest_;
    QString lastToolTip_;
};

} // namespace quorvel
