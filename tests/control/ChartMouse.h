#pragma once

#include "chart/FlpGrf.h"
#include "common/Date.h"
#include "common/Twips.h"

#include <QCoreApplication>
#include <QMouseEvent>

// The mouse on the chart as the window system delivers it, placed in the chart's event coordinates
// (twips from its top left), with the plot's edges and the axes' positions in the same units.
class ChartMouse {
public:
    explicit ChartMouse(quorvel::FlpGrf& chart) : chart_(chart) {}

    // Keys held and the button pressed, for the gestures beyond a plain click and drag.
    void Hold(Qt::KeyboardModifiers keys, Qt::MouseButton button = Qt::LeftButton)
    {
        keys_ = keys;
        button_ = button;
    }
    void Down(double x, double y) { Send(QEvent::MouseButtonPress, x, y); }
    void Move(double x, double y) { Send(QEvent::MouseMove, x, y); }
    void Up(double x, double y) { Send(QEvent::MouseButtonRelease, x, y); }
    void Click(double x, double y)
    {
        Down(x, y);
        Up(x, y);
    }
    // A press, two moves and a release: a box as an operator drags it.
    void Drag(double x1, double y1, double x2, double y2)
    {
        Down(x1, y1);
        Move((x1 + x2) / 2, (y1 + y2) / 2);
        Move(x2, y2);
        Up(x2, y2);
    }

    double Tx() const { return quorvel::Twips::PerPixelX(chart_); }
    double Ty() const { return quorvel::Twips::PerPixelY(chart_); }
    double Left() { return chart_.PlotRect().left() * Tx(); }
    double Right() { return chart_.PlotRect().right() * Tx(); }
    double Top() { return chart_.PlotRect().top() * Ty(); }
    double Bottom() { return chart_.PlotRect().bottom() * Ty(); }
    double MidY() { return (Top() + Bottom()) / 2; }
    // The x of a time on the time axis, on a whole twip.
    double XOf(quorvel::Date time) { return qRound(chart_.TimeMap().ToPixel(time.Value()) * Tx()); }
    double YOf(int axis, double value) { return qRound(chart_.ValueMap(axis).ToPixel(value) * Ty()); }

private:
    void Send(QEvent::Type type, double x, double y)
    {
        const QPointF local(x / Tx(), y / Ty());
        if (type == QEvent::MouseButtonPress)
            pressed_ = true;
        else if (type == QEvent::MouseButtonRelease)
            pressed_ = false;
        const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : button_;
        const Qt::MouseButtons buttons = pressed_ ? button_ : Qt::NoButton;
        QMouseEvent event(type, local, chart_.mapToGlobal(local), button, buttons, keys_);
        QCoreApplication::sendEvent(&chart_, &event);
    }

    quorvel::FlpGrf& chart_;
    bool pressed_ = false;
    Qt::KeyboardModifiers keys_ = Qt::NoModifier;
    Qt::MouseButton button_ = Qt::LeftButton;
};
