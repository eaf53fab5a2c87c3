#pragma once

#include <QPaintDevice>

namespace quorvel {

// Positions and sizes inside the control are in twips (1/1440 inch); the chart's plot bounds come in
// pixels. The factors follow the screen's logical resolution (15 twips a pixel at 96 dpi).
class Twips {
public:
    static constexpr double kPerInch = 1440.0;
    static double PerPixelX(const QPaintDevice& device) { return kPerInch / device.logicalDpiX(); }
    static double PerPixelY(const QPaintDevice& device) { return kPerInch / device.logicalDpiY(); }
};

} // namespace quorvel
