#pragma once

#include <QColor>
#include <array>
#include <cstdint>

namespace quorvel {

// The chart's 16-bit colour palette. Colours cross the chart's interface as indices into it;
// a colour that is not in the palette maps to its nearest entry.
class ChartPalette {
public:
    static constexpr int kSize = 256;
    // Fixed entries the control's defaults rely on.
    static constexpr int kBlack = 0;
    static constexpr int kDarkGrey = 4;   // 0x202020, default grid
    static constexpr int kGrey = 8;       // 0x808080, default frame
    static constexpr int kSilver = 9;     // 0xC0C0C0, a muted (ISA-101) plot the trace colours also suit
    static constexpr int kCursor = 12;
    static constexpr int kZoomBox = 15;
    static constexpr int kFirstTraceDefault = 22; // slot i draws in 22 - i

    // The entry tag slot `slot` (from 0) draws in until the control colours it.
    static constexpr int TraceDefault(int slot) { return kFirstTraceDefault - slot; }

    ChartPalette();

    // Automation colour (0x00BBGGRR) of an index; indices outside the palette give black.
    std::uint32_t ColourOf(int index) const;
    // Exact entry when there is one (lowest index first), otherwise the nearest by RGB distance.
    int IndexOf(std::uint32_t colour) const;
    // The entry as the painter takes it.
    QColor ToQColor(int index) const;

private:
    std::array<std::uint32_t, kSize> entries_{};
};

} // namespace quorvel
