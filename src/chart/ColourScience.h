#pragma once

#include <QColor>
#include <QImage>
#include <array>

namespace quorvel {

// How an operator sees a colour: normal vision or one of the three common dichromacies.
enum class Vision { Normal, Protan, Deutan, Tritan };

// Two measures of colour difference in CIELAB (D65 white): CIE76, the plain distance, and CIEDE2000,
// which weighs hue and chroma closer to the eye and reads lower for saturated colours.
enum class DeltaE { Cie76, Ciede2000 };

// The colour arithmetic behind the palette's choices: what a colour looks like to a colour-blind eye,
// how far apart two colours look, and how well text reads on a face. Pure functions on 8-bit sRGB.
//
// Dichromacy is simulated with Machado, Oliveira and Fernandes (2009) at full severity, applied to
// linear sRGB. Contrast is the WCAG 2 ratio.
class ColourScience {
public:
    struct Lab {
        double l = 0.0;
        double a = 0.0;
        double b = 0.0;
    };

    static constexpr std::array<Vision, 4> kVisions = {Vision::Normal, Vision::Protan, Vision::Deutan,
                                                       Vision::Tritan};

    // 0..1 sRGB component to linear light and back.
    static double Linear(double encoded);
    static double Encoded(double linear);

    // The colour as an eye with `vision` sees it, back in 8-bit sRGB.
    static QColor Simulate(const QColor& colour, Vision vision);
    // A whole picture as that eye sees it (alpha kept), for looking at screenshots.
    static QImage Simulate(const QImage& image, Vision vision);
    static Lab ToLab(const QColor& colour);
    static double DeltaE76(const Lab& first, const Lab& second);
    static double DeltaE2000(const Lab& first, const Lab& second);
    // The difference between two colours as an eye with `vision` sees both.
    static double Distance(const QColor& first, const QColor& second, Vision vision, DeltaE measure);
    // The smallest Distance over the four visions.
    static double WorstDistance(const QColor& first, const QColor& second, DeltaE measure);

    // WCAG relative luminance (0 black .. 1 white) and the contrast ratio of two colours (1 .. 21).
    static double Luminance(const QColor& colour);
    static double Contrast(const QColor& first, const QColor& second);
    // Black or white, whichever text of `colour` reads better on. Every colour reaches at least 4.58:1 on
    // one of them (the two ratios meet at a luminance of 0.179), so any trace colour has a readable face.
    static QColor ReadableFace(const QColor& colour);
    // `colour` itself when it reaches `contrast` on `back`; otherwise the least mix of it toward black or
    // white (whichever lies away from the back) that does, so text keeps its hue and still reads.
    static QColor Legible(const QColor& colour, const QColor& back, double contrast);

    static const char* Name(Vision vision);
    // "normal", "protan", "deutan" or "tritan" to the vision; false for any other text.
    static bool FromName(const QString& name, Vision& vision);
};

} // namespace quorvel
