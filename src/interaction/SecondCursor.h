#pragma once

namespace quorvel {

class ChartDispatch;

// The second cursor line, which with the first marks a stretch of trend for the statistics. Shift and a
// click on the plot while the first cursor is shown places it (or moves it there); a press on it drags it
// as the first is dragged; a plain click on it takes it away. Drawn as an overlay line in its own pen, so
// the two are told apart; it lives on the chart's overlay with the first cursor and goes with it.
class SecondCursor {
public:
    // A silver line beside the first cursor's yellow one.
    static constexpr int kPen = 9;

    explicit SecondCursor(ChartDispatch& chart) : chart_(chart) {}

    // Draws the line at x between top and bottom (twips), x already kept inside the plot; `fraction` is
    // x's place across the plot.
    void Place(int x, int top, int bottom, double fraction);
    // Moves the drawn line to x.
    void MoveTo(int x, double fraction);
    // The overlay dropped its shapes (the first cursor went): nothing of this line is left to move.
    void Forget();

    bool Hits(double x, double y, int hitTwips) const;
    bool Shown() const { return shown_; }
    int X() const { return x_; }
    int Handle() const { return handle_; }
    // 0 at the plot's left edge, 1 at its right.
    double Fraction() const { return fraction_; }
    bool Dragging() const { return dragging_; }
    void SetDragging(bool dragging) { dragging_ = dragging; }

private:
    ChartDispatch& chart_;
    bool shown_ = false;
    bool dragging_ = false;
    int handle_ = 0;
    int x_ = 0;
    int top_ = 0;
    int bottom_ = 0;
    double fraction_ = 0.0;
};

} // namespace quorvel
