#include "chart/ChartPalette.h"
#include "chart/ColourScience.h"

#include <gtest/gtest.h>
#include <cstdio>
#include <string>

using namespace quorvel;

// The default trace colours, measured: every pair apart under each vision, each apart from the plots it
// is drawn on, and each one's digits readable on its value box. The table is printed so a change of an
// entry shows what it did to every figure, not just the first one that fails.
namespace {

constexpr double kMinPairCie76 = 30.0;
constexpr double kMinBackgroundCie76 = 20.0;
// What the chosen four reach under the stricter measure, kept so a change cannot quietly lose it.
constexpr double kMinPairCiede2000 = 24.0;
constexpr double kMinBackgroundCiede2000 = 20.0;
constexpr double kMinDigitContrast = 4.5;

struct Named {
    const char* name;
    QColor colour;
};

QColor Entry(int index) { return ChartPalette().ToQColor(index); }

QColor Trace(int slot) { return Entry(ChartPalette::TraceDefault(slot)); }

} // namespace

TEST(TraceColourTable, EveryPairStaysApartUnderEachVision)
{
    std::printf("%-8s %-5s %9s %9s\n", "vision", "pair", "CIE76", "CIEDE2000");
    for (Vision vision : ColourScience::kVisions)
        for (int i = 0; i < 4; ++i)
            for (int j = i + 1; j < 4; ++j) {
                const double e76 = ColourScience::Distance(Trace(i), Trace(j), vision, DeltaE::Cie76);
                const double e00 = ColourScience::Distance(Trace(i), Trace(j), vision, DeltaE::Ciede2000);
                std::printf("%-8s %d-%d   %9.1f %9.1f\n", ColourScience::Name(vision), i, j, e76, e00);
                SCOPED_TRACE(std::string(ColourScience::Name(vision)) + " slots " + std::to_string(i) + "," +
                             std::to_string(j));
                EXPECT_GE(e76, kMinPairCie76);
                EXPECT_GE(e00, kMinPairCiede2000);
            }
}

TEST(TraceColourTable, EveryTraceStandsOffTheBlackAndTheGreyPlot)
{
    const Named plots[] = {{"black", Entry(ChartPalette::kBlack)}, {"silver", Entry(ChartPalette::kSilver)}};
    ASSERT_EQ(plots[0].colour, QColor(0, 0, 0));
    ASSERT_EQ(plots[1].colour, QColor(192, 192, 192));
    std::printf("%-8s %-7s %-5s %9s %9s\n", "vision", "plot", "slot", "CIE76", "CIEDE2000");
    for (Vision vision : ColourScience::kVisions)
        for (const Named& plot : plots)
            for (int slot = 0; slot < 4; ++slot) {
                const double e76 = ColourScience::Distance(Trace(slot), plot.colour, vision, DeltaE::Cie76);
                const double e00 = ColourScience::Distance(Trace(slot), plot.colour, vision, DeltaE::Ciede2000);
                std::printf("%-8s %-7s %-5d %9.1f %9.1f\n", ColourScience::Name(vision), plot.name, slot, e76, e00);
                SCOPED_TRACE(std::string(ColourScience::Name(vision)) + " on " + plot.name + " slot " +
                             std::to_string(slot));
                EXPECT_GE(e76, kMinBackgroundCie76);
                EXPECT_GE(e00, kMinBackgroundCiede2000);
            }
}

TEST(TraceColourTable, DigitsReadOnADarkValueBox)
{
    std::printf("%-5s %-8s %-8s %8s\n", "slot", "colour", "face", "contrast");
    for (int slot = 0; slot < 4; ++slot) {
        const QColor face = ColourScience::ReadableFace(Trace(slot));
        const double contrast = ColourScience::Contrast(Trace(slot), face);
        std::printf("%-5d %-8s %-8s %8.2f\n", slot, qPrintable(Trace(slot).name()), qPrintable(face.name()), contrast);
        SCOPED_TRACE(slot);
        // All four on the same dark face, so the boxes read as one column.
        EXPECT_EQ(face, QColor(0, 0, 0));
        EXPECT_GE(contrast, kMinDigitContrast);
    }
}
