/*
 * Colour arithmetic used to judge chart colours: sRGB decoding and encoding, simulation of
 * colour-vision deficiencies by fixed matrices on linear RGB, conversion to CIELAB against the D65
 * white, and the CIE76 and CIEDE2000 differences. Distance chains these steps: it simulates both
 * colours for one vision, converts them to Lab and compares them. WorstDistance keeps the smallest
 * result over normal vision and kVisions. Luminance and Contrast give the WCAG relative luminance
 * and contrast ratio, which ReadableFace and Legible use to choose black or white or to push a
 * colour toward one of them. No state is shared between calls; the image simulation caches only
 * within one call.
 */
#include "chart/ColourScience.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <unordered_map>

namespace quorvel {

namespace {

using Matrix = std::array<std::array<double, 3>, 3>;

// Machado et al. (2009), severity 1.0, for linear RGB.
constexpr Matrix kProtan = {{{0.152286, 1.052583, -0.204868},
                             {0.114503, 0.786281, 0.099216},
                             {-0.003882, -0.048116, 1.051998}}};
// Like kProtan, each row sums to 1, so greys (equal linear channels) map to themselves and only
// chromatic colours shift.
constexpr Matrix kDeutan = {{{0.367322, 0.860646, -0.227968},
                             {0.280085, 0.672501, 0.047413},
                             {-0.011820, 0.042940, 0.968881}}};
constexpr Matrix kTritan = {{{1.255528, -0.076749, -0.178779},
                             {-0.078411, 0.930809, 0.147602},
                             {0.004733, 0.691367, 0.303900}}};

// sRGB primaries to XYZ, and the D65 white.
constexpr Matrix kToXyz = {{{0.4124564, 0.3575761, 0.1804375},
                            {0.2126729, 0.7151522, 0.0721750},
                            {0.0193339, 0.1191920, 0.9503041}}};
// The XYZ values are divided by this white, so sRGB white lands at L = 100 with a and b near 0.
constexpr std::array<double, 3> kWhite = {0.95047, 1.0, 1.08883};

// Each channel is taken as a 0..1 fraction and then linearised.
std::array<double, 3> LinearOf(const QColor& colour)
{
    return {ColourScience::Linear(colour.redF()), ColourScience::Linear(colour.greenF()),
            ColourScience::Linear(colour.blueF())};
}

std::array<double, 3> Times(const Matrix& m, const std::array<double, 3>& v)
{
    std::array<double, 3> out{};
    for (std::size_t row = 0; row < 3; ++row)
        out[row] = m[row][0] * v[0] + m[row][1] * v[1] + m[row][2] * v[2];
    return out;
}

// Cube root above epsilon and a straight line below it; both pieces give 6/29 at epsilon, so the
// curve is continuous there.
double LabF(double t)
{
    constexpr double kEpsilon = 216.0 / 24389.0;
    constexpr double kKappa = 24389.0 / 27.0;
    return t > kEpsilon ? std::cbrt(t) : (kKappa * t + 16.0) / 116.0;
}

double Degrees(double radians) { return radians * 180.0 / std::numbers::pi; }
double Radians(double degrees) { return degrees * std::numbers::pi / 180.0; }

} // namespace

double ColourScience::Linear(double encoded)
{
    // Example: an encoded 0.5 gives ((0.5 + 0.055) / 1.055)^2.4 ≈ 0.214.
    return encoded <= 0.04045 ? encoded / 12.92 : std::pow((encoded + 0.055) / 1.055, 2.4);
}

double ColourScience::Encoded(double linear)
{
    // The deficiency matrices have negative coefficients, so their results can fall below 0 or
    // rise above 1; the clamp keeps the pow and the byte in range.
    linear = std::clamp(linear, 0.0, 1.0);
    return linear <= 0.0031308 ? linear * 12.92 : 1.055 * std::pow(linear, 1.0 / 2.4) - 0.055;
}

QColor ColourScience::Simulate(const QColor& colour, Vision vision)
{
    // Normal vision only converts the colour to RGB, so no rounding error is added.
    if (vision == Vision::Normal)
        return colour.toRgb();
    const Matrix& m = vision == Vision::Protan ? kProtan : vision == Vision::Deutan ? kDeutan : kTritan;
    const std::array<double, 3> seen = Times(m, LinearOf(colour));
    auto byte = [](double linear) { return static_cast<int>(std::lround(Encoded(linear) * 255.0)); };
    return QColor(byte(seen[0]), byte(seen[1]), byte(seen[2]));
}

QImage ColourScience::Simulate(const QImage& image, Vision vision)
{
    // ARGB32 lets each scanline be read as QRgb. Alpha is part of the cache key and is copied
    // unchanged, so only RGB is simulated.
    QImage out = image.convertToFormat(QImage::Format_ARGB32);
    // Screenshots hold few distinct colours: each is simulated once.
    std::unordered_map<QRgb, QRgb> seen;
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            const QRgb pixel = line[x];
            auto found = seen.find(pixel);
            if (found == seen.end()) {
                const QColor simulated = Simulate(QColor(qRed(pixel), qGreen(pixel), qBlue(pixel)), vision);
                found = seen.emplace(pixel, qRgba(simulated.red(), simulated.green(), simulated.blue(), qAlpha(pixel)))
                            .first;
            }
            line[x] = found->second;
        }
    }
    return out;
}

ColourScience::Lab ColourScience::ToLab(const QColor& colour)
{
    const std::array<double, 3> xyz = Times(kToXyz, LinearOf(colour));
    const double fx = LabF(xyz[0] / kWhite[0]);
    const double fy = LabF(xyz[1] / kWhite[1]);
    const double fz = LabF(xyz[2] / kWhite[2]);
    return {116.0 * fy - 16.0, 500.0 * (fx - fy), 200.0 * (fy - fz)};
}

double ColourScience::DeltaE76(const Lab& first, const Lab& second)
{
    return std::hypot(first.l - second.l, first.a - second.a, first.b - second.b);
}

double ColourScience::DeltaE2000(const Lab& first, const Lab& second)
{
    // Sharma, Wu and Dalal (2005) formulation, unit weights.
    const double c1 = std::hypot(first.a, first.b);
    const double c2 = std::hypot(second.a, second.b);
    const double cMean7 = std::pow((c1 + c2) / 2.0, 7.0);
    const double g = 0.5 * (1.0 - std::sqrt(cMean7 / (cMean7 + std::pow(25.0, 7.0))));
    const double a1 = (1.0 + g) * first.a;
    const double a2 = (1.0 + g) * second.a;
    const double cp1 = std::hypot(a1, first.b);
    const double cp2 = std::hypot(a2, second.b);
    auto hue = [](double b, double a) {
        // An achromatic colour has no hue; 0 is used.
        if (a == 0.0 && b == 0.0)
            return 0.0;
        const double h = Degrees(std::atan2(b, a));
        return h < 0.0 ? h + 360.0 : h;
    };
    const double hp1 = hue(first.b, a1);
    const double hp2 = hue(second.b, a2);

    const double dL = second.l - first.l;
    const double dC = cp2 - cp1;
    double dh = 0.0;
    // When either chroma is zero the hue difference stays 0.
    if (cp1 * cp2 != 0.0) {
        dh = hp2 - hp1;
        // Wraps the difference into -180..180. Example: hues 350 and 10 give -340, which becomes
        // +20.
        if (dh > 180.0)
            dh -= 360.0;
        else if (dh < -180.0)
            dh += 360.0;
    }
    const double dH = 2.0 * std::sqrt(cp1 * cp2) * std::sin(Radians(dh / 2.0));

    const double lMean = (first.l + second.l) / 2.0;
    const double cpMean = (cp1 + cp2) / 2.0;
    double hMean = hp1 + hp2;
    // Mean hue across the 0/360 seam. Example: 350 and 10 sum to 360 and differ by 340, so the
    // mean is (360 - 360) / 2 = 0. When either chroma is zero, the plain sum is kept.
    if (cp1 * cp2 != 0.0) {
        if (std::abs(hp1 - hp2) <= 180.0)
            hMean /= 2.0;
        else
            hMean = hMean < 360.0 ? (hMean + 360.0) / 2.0 : (hMean - 360.0) / 2.0;
    }
    const double t = 1.0 - 0.17 * std::cos(Radians(hMean - 30.0)) + 0.24 * std::cos(Radians(2.0 * hMean)) +
                     0.32 * std::cos(Radians(3.0 * hMean + 6.0)) - 0.20 * std::cos(Radians(4.0 * hMean - 63.0));
    // A rotation term that peaks at 30 degrees for a mean hue of 275 and fades away from it.
    const double dTheta = 30.0 * std::exp(-std::pow((hMean - 275.0) / 25.0, 2.0));
    const double cpMean7 = std::pow(cpMean, 7.0);
    const double rc = 2.0 * std::sqrt(cpMean7 / (cpMean7 + std::pow(25.0, 7.0)));
    const double l50 = (lMean - 50.0) * (lMean - 50.0);
    const double sl = 1.0 + 0.015 * l50 / std::sqrt(20.0 + l50);
    const double sc = 1.0 + 0.045 * cpMean;
    const double sh = 1.0 + 0.015 * cpMean * t;
    // `rt` couples the chroma and hue differences in the final sum.
    const double rt = -std::sin(Radians(2.0 * dTheta)) * rc;
    const double l = dL / sl;
    const double c = dC / sc;
    const double h = dH / sh;
    return std::sqrt(l * l + c * c + h * h + rt * c * h);
}

double ColourScience::Distance(const QColor& first, const QColor& second, Vision vision, DeltaE measure)
{
    const Lab one = ToLab(Simulate(first, vision));
    const Lab two = ToLab(Simulate(second, vision));
    return measure == DeltaE::Cie76 ? DeltaE76(one, two) : DeltaE2000(one, two);
}

double ColourScience::WorstDistance(const QColor& first, const QColor& second, DeltaE measure)
{
    double worst = Distance(first, second, Vision::Normal, measure);
    // The minimum is kept because the smallest difference is where the two colours are hardest to
    // tell apart.
    for (Vision vision : kVisions)
        worst = std::min(worst, Distance(first, second, vision, measure));
    return worst;
}

double ColourScience::Luminance(const QColor& colour)
{
    const std::array<double, 3> linear = LinearOf(colour);
    return 0.2126 * linear[0] + 0.7152 * linear[1] + 0.0722 * linear[2];
}

double ColourScience::Contrast(const QColor& first, const QColor& second)
{
    const double l1 = Luminance(first);
    const double l2 = Luminance(second);
    // The 0.05 added to both terms bounds the ratio to 1..21; black against white gives 1.05 /
    // 0.05 = 21.
    return (std::max(l1, l2) + 0.05) / (std::min(l1, l2) + 0.05);
}

QColor ColourScience::ReadableFace(const QColor& colour)
{
    const QColor black(0, 0, 0);
    const QColor white(255, 255, 255);
    // On a tie, black is chosen.
    return Contrast(colour, black) >= Contrast(colour, white) ? black : white;
}

QColor ColourScience::Legible(const QColor& colour, const QColor& back, double contrast)
{
    if (Contrast(colour, back) >= contrast)
        return colour;
    // The colour is mixed toward black or white, whichever is more readable on `back`.
    const QColor target = ReadableFace(back);
    auto mix = [&](double t) {
        auto channel = [t](int from, int to) { return static_cast<int>(std::lround(from + (to - from) * t)); };
        return QColor(channel(colour.red(), target.red()), channel(colour.green(), target.green()),
                      channel(colour.blue(), target.blue()));
    };
    // Contrast grows steadily with the mix, so halving finds the least mix that reaches it.
    double low = 0.0;
    double high = 1.0;
    // Twelve halvings narrow the mix to 1/4096. If even the full target misses the contrast,
    // `high` stays 1 and the target itself is returned.
    for (int step = 0; step < 12; ++step) {
        const double middle = (low + high) / 2.0;
        (Contrast(mix(middle), back) >= contrast ? high : low) = middle;
    }
    return mix(high);
}

const char* ColourScience::Name(Vision vision)
{
    switch (vision) {
    case Vision::Normal:
        return "normal";
    case Vision::Protan:
        return "protan";
    case Vision::Deutan:
        return "deutan";
    case Vision::Tritan:
        return "tritan";
    }
    return "";
}

bool ColourScience::FromName(const QString& name, Vision& vision)
{
    // The match is exact and case-sensitive against the names of kVisions entries; on no match,
    // `vision` is left unchanged.
    for (Vision candidate : kVisions)
        if (name == QLatin1String(Name(candidate))) {
            vision = candidate;
            return true;
        }
    return false;
}

} // namespace quorvel
