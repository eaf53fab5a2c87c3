/*
 * Converts child widget geometry between pixels and twips with per-pixel factors taken once from
 * the owner at construction, so a TwipGeometry keeps the factors the owner had when it was made.
 * Read converts position and size directly. Write converts the left, top, right and bottom edges
 * and derives the size from them.
 */
#include "display/TwipGeometry.h"

#include "common/Twips.h"

#include <QWidget>
#include <algorithm>
#include <cmath>

namespace quorvel {

TwipGeometry::TwipGeometry(const QWidget& owner)
    : perPixelX_(Twips::PerPixelX(owner)), perPixelY_(Twips::PerPixelY(owner))
{
}

// Rounded to the nearest twip; at 15 twips per pixel, 10 pixels give 150.
int TwipGeometry::ToTwipsX(int pixels) const { return static_cast<int>(std::lround(pixels * perPixelX_)); }

int TwipGeometry::ToTwipsY(int pixels) const { return static_cast<int>(std::lround(pixels * perPixelY_)); }

int TwipGeometry::ToPixelsX(double twips) const { return static_cast<int>(std::lround(twips / perPixelX_)); }

int TwipGeometry::ToPixelsY(double twips) const { return static_cast<int>(std::lround(twips / perPixelY_)); }

TwipRect TwipGeometry::Read(const QWidget& child) const
{
    const QRect g = child.geometry();
    return {ToTwipsX(g.x()), ToTwipsY(g.y()), ToTwipsX(g.width()), ToTwipsY(g.height())};
}

void TwipGeometry::Write(QWidget& child, const TwipRect& rect) const
{
    const int left = ToPixelsX(rect.left);
    const int top = ToPixelsY(rect.top);
    // The right edge is left plus width, converted on its own, so rects sharing an edge in twips
    // share it in pixels; e.g. at 15 per pixel, left 100 and width 100 give pixels 7 and 13, a
    // width of 6.
    const int right = ToPixelsX(static_cast<double>(rect.left) + rect.width);
    const int bottom = ToPixelsY(static_cast<double>(rect.top) + rect.height);
    // Sizes are clamped at zero when rounding puts the far edge before the near one.
    const QRect wanted(left, top, std::max(0, right - left), std::max(0, bottom - top));
    // The geometry is set only when it changes, so an unchanged rect causes no move or resize.
    if (child.geometry() != wanted)
        child.setGeometry(wanted);
}

void TwipGeometry::Resize(QWidget& child, double widthTwips, double heightTwips) const
{
    child.resize(std::max(0, ToPixelsX(widthTwips)), std::max(0, ToPixelsY(heightTwips)));
}

} // namespace quorvel
