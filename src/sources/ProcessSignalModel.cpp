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
constexpr double kPercent = 100.0;

// The load: two slow waves and a wandering part, with periods in seconds and weights adding up to one.
constexpr double kLoadPeriodA = 1380.0;
constexpr double kLoadPeriodB = 4260.0;
constexpr double kLoadNoisePeriod = 300.0;
constexpr double kLoadWeightA = 0.5;
constexpr double kLoadWeightB = 0.3;
constexpr double kLoadWeightNoise = 0.2;
// Measurement noise: a fast and a slower flicker, weights adding up to one.
constexpr double kNoisePeriodFast = 1.7;
constexpr double kNoisePeriodSlow = 9.0;
constexpr double kNoiseWeightFast = 0.7;
constexpr double kNoiseWeightSlow = 0.3;
// The part of the load the controller leaves in the measurement, and how strongly the output leans
// against the load and shows the noise.
constexpr double kLoadLeftInMeasurement = 0.15;
constexpr double kOutputPerLoad = 100.0;
constexpr double kOutputPerNoise = 30.0;

// Salts of the hashes each part of a loop draws from.
constexpr std::uint64_t kSaltSetPoint = 0x5350ull;
constexpr std::uint64_t kSaltLoadNoise = 0xD157ull;
constexpr std::uint64_t kSaltNoiseFast = 0xFA57ull;
constexpr std::uint64_t kSaltNoiseSlow = 0x510Bull;

// The random level of SmoothNoise at a whole x, in [-1, 1).
double NoiseLevel(std::uint64_t seed, std::int64_t cell) { return 2.0 * StableHash::Draw(seed, cell) - 1.0; }

// Noise that is continuous in x: random levels at whole x, blended smoothly in between; in [-1, 1].
double SmoothNoise(std::uint64_t seed, double x)
{
    const double whole = std::floor(x);
    const double f = x - whole;
    const auto i = static_cast<std::int64_t>(whole);
    const double a = NoiseLevel(seed, i);
    const double b = NoiseLevel(seed, i + 1);
    return a + (b - a) * f * f * (3.0 - 2.0 * f);
}

double SmoothStep(double f) { return f * f * (3.0 - 2.0 * f); }

// The sum of SmoothStep at f0, f0 + h, ..., f0 + (m - 1) h. Many readings are summed from the power sums
// of 0..m-1, so a cell of hundreds costs no more than one of three; one or two, as cells of the fast
// noise hold them by turns, without a branch that would guess wrong every few cells.
double SmoothStepSum(double f0, double h, int m)
{
    if (m <= 0)
        return 0.0;
    if (m <= 2)
        return SmoothStep(f0) + (m - 1) * SmoothStep(f0 + h);
    const double n = m;
    const double s1 = n * (n - 1.0) / 2.0;
    const double s2 = (n - 1.0) * n * (2.0 * n - 1.0) / 6.0;
    const double s3 = s1 * s1;
    const double f2 = n * f0 * f0 + 2.0 * f0 * h * s1 + h * h * s2;
    const double f3 = n * f0 * f0 * f0 + 3.0 * f0 * f0 * h * s1 + 3.0 * f0 * h * h * s2 + h * h * h * s3;
    return 3.0 * f2 - 2.0 * f3;
}

// The sum of SmoothNoise(seed, t / period) at t = t0, t0 + 1, ..., t0 + n - 1, one noise cell at a time.
// Where the readings fall is counted from the first one's place in its cell, so no cell waits for the
// one before it to be worked out and the level draws of neighbouring cells overlap.
double SmoothNoiseSum(std::uint64_t seed, double t0, double period, int n)
{
    const double x0 = t0 / period;
    const double whole = std::floor(x0);
    const double frac0 = x0 - whole;
    const auto firstCell = static_cast<std::int64_t>(whole);
    const double h = 1.0 / period;
    const auto cells = static_cast<std::int64_t>(std::floor(frac0 + (n - 1) * h)) + 1;
    double sum = 0.0;
    double a = NoiseLevel(seed, firstCell);
    int from = 0;
    for (std::int64_t c = 0; c < cells; ++c) {
        // Readings k in [from, to) lie in cell c: c <= frac0 + k h < c + 1.
        const int edge = static_cast<int>(std::ceil((static_cast<double>(c) + 1.0 - frac0) * period));
        const int to = c + 1 == cells ? n : std::max(from, std::min(edge, n));
        const double b = NoiseLevel(seed, firstCell + c + 1);
        const int m = to - from;
        sum += m * a + (b - a) * SmoothStepSum(frac0 + from * h - static_cast<double>(c), h, m);
        a = b;
        from = to;
    }
    return sum;
}

// The sum of sin(phase + k step) for k = 0..n-1 (step not a whole number of turns).
double SineSum(double phase, double step, int n)
{
    const double half = 0.5 * step;
    return std::sin(phase + (n - 1) * half) * std::sin(n * half) / std::sin(half);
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

// One loop of one tag; times are seconds on the scale of the automation dates.
class Loop {
public:
    // Where a moment lies among the set-point steps.
    struct Moment {
        double t;
        std::int64_t step;
        double sinceStep;
    };

    explicit Loop(const QString& tagName)
        : seed_(StableHash::OfName(tagName)), d_(DynamicsOf(tagName, seed_)),
          // Each loop steps at its own moments, not all on the same tick.
          phase_(d_.stepPeriodSec * StableHash::Draw(seed_, 11)),
          decayPerStep_(std::exp(-d_.stepPeriodSec / d_.lagSec)),
          phaseA_(kTwoPi * StableHash::Draw(seed_, 21)), phaseB_(kTwoPi * StableHash::Draw(seed_, 22))
    {
    }

    const LoopDynamics& Dynamics() const { return d_; }
    double Span() const { return d_.euHi - d_.euLo; }

    Moment At(double t) const
    {
        const double steps = std::floor((t - phase_) / d_.stepPeriodSec);
        return {t, static_cast<std::int64_t>(steps), t - (phase_ + steps * d_.stepPeriodSec)};
    }

    double SetPoint(std::int64_t step) const
    {
        const int level = static_cast<int>(StableHash::Draw(seed_ ^ kSaltSetPoint, step) * d_.spLevels);
        const double fraction =
            d_.spLoFraction + (d_.spHiFraction - d_.spLoFraction) * level / std::max(d_.spLevels - 1, 1);
        return d_.euLo + fraction * Span();
    }

    // The lagged response as a step begins, from a settled start a few steps back.
    double StepStart(std::int64_t step) const
    {
        double value = SetPoint(step - kLagStepsBack - 1);
        for (std::int64_t s = step - kLagStepsBack; s < step; ++s) {
            const double sp = SetPoint(s);
            value = sp + (value - sp) * decayPerStep_;
        }
        return value;
    }

    double Response(const Moment& m) const
    {
        const double sp = SetPoint(m.step);
        return sp + (StepStart(m.step) - sp) * std::exp(-m.sinceStep / d_.lagSec);
    }

    // Slow load changes, a fraction of the range in [-disturbance, disturbance].
    double Disturbance(double t) const
    {
        return d_.disturbance
               * (kLoadWeightA * std::sin(kTwoPi * t / kLoadPeriodA + phaseA_)
                  + kLoadWeightB * std::sin(kTwoPi * t / kLoadPeriodB + phaseB_)
                  + kLoadWeightNoise * SmoothNoise(seed_ ^ kSaltLoadNoise, t / kLoadNoisePeriod));
    }

    double Noise(double t) const
    {
        return d_.fastNoise
               * (kNoiseWeightFast * SmoothNoise(seed_ ^ kSaltNoiseFast, t / kNoisePeriodFast)
                  + kNoiseWeightSlow * SmoothNoise(seed_ ^ kSaltNoiseSlow, t / kNoisePeriodSlow));
    }

    // Disturbance and Noise summed over the readings at t0, t0 + 1, ..., t0 + n - 1.
    double DisturbanceSum(double t0, int n) const
    {
        return d_.disturbance
               * (kLoadWeightA * SineSum(kTwoPi * t0 / kLoadPeriodA + phaseA_, kTwoPi / kLoadPeriodA, n)
                  + kLoadWeightB * SineSum(kTwoPi * t0 / kLoadPeriodB + phaseB_, kTwoPi / kLoadPeriodB, n)
                  + kLoadWeightNoise * SmoothNoiseSum(seed_ ^ kSaltLoadNoise, t0, kLoadNoisePeriod, n));
    }

    double NoiseSum(double t0, int n) const
    {
        return d_.fastNoise
               * (kNoiseWeightFast * SmoothNoiseSum(seed_ ^ kSaltNoiseFast, t0, kNoisePeriodFast, n)
                  + kNoiseWeightSlow * SmoothNoiseSum(seed_ ^ kSaltNoiseSlow, t0, kNoisePeriodSlow, n));
    }

    // The largest the load and the noise can move the measurement and the output.
    double MeasurementWiggle() const { return (kLoadLeftInMeasurement * d_.disturbance + d_.fastNoise) * Span(); }
    double OutputWiggle() const { return kOutputPerLoad * d_.disturbance + kOutputPerNoise * d_.fastNoise; }

    // The controller removes most of the disturbance; what is left shows as a slow wander.
    double UnclampedMeasurement(const Moment& m) const
    {
        return Response(m) + (kLoadLeftInMeasurement * Disturbance(m.t) + Noise(m.t)) * Span();
    }

    double UnclampedOutput(const Moment& m) const
    {
        const double response = Response(m);
        const double settled = kOutputAtLo + kOutputSpan * (response - d_.euLo) / Span();
        const double kick = kControllerGain * kPercent * (SetPoint(m.step) - response) / Span();
        const double compensation = -kOutputPerLoad * Disturbance(m.t);
        return settled + kick + compensation + kOutputPerNoise * Noise(m.t);
    }

private:
    std::uint64_t seed_;
    LoopDynamics d_;
    double phase_;
    double decayPerStep_;
    double phaseA_;
    double phaseB_;
};

// The readings of one signal of a loop, one a second, summed a set-point step at a time: within a step
// the set point is constant and the response a decaying exponential, so their sums are closed forms;
// the load and the noise are summed over the whole run. Only where the clamp to the signal's range
// might act is a reading taken one by one, and then only its clamping is added.
class ReadingSums {
public:
    ReadingSums(const Loop& loop, Signal signal) : loop_(loop), signal_(signal) {}

    // The sum of the readings at t0, t0 + 1, ..., t0 + n - 1.
    double Sum(double t0, int n) const
    {
        double sum = 0.0;
        for (int k = 0; k < n;) {
            const Loop::Moment first = loop_.At(t0 + k);
            const int m = ReadingsInStep(t0 + k, first, n - k);
            sum += StepSum(first, m);
            k += m;
        }
        switch (signal_) {
        case Signal::SetPoint:
            break;
        case Signal::Measurement:
            sum += (kLoadLeftInMeasurement * loop_.DisturbanceSum(t0, n) + loop_.NoiseSum(t0, n)) * loop_.Span();
            break;
        case Signal::Output:
            sum += -kOutputPerLoad * loop_.DisturbanceSum(t0, n) + kOutputPerNoise * loop_.NoiseSum(t0, n);
            break;
        }
        return sum;
    }

private:
    // How many of the `left` readings from `first` on fall in its set-point step, settled by the same
    // rounding that places a single reading.
    int ReadingsInStep(double t, const Loop::Moment& first, int left) const
    {
        const double period = loop_.Dynamics().stepPeriodSec;
        int m = std::clamp(static_cast<int>(std::ceil(period - first.sinceStep)), 1, left);
        while (m > 1 && loop_.At(t + m - 1).step != first.step)
            --m;
        while (m < left && loop_.At(t + m).step == first.step)
            ++m;
        return m;
    }

    // The sum over `m` readings of one step from `first` on, without the load and the noise, plus what
    // the clamp takes off the readings it might bend.
    double StepSum(const Loop::Moment& first, int m) const
    {
        const LoopDynamics& d = loop_.Dynamics();
        const double sp = loop_.SetPoint(first.step);
        if (signal_ == Signal::SetPoint)
            return m * sp;

        // The response at the readings is sp + gap q^j with q = e^(-1/lag).
        const double gap = (loop_.StepStart(first.step) - sp) * std::exp(-first.sinceStep / d.lagSec);
        const double responseSum = m * sp + gap * std::expm1(-m / d.lagSec) / std::expm1(-1.0 / d.lagSec);
        const double span = loop_.Span();
        double sum = 0.0;
        // The reading without load and noise is settled + curve q^j; the clamp keeps it in [lo, hi].
        double settled = 0.0;
        double curve = 0.0;
        double lo = 0.0;
        double hi = 0.0;
        double wiggle = 0.0;
        if (signal_ == Signal::Measurement) {
            sum = responseSum;
            settled = sp;
            curve = gap;
            lo = d.euLo;
            hi = d.euHi;
            wiggle = loop_.MeasurementWiggle();
        } else {
            sum = m * kOutputAtLo + kOutputSpan * (responseSum - m * d.euLo) / span
                  + kControllerGain * kPercent * (m * sp - responseSum) / span;
            settled = kOutputAtLo + kOutputSpan * (sp - d.euLo) / span;
            curve = (kOutputSpan - kControllerGain * kPercent) / span * gap;
            lo = 0.0;
            hi = kPercent;
            wiggle = loop_.OutputWiggle();
        }

        const int bent = ReadingsTheClampMayBend(settled, curve, lo, hi, wiggle, d.lagSec, m);
        for (int j = 0; j < bent; ++j) {
            const Loop::Moment at{first.t + j, first.step, first.sinceStep + j};
            const double reading = signal_ == Signal::Measurement ? loop_.UnclampedMeasurement(at)
                                                                  : loop_.UnclampedOutput(at);
            sum += std::clamp(reading, lo, hi) - reading;
        }
        return sum;
    }

    // Readings j = 0..m-1 lie within settled + curve e^(-j/lag) +- wiggle. The curve only shrinks, so
    // the clamp can reach only a first few of them; how many, with one to spare for rounding.
    static int ReadingsTheClampMayBend(double settled, double curve, double lo, double hi, double wiggle,
                                       double lag, int m)
    {
        if (settled - wiggle < lo || settled + wiggle > hi)
            return m;
        const double room = curve > 0.0 ? hi - wiggle - settled : lo + wiggle - settled;
        if (curve == 0.0 || room / curve >= 1.0)
            return 0;
        const double bent = std::ceil(lag * std::log(curve / room)) + 1.0;
        return bent >= m ? m : static_cast<int>(bent);
    }

    const Loop& loop_;
    Signal signal_;
};

} // namespace

float ProcessSignalModel::Value(const QString& tagName, const QString& parameter, Date at) const
{
    const Loop loop(tagName);
    const Loop::Moment moment = loop.At(at.Value() * Date::kSecondsPerDay);
    const LoopDynamics& d = loop.Dynamics();
    switch (SignalOf(parameter)) {
    case Signal::SetPoint:
        return static_cast<float>(loop.SetPoint(moment.step));
    case Signal::Output:
        return static_cast<float>(std::clamp(loop.UnclampedOutput(moment), 0.0, kPercent));
    case Signal::Measurement:
        break;
    }
    return static_cast<float>(std::clamp(loop.UnclampedMeasurement(moment), d.euLo, d.euHi));
}

std::vector<double> ProcessSignalModel::IntervalMeans(const QString& tagName, const QString& parameter,
                                                      const std::vector<Date>& ends, int seconds) const
{
    std::vector<double> means;
    means.reserve(ends.size());
    if (seconds <= 1) {
        for (Date end : ends)
            means.push_back(Value(tagName, parameter, end));
        return means;
    }
    const Loop loop(tagName);
    const ReadingSums sums(loop, SignalOf(parameter));
    for (Date end : ends) {
        const double t0 = end.Value() * Date::kSecondsPerDay - (seconds - 1);
        means.push_back(sums.Sum(t0, seconds) / seconds);
    }
    return means;
}

} // namespace quorvel
