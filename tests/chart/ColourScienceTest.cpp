#include "chart/ColourScience.h"

#include <gtest/gtest.h>

using namespace quorvel;

namespace {

using Lab = ColourScience::Lab;

// Published CIEDE2000 pairs (Sharma, Wu and Dalal 2005, cases 1, 7, 17-20, 25, 34): the hue rotation
// term, a neutral against a chromatic colour, large differences, and the hue wrap-around near 0/360.
struct Pair {
    Lab first;
    Lab second;
    double expected;
};
constexpr Pair kSharma[] = {
    {{50.0, 2.6772, -79.7751}, {50.0, 0.0, -82.7485}, 2.0425},
    {{50.0, 0.0, 0.0}, {50.0, -1.0, 2.0}, 2.3669},
    {{50.0, 2.5, 0.0}, {73.0, 25.0, -18.0}, 27.1492},
    {{50.0, 2.5, 0.0}, {61.0, -5.0, 29.0}, 22.8977},
    {{50.0, 2.5, 0.0}, {56.0, -27.0, -3.0}, 31.9030},
    {{50.0, 2.5, 0.0}, {58.0, 24.0, 15.0}, 19.4535},
    {{60.2574, -34.0099, 36.2677}, {60.4626, -34.1751, 39.4387}, 1.2644},
    {{2.0776, 0.0795, -1.1350}, {0.9033, -0.0636, -0.5514}, 0.9082},
};

} // namespace

TEST(ColourScience, CiedeTwoThousandMatchesThePublishedPairsBothWays)
{
    for (const Pair& p : kSharma) {
        EXPECT_NEAR(ColourScience::DeltaE2000(p.first, p.second), p.expected, 1e-4);
        EXPECT_NEAR(ColourScience::DeltaE2000(p.second, p.first), p.expected, 1e-4);
    }
    EXPECT_NEAR(ColourScience::DeltaE76({50, 0, 0}, {53, 4, 0}), 5.0, 1e-12);
}

TEST(ColourScience, LabOfTheSrgbCornersAndAGrey)
{
    struct Case {
        QColor colour;
        Lab lab;
    };
    // Reference values for sRGB with a D65 white.
    const Case cases[] = {{QColor(255, 255, 255), {100.0, 0.0, 0.0}},
                          {QColor(0, 0, 0), {0.0, 0.0, 0.0}},
                          {QColor(255, 0, 0), {53.24, 80.09, 67.20}},
                          {QColor(0, 0, 255), {32.30, 79.19, -107.86}},
                          {QColor(128, 128, 128), {53.59, 0.0, 0.0}}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.colour.name().toStdString());
        const Lab lab = ColourScience::ToLab(k.colour);
        EXPECT_NEAR(lab.l, k.lab.l, 0.05);
        EXPECT_NEAR(lab.a, k.lab.a, 0.05);
        EXPECT_NEAR(lab.b, k.lab.b, 0.05);
    }
}

TEST(ColourScience, DichromatsSeeGreysUnchangedAndLoseTheirOwnAxis)
{
    // Every simulation keeps a neutral neutral (the matrices' rows sum to one).
    for (Vision vision : ColourScience::kVisions)
        for (int level : {0, 64, 192, 255}) {
            const QColor seen = ColourScience::Simulate(QColor(level, level, level), vision);
            EXPECT_NEAR(seen.red(), level, 1) << ColourScience::Name(vision);
            EXPECT_NEAR(seen.green(), level, 1) << ColourScience::Name(vision);
            EXPECT_NEAR(seen.blue(), level, 1) << ColourScience::Name(vision);
        }
    // The classic confusions: red and green for protan and deutan, blue-green and grey-blue for tritan.
    struct Case {
        QColor first;
        QColor second;
        Vision vision;
    };
    const Case confused[] = {{QColor(200, 60, 40), QColor(110, 110, 30), Vision::Protan},
                             {QColor(200, 90, 40), QColor(140, 130, 40), Vision::Deutan},
                             {QColor(0, 160, 200), QColor(40, 170, 90), Vision::Tritan}};
    for (const Case& k : confused) {
        SCOPED_TRACE(ColourScience::Name(k.vision));
        const double normal = ColourScience::Distance(k.first, k.second, Vision::Normal, DeltaE::Ciede2000);
        const double seen = ColourScience::Distance(k.first, k.second, k.vision, DeltaE::Ciede2000);
        EXPECT_GT(normal, 15.0);
        EXPECT_LT(seen, normal / 2.0);
    }
}

TEST(ColourScience, ContrastAndTheReadableFace)
{
    EXPECT_NEAR(ColourScience::Contrast(QColor(0, 0, 0), QColor(255, 255, 255)), 21.0, 1e-9);
    EXPECT_NEAR(ColourScience::Contrast(QColor(255, 255, 255), QColor(0, 0, 0)), 21.0, 1e-9);
    // WCAG's own example: #767676 on white is the lightest grey passing 4.5:1.
    EXPECT_NEAR(ColourScience::Contrast(QColor(0x76, 0x76, 0x76), QColor(255, 255, 255)), 4.54, 0.01);
    EXPECT_EQ(ColourScience::ReadableFace(QColor(255, 204, 0)), QColor(0, 0, 0));
    EXPECT_EQ(ColourScience::ReadableFace(QColor(0, 0, 128)), QColor(255, 255, 255));
    // Whatever colour a host gives a trace, its digits read at 4.5:1 or better on the face chosen.
    for (int r = 0; r < 256; r += 15)
        for (int g = 0; g < 256; g += 15)
            for (int b = 0; b < 256; b += 15) {
                const QColor colour(r, g, b);
                ASSERT_GE(ColourScience::Contrast(colour, ColourScience::ReadableFace(colour)), 4.5)
                    << colour.name().toStdString();
            }
}

TEST(ColourScience, LegibleKeepsAReadableColourAndShadesTheRestInTheirHue)
{
    const QColor black(0, 0, 0);
    const QColor silver(192, 192, 192);
    const QColor amber(255, 204, 0);
    EXPECT_EQ(ColourScience::Legible(amber, black, 4.5), amber);
    struct Case {
        QColor colour;
        QColor back;
    };
    const Case cases[] = {{amber, silver}, {QColor(46, 187, 255), silver}, {QColor(128, 128, 128), silver},
                          {QColor(0, 0, 160), black}, {QColor(255, 255, 255), QColor(230, 230, 230)}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.colour.name().toStdString() + " on " + k.back.name().toStdString());
        const QColor shaded = ColourScience::Legible(k.colour, k.back, 4.5);
        EXPECT_GE(ColourScience::Contrast(shaded, k.back), 4.5);
        // No further than it must go: a little less of the mix would not read.
        EXPECT_LT(ColourScience::Contrast(shaded, k.back), 4.7);
        if (k.colour.hsvSaturation() > 0) {
            EXPECT_NEAR(shaded.hsvHue(), k.colour.hsvHue(), 8);
        }
    }
}
