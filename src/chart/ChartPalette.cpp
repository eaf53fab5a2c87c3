#include "chart/ChartPalette.h"

#include "common/Colour.h"

#include <limits>

namespace quorvel {

namespace {
// The first 32 entries are chosen for a dark plot: frame and grid greys, a cursor and zoom-box pen,
// and four trace colours (22 down to 19) that stay apart for colour-blind operators too.
constexpr std::array<std::uint32_t, 32> kNamedEntries = {
    Colour::Rgb(0, 0, 0),       Colour::Rgb(128, 0, 0),     Colour::Rgb(0, 128, 0),
    Colour::Rgb(128, 128, 0),   Colour::Rgb(32, 32, 32),    Colour::Rgb(0, 0, 128),
    Colour::Rgb(128, 0, 128),   Colour::Rgb(0, 128, 128),   Colour::Rgb(128, 128, 128),
    Colour::Rgb(192, 192, 192), Colour::Rgb(255, 0, 0),     Colour::Rgb(0, 255, 0),
    Colour::Rgb(255, 255, 0),   Colour::Rgb(0, 0, 255),     Colour::Rgb(255, 0, 255),
    Colour::Rgb(255, 255, 255), Colour::Rgb(64, 64, 64),    Colour::Rgb(96, 96, 96),
    Colour::Rgb(160, 160, 160), Colour::Rgb(110, 220, 90),  Colour::Rgb(235, 110, 200),
    Colour::Rgb(70, 190, 255),  Colour::Rgb(255, 196, 40),  Colour::Rgb(0, 255, 255),
    Colour::Rgb(255, 128, 0),   Colour::Rgb(128, 64, 0),    Colour::Rgb(48, 48, 48),
    Colour::Rgb(224, 224, 224), Colour::Rgb(200, 200, 200), Colour::Rgb(240, 240, 240),
    Colour::Rgb(16, 16, 16),    Colour::Rgb(80, 80, 80),
};
constexpr int kCubeStart = 32;
constexpr std::array<int, 6> kCubeLevels = {0, 51, 102, 153, 204, 255};
} // namespace

ChartPalette::ChartPalette()
{
    for (std::size_t i = 0; i < kNamedEntries.size(); ++i)
        entries_[i] = kNamedEntries[i];
    // A 6x6x6 colour cube, then greys, so any colour lands near an entry.
    int index = kCubeStart;
    for (int r : kCubeLevels)
        for (int g : kCubeLevels)
            for (int b : kCubeLevels)
                entries_[index++] = Colour::Rgb(r, g, b);
    for (int grey = 1; index < kSize; ++index, ++grey) {
        int level = grey * 255 / (kSize - 216 - kCubeStart + 1);
        entries_[index] = Colour::Rgb(level, level, level);
    }
    // Colour puts carry either an index (0..255) or an automation colour. Pure reds are automation
    // colours below 256 and would read as indices, so they carry one step of green, which no eye sees:
    // then every colour the palette hands out (index -> colour) means itself when put back.
    for (int i = 1; i < kSize; ++i)
        if (entries_[i] < static_cast<std::uint32_t>(kSize))
            entries_[i] |= Colour::Rgb(0, 1, 0);
}

std::uint32_t ChartPalette::ColourOf(int index) const
{
    if (index < 0 || index >= kSize)
        return entries_[kBlack];
    return entries_[index];
}

QColor ChartPalette::ToQColor(int index) const { return Colour::ToQColor(ColourOf(index)); }

int ChartPalette::IndexOf(std::uint32_t colour) const
{
    colour &= 0xFFFFFF;
    int best = 0;
    int bestDistance = std::numeric_limits<int>::max();
    for (int i = 0; i < kSize; ++i) {
        int dr = Colour::Red(entries_[i]) - Colour::Red(colour);
        int dg = Colour::Green(entries_[i]) - Colour::Green(colour);
        int db = Colour::Blue(entries_[i]) - Colour::Blue(colour);
        int distance = dr * dr + dg * dg + db * db;
        if (distance < bestDistance) {
            bestDistance = distance;
            best = i;
            if (distance == 0)
                break;
        }
    }
    return best;
}

} // namespace quorvel
