#include "chart/ChartPalette.h"

#include "common/Colour.h"

#include <limits>

namespace quorvel {

namespace {
// The first 32 entries hold frame and grid greys, a cursor and zoom-box pen, and the four trace colours
// tags draw in until the host colours them (22 down to 19: amber, sky blue, mauve, olive). Those four
// were searched for, not picked by eye: every pair stays at least 30 apart (CIE76) under normal vision
// and simulated protanopia, deuteranopia and tritanopia; each stays 20 from a black plot and from a
// silver (ISA-101 grey) one; each is light enough for its digits to read on a black value box (WCAG
// 4.5:1). Muted hues within those bounds, so colour is left for what is wrong.
constexpr std::array<std::uint32_t, 32> kNamedEntries = {
    Colour::Rgb(0, 0, 0),       Colour::Rgb(128, 0, 0),     Colour::Rgb(0, 128, 0),
    Colour::Rgb(128, 128, 0),   Colour::Rgb(32, 32, 32),    Colour::Rgb(0, 0, 128),
    Colour::Rgb(128, 0, 128),   Colour::Rgb(0, 128, 128),   Colour::Rgb(128, 128, 128),
    Colour::Rgb(192, 192, 192), Colour::Rgb(255, 0, 0),     Colour::Rgb(0, 255, 0),
    Colour::Rgb(255, 255, 0),   Colour::Rgb(0, 0, 255),     Colour::Rgb(255, 0, 255),
    Colour::Rgb(255, 255, 255), Colour::Rgb(64, 64, 64),    Colour::Rgb(96, 96, 96),
    Colour::Rgb(160, 160, 160), Colour::Rgb(96, 130, 39),   Colour::Rgb(174, 93, 132),
    Colour::Rgb(46, 187, 255),  Colour::Rgb(255, 204, 0),  Colour::Rgb(0, 255, 255),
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
