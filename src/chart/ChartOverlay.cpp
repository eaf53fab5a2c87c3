/*
 * Draws code-placed boxes and lines over a chart widget, reports that widget's mouse input, and
 * shows a tooltip for the data point under the pointer. As an event filter on the chart it turns
 * mouse positions from pixels into twips and emits them with button and shift codes, while tooltip
 * events go through PointHitTester over the model and plot view given to WatchPlot. Shapes are
 * kept in twips under handles from Create; Select picks the one MoveSelected and MoveCorner act
 * on, and Paint turns them back into pixels snapped to the device grid.
 */
#include "chart/ChartOverlay.h"

#include "common/Colour.h"
#include "common/Twips.h"
#include "chart/ChartPalette.h"

#include <QHelpEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace quorvel {

namespace {

constexpr int kBoxFillAlpha = 40;
constexpr int kSecondCorner = 5;

// Several buttons held at once give several bits; none gives 0.
int ButtonCode(Qt::MouseButtons buttons)
{
    int code = 0;
    if (buttons & Qt::LeftButton)
        code |= ChartOverlay::kButtonLeft;
    if (buttons & Qt::RightButton)
        code |= ChartOverlay::kButtonRight;
    if (buttons & Qt::MiddleButton)
        code |= ChartOverlay::kButtonMiddle;
    return code;
}

int ShiftCode(Qt::KeyboardModifiers modifiers)
{
    int code = 0;
    if (modifiers & Qt::ShiftModifier)
        code |= ChartOverlay::kShiftKey;
    if (modifiers & Qt::ControlModifier)
        code |= ChartOverlay::kCtrlKey;
    if (modifiers & Qt::AltModifier)
        code |= ChartOverlay::kAltKey;
    return code;
}

} // namespace

ChartOverlay::ChartOverlay(QWidget* chart) : QObject(chart), chart_(chart)
{
    // The overlay is a child QObject of the chart, so Qt destroys it with the widget; mouse
    // tracking makes MouseMove arrive with no button held.
    chart_->installEventFilter(this);
    chart_->setMouseTracking(true);
}

double ChartOverlay::TwipsPerPixelX() const { return Twips::PerPixelX(*chart_); }
double ChartOverlay::TwipsPerPixelY() const { return Twips::PerPixelY(*chart_); }

void ChartOverlay::SetPen(int colourIndex, double width)
{
    penColour_ = colourIndex;
    // A width that is not finite or not positive falls back to 1.0, larger ones are capped at
    // kMaxPenWidth; only shapes created afterwards use it, since Create copies the pen into each
    // shape.
    penWidth_ = std::isfinite(width) && width > 0.0 ? std::min(width, kMaxPenWidth) : 1.0;
}

void ChartOverlay::SetEnabled(bool on)
{
    enabled_ = on;
    chart_->update();
}

int ChartOverlay::Create(int kind, double x1, double y1, double x2, double y2)
{
    // Any other kind creates nothing and returns 0, the same value Select uses for no selection.
    if (kind != kShapeBox && kind != kShapeLine)
        return 0;
    Shape shape;
    shape.handle = nextHandle_++;
    shape.kind = kind;
    shape.p1 = QPointF(x1, y1);
    shape.p2 = QPointF(x2, y2);
    shape.colour = penColour_;
    shape.width = penWidth_;
    shapes_.push_back(shape);
    chart_->update();
    return shape.handle;
}

ChartOverlay::Shape* ChartOverlay::Find(int handle)
{
    // Linear search by handle; the pointer returned is good only until shapes_ next grows or is
    // cleared.
    auto it = std::find_if(shapes_.begin(), shapes_.end(), [handle](const Shape& s) { return s.handle == handle; });
    return it == shapes_.end() ? nullptr : &*it;
}

// An unknown handle sets the selection to 0, so later moves and corner drags do nothing.
void ChartOverlay::Select(int handle) { selected_ = Find(handle) ? handle : 0; }

void ChartOverlay::MoveSelected(double x, double y)
{
    Shape* shape = Find(selected_);
    if (!shape)
        return;
    // A line moves only sideways, both ends by the same dx, and y is ignored; a box moves whole,
    // so p1 going from (100, 200) to (150, 200) carries p2 from (400, 500) to (450, 500).
    if (shape->kind == kShapeLine) {
        const double dx = x - shape->p1.x();
        shape->p1.setX(x);
        shape->p2.setX(shape->p2.x() + dx);
    } else {
        const QPointF delta = QPointF(x, y) - shape->p1;
        shape->p1 += delta;
        shape->p2 += delta;
    }
    chart_->update();
}

void ChartOverlay::MoveCorner(int corner, double x, double y)
{
    Shape* shape = Find(selected_);
    // Only corner 5 of a box can move, and it is p2; other corners and lines are ignored.
    if (!shape || shape->kind != kShapeBox || corner != kSecondCorner)
        return;
    shape->p2 = QPointF(x, y);
    chart_->update();
}

void ChartOverlay::Redraw()
{
    // While shapes are not shown, a redraw drops them all along with the selection.
    if (!shown_) {
        shapes_.clear();
        selected_ = 0;
    }
    chart_->update();
}

void ChartOverlay::WatchPlot(const ChartModel& model, PlotView view, PointLabelRequest request)
{
    // Only the model's address is kept, so the model must outlive any later tooltip.
    model_ = &model;
    plotView_ = std::move(view);
    labelRequest_ = std::move(request);
}

std::optional<QString> ChartOverlay::PointLabelAt(QPointF position) const
{
    // No label until WatchPlot has given a model, a view and a request; the position here is in
    // widget pixels, not twips.
    if (!model_ || !plotView_ || !labelRequest_)
        return std::nullopt;
    const std::optional<PointHitTester::Hit> hit = PointHitTester::Find(*model_, plotView_(), position);
    if (!hit)
        return std::nullopt;
    return labelRequest_(hit->trace, hit->point);
}

bool ChartOverlay::OnLine(double x, double y) const
{
    for (const Shape& s : shapes_) {
        if (s.kind != kShapeLine)
            continue;
        const double top = std::min(s.p1.y(), s.p2.y());
        const double bottom = std::max(s.p1.y(), s.p2.y());
        // A line is hit as if vertical at p1.x: within kLineHitTwips sideways and between its
        // ends, the top end counting and the bottom end not.
        if (std::fabs(x - s.p1.x()) < kLineHitTwips && y >= top && y < bottom)
            return true;
    }
    return false;
}

void ChartOverlay::Paint(QPainter& painter, const ChartPalette& palette, double dpr) const
{
    if (!enabled_ || shapes_.empty())
        return;
    const double tx = TwipsPerPixelX();
    const double ty = TwipsPerPixelY();
    painter.save();
    for (const Shape& s : shapes_) {
        const QColor colour = Colour::ToQColor(palette.ColourOf(s.colour));
        // The width is in logical pixels, scaled by the ratio and rounded, never below one device
        // pixel; the cosmetic pen keeps it in device pixels whatever the painter's transform.
        const int devicePixels = std::max(1, static_cast<int>(std::lround(s.width * dpr)));
        QPen pen(colour);
        pen.setCosmetic(true);
        pen.setWidth(devicePixels);
        painter.setPen(pen);
        // Whole device pixels, starting at the one that holds the coordinate: crisp at any ratio.
        const double snapDpr = dpr;
        auto Snap = [devicePixels, snapDpr](double logical) {
            // With ratio 1.5, width 2 and logical 10.3: 15.45 floors to 15, plus 1 gives 16, back
            // to 10.667, so the two-pixel pen covers device pixels 15 and 16; the 1e-9 keeps a
            // value on a pixel edge from dropping one pixel through rounding.
            return (std::floor(logical * snapDpr + 1e-9) + devicePixels / 2.0) / snapDpr;
        };
        // Shapes are held in twips; dividing by twips per pixel gives logical pixels.
        const QPointF a(s.p1.x() / tx, s.p1.y() / ty);
        const QPointF b(s.p2.x() / tx, s.p2.y() / ty);
        if (s.kind == kShapeLine) {
            painter.setRenderHint(QPainter::Antialiasing, false);
            const double x = Snap(a.x());
            painter.drawLine(QPointF(x, a.y()), QPointF(Snap(b.x()), b.y()));
        } else {
            const QRectF box = QRectF(a, b).normalized();
            QColor fill = colour;
            fill.setAlpha(kBoxFillAlpha);
            // The translucent fill uses the unsnapped box; only the outline is snapped and drawn
            // without antialiasing, so it stays crisp.
            painter.fillRect(box, fill);
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.drawRect(QRectF(QPointF(Snap(box.left()), Snap(box.top())),
                                    QPointF(Snap(box.right()), Snap(box.bottom()))));
        }
    }
    // Restoring undoes the pens and render hints set per shape, leaving the caller's painter as it
    // was.
    painter.restore();
}

bool ChartOverlay::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != chart_)
        return false;
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::MouseButtonRelease: {
        // With mouse events off nothing is emitted and the chart handles the event alone.
        if (!mouseEvents_)
            return false;
        auto* mouse = static_cast<QMouseEvent*>(event);
        // Positions are sent in twips, the same units as the shapes and OnLine.
        const double x = mouse->position().x() * TwipsPerPixelX();
        const double y = mouse->position().y() * TwipsPerPixelY();
        const int shift = ShiftCode(mouse->modifiers());
        // The second press of a quick double click is a press like any other: a click on the cursor
        // just placed must still remove it.
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick) {
            // Raised before the press itself, so the control's own hit test in its press handler has
            // the last word on whether a drag of the cursor begins.
            emit ChartEvent(OnLine(x, y) ? kEventOnLine : 0);
            emit MouseDown(ButtonCode(mouse->button()), shift, x, y);
        } else if (event->type() == QEvent::MouseMove) {
            // Moves report every button held; presses and releases report the one button that
            // changed.
            emit MouseMove(ButtonCode(mouse->buttons()), shift, x, y);
        } else {
            emit MouseUp(ButtonCode(mouse->button()), shift, x, y);
        }
        // Returning false lets the chart itself still receive every mouse event.
        return false;
    }
    case QEvent::ToolTip: {
        auto* help = static_cast<QHelpEvent*>(event);
        const std::optional<QString> text = PointLabelAt(QPointF(help->pos()));
        if (text && !text->isEmpty()) {
            lastToolTip_ = *text;
            QToolTip::showText(help->globalPos(), *text, chart_);
        } else {
            lastToolTip_.clear();
            QToolTip::hideText();
        }
        // The tooltip event is consumed whether or not a label was found, so the chart shows no
        // tooltip of its own; an empty or missing label hides one already showing.
        return true;
    }
    default:
        return false;
    }
}

} // namespace quorvel
