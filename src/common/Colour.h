/*
 * Packs automation colours, which are 0x00BBGGRR integers, and unpacks them into their channels.
 * It converts them to and from QColor through the per-channel accessors, and alpha plays no part
 * in either direction.
 */
#pragma once

#include <QColor>
#include <cstdint>

namespace quorvel {

// Automation colours are 0x00BBGGRR integers: red in the low byte.
class Colour {
public:
    static constexpr std::uint32_t Rgb(int red, int green, int blue)
    {
        // Each channel is masked to its low byte, so an out-of-range value wraps instead of
        // spilling into the next channel: Rgb(300, 0, 0) keeps 300 & 0xFF = 0x2C as red.
        return static_cast<std::uint32_t>((red & 0xFF) | ((green & 0xFF) << 8) | ((blue & 0xFF) << 16));
    }
    static constexpr int Red(std::uint32_t colour) { return static_cast<int>(colour & 0xFF); }
    static constexpr int Green(std::uint32_t colour) { return static_cast<int>((colour >> 8) & 0xFF); }
    static constexpr int Blue(std::uint32_t colour) { return static_cast<int>((colour >> 16) & 0xFF); }

    static QColor ToQColor(std::uint32_t colour) { return QColor(Red(colour), Green(colour), Blue(colour)); }
    static std::uint32_t FromQColor(const QColor& colour)
    {
        return Rgb(colour.red(), colour.green(), colour.blue());
    }
};

inline constexpr std::uint32_t kWhite = Colour::Rgb(255, 255, 255);
inline constexpr std::uint32_t kRed = Colour::Rgb(255, 0, 0);
inline constexpr std::uint32_t kStatusGrey = Colour::Rgb(100, 100, 100);

} // namespace quorvel
