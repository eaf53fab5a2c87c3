#pragma once

class QWidget;

namespace quorvel {

// A child's place and size in its parent, in twips, as the placement rules reason about it.
struct TwipRect {
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;

    int Right() const { return left + width; }
    int Bottom() const { return top + height; }
    bool operator==(const TwipRect&) const = default;
};

// Turns child geometry between twips and the pixels Qt places widgets in, with the owner's factors.
// Writing converts edges, not sizes, so rectangles that do not overlap in twips never overlap in pixels.
class TwipGeometry {
public:
    explicit TwipGeometry(const QWidget& owner);

    double PerPixelX() const { return perPixelX_; }
    double PerPixelY() const { return perPixelY_; }

    int ToTwipsX(int pixels) const;
    int ToTwipsY(int pixels) const;
    int ToPixelsX(double twips) const;
    int ToPixelsY(double twips) const;

    TwipRect Read(const QWidget& child) const;
    void Write(QWidget& child, const TwipRect& rect) const;
    // Sizes only, keeping the child where it is; for the font scaling, which does not move anything.
    void Resize(QWidget& child, double widthTwips, double heightTwips) const;

private:
    double perPixelX_;
    double perPixelY_;
};

} // namespace quorvel
