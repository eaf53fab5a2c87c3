#include "sources/ProcessSignalModel.h"

#include "sources/StableHash.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>

namespace quorvel {

namespace {

// How a loop behaves; spans and noise are fractions of the engineering range.
struct LoopDynamics {
    double euLo;
    double euHi;
    double spLoFraction;   // set points are drawn from this part of the range
    double spHiFraction;
    int spLevels;          // a few distinct set points, so some steps repeat the last one
    double stepPeriodSec;  // how often the operator may move the set point
    double lagSec;         // first-order time constant of the measurement
    double fastNoise;      // measurement noise
    double disturbance;    // slow load changes the controller works against
};

struct KnownLoop {
    const char16_t* name;
    LoopDynamics dynamics;
};

const KnownLoop kKnownLoops[] = {
    {u"FIC101", {0.0, 200.0, 0.40, 0.75, 5, 300.0, 25.0, 0.006, 0.03}},
    {u"LIC205", {0.0, 100.0, 0.40, 0.65, 4, 660.0, 120.0, 0.002, 0.02}},
    {u"TIC310", {0.0, 400.0, 0.60, 0.75, 4, 1020.0, 180.0, 0.001, 0.01}},
    {u"PIC120", {0.0, 25.0, 0.32, 0.56, 5, 480.0, 15.0, 0.005, 0.03}},
};

// Steps further back than this have decayed below any visible difference (the period is at least
// three time constants, so the remainder is below e^-21 of the step).
constexpr int kLagStepsBack = 6;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
// Controller output when the measurement sits at the bottom and the top of its range.
constexpr double kOutputAtLo = 15.0;
constexpr double kOutputSpan = 70.0;
// Proportional kick of the output on a set-point error, percent of output per percent of range.
constexpr double kControllerGain = 1.5;

// Noise that is continuous in x: random levels at whole x, blended smoothly in between; in [-1, 1].
double SmoothNoise(std::uint64_t seed, double x)
{
    const double whole = std::floor(x);
    const double f = x - whole;
    const auto i = static_cast<std::int64_t>(whole);
    const double a = 2.0 * StableHash::Draw(seed, i) - 1.0;
    const double b = 2.0 * StableHash::Draw(seed, i + 1) - 1.0;
    return a + (b - a) * f * f * (3.0 - 2.0 * f);
}

LoopDynamics DynamicsOf(const QString& tagName, std::uint64_t seed)
{
    const QString trimmed = tagName.trimmed();
    for (const KnownLoop& loop : kKnownLoops) {
        if (trimmed.compare(QStringView(loop.name), Qt::CaseInsensitive) == 0)
            return loop.dynamics;
    }
    const double lag = 20.0 + 100.0 * StableHash::Draw(seed, 1);
    return {0.0,
            100.0,
            0.25 + 0.15 * StableHash::Draw(seed, 2),
            0.60 + 0.15 * StableHash::Draw(seed, 3),
            3 + static_cast<int>(4.0 * StableHash::Draw(seed, 4)),
            std::max(240.0 + 600.0 * StableHash::Draw(seed, 5), 3.0 * lag),
            lag,
            0.002 + 0.006 * StableHash::Draw(seed, 6),
            0.01 + 0.03 * StableHash::Draw(seed, 7)};
}

class Loop {
public:
    Loop(const QString& tagName, Date at)
        : seed_(StableHash::OfName(tagName)), d_(DynamicsOf(tagName, seed_)), t_(at.Value() * Date::kSecondsPerDay)
    {
        // Each loop steps at its own moments, not all on the same tick.
        const double phase = d_.stepPeriodSec * StableHash::Draw(seed_, 11);
        const double steps = std::floor((t_ - phase) / d_.stepPeriodSec);
        step_ = static_cast<std::int64_t>(steps);
        sinceStep_ = t_ - (phase + steps * d_.stepPeriodSec);
    }

    double Span() const { return d_.euHi - d_.euLo; }

    double SetPoint(std::int64_t step) const
    {
        const int level = static_cast<int>(StableHash::Draw(seed_ ^ 0x5350ull, step) * d_.spLevels);
        const double fraction =
            d_.spLoFraction + (d_.spHiFraction - d_.spLoFraction) * level / std::max(d_.spLevels - 1, 1);
        return d_.euLo + fraction * Span();
    }

    double SetPoint() const { return SetPoint(step_); }

    // The lagged response to the set-point steps, from a settled start a few steps back.
    double Response() const
    {
        const double decayPerStep = std::exp(-d_.stepPeriodSec / d_.lagSec);
        double value = SetPoint(step_ - kLagStepsBack - 1);
        for (std::int64_t s = step_ - kLagStepsBack; s < step_; ++s) {
            const double sp = SetPoint(s);
            value = sp + (value - sp) * decayPerStep;
        }
        const double sp = SetPoint();
        return sp + (value - sp) * std::exp(-sinceStep_ / d_.lagSec);
    }

    // Slow load changes, a fraction of the range in [-disturbance, disturbance] or so.
    double Disturbance() const
    {
        const double phaseA = kTwoPi * StableHash::Draw(seed_, 21);
        const double phaseB = kTwoPi * StableHash::Draw(seed_, 22);
        return d_.disturbance
               * (0.5 * std::sin(kTwoPi * t_ / 1380.0 + phaseA) + 0.3 * std::sin(kTwoPi * t_ / 4260.0 + phaseB)
                  + 0.2 * SmoothNoise(seed_ ^ 0xD157ull, t_ / 300.0));
    }

    double Noise() const
    {
        return d_.fastNoise
               * (0.7 * SmoothNoise(seed_ ^ 0xFA57ull, t_ / 1.7) + 0.3 * SmoothNoise(seed_ ^ 0x510Bull, t_ / 9.0));
    }

    double Measurement() const
    {
        // The controller removes most of the disturbance; what is left shows as a slow wander.
        return std::clamp(Response() + (0.15 * Disturbance() + Noise()) * Span(), d_.euLo, d_.euHi);
    }

    double Output() const
    {
        const double response = Response();
        const double settled = kOutputAtLo + kOutputSpan * (response - d_.euLo) / Span();
        const double kick = kControllerGain * 100.0 * (SetPoint() - response) / Span();
        const double compensation = -100.0 * Disturbance();
        return std::clamp(settled + kick + compensation + 30.0 * Noise(), 0.0, 100.0);
    }

private:
    std::uint64_t seed_;
    LoopDynamics d_;
    double t_;
    std::int64_t step_ = 0;
    double sinceStep_ = 0.0;
};

enum class Signal { Measurement, SetPoint, Output };

Signal SignalOf(const QString& parameter)
{
    const QString p = parameter.trimmed();
    if (p.compare(u"SP", Qt::CaseInsensitive) == 0)
        return Signal::SetPoint;
    if (p.compare(u"OP", Qt::CaseInsensitive) == 0 || p.compare(u"OUT", Qt::CaseInsensitive) == 0
        || p.compare(u"MV", Qt::CaseInsensitive) == 0)
        return Signal::Output;
    return Signal::Measurement;
}

} // namespace

float ProcessSignalModel::Value(const QString& tagName, const QString& parameter, Date at) const
{
    const Loop loop(tagName, at);
    switch (SignalOf(parameter)) {
    case Signal::SetPoint:
        return static_cast<float>(loop.SetPoint());
    case Signal::Output:
        return static_cast<float>(loop.Output());
    case Signal::Measurement:
        break;
    }
    return static_cast<float>(loop.Measurement());
}

} // namespace quorvel
