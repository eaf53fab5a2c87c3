/*
 * Validates and stores a tag's normal and alarm limit pairs, classifies a value against them, and
 * rescales them onto a percent axis. NaN marks an absent limit throughout: setters accept it,
 * Classify never trips on it, and the percent rescale keeps it absent.
 */
#include "history/TagEnvelope.h"

#include <cmath>

namespace quorvel {

namespace {

bool Beyond(float value, double low, double high)
{
    // A comparison with a NaN limit is false: an absent limit is never crossed.
    return value < low || value > high;
}

// An absent (NaN) limit stays absent. A present one maps onto 0..100 of low..low+span: with low 0
// and span 200, a limit of 50 becomes 25.
double Percent(double value, double low, double span)
{
    return std::isnan(value) ? value : (value - low) * 100.0 / span;
}

} // namespace

bool TagEnvelope::Acceptable(double low, double high)
{
    // A limit is either absent (NaN) or finite, so an infinite limit rejects the whole pair.
    const auto limit = [](double v) { return std::isnan(v) || std::isfinite(v); };
    if (!limit(low) || !limit(high))
        return false;
    // Order is checked only when both limits are present: (10, NaN) is accepted and (10, 5) is
    // not.
    return std::isnan(low) || std::isnan(high) || low <= high;
}

bool TagEnvelope::SetNormal(double low, double high)
{
    if (!Acceptable(low, high))
        return false;
    normalLow_ = low;
    normalHigh_ = high;
    return true;
}

bool TagEnvelope::SetAlarm(double low, double high)
{
    if (!Acceptable(low, high))
        return false;
    alarmLow_ = low;
    alarmHigh_ = high;
    return true;
}

bool TagEnvelope::Any() const
{
    return !std::isnan(normalLow_) || !std::isnan(normalHigh_) || !std::isnan(alarmLow_) || !std::isnan(alarmHigh_);
}

EnvelopeState TagEnvelope::Classify(float value) const
{
    if (std::isnan(value))
        return EnvelopeState::Inside;
    // The alarm band is tested first, so a value past both reports BeyondAlarm. With normal 0..100
    // and alarm -10..110, 120 is BeyondAlarm, 105 is OutsideNormal and 100 is Inside.
    if (Beyond(value, alarmLow_, alarmHigh_))
        return EnvelopeState::BeyondAlarm;
    if (Beyond(value, normalLow_, normalHigh_))
        return EnvelopeState::OutsideNormal;
    return EnvelopeState::Inside;
}

TagEnvelope TagEnvelope::InPercentOf(double low, double span) const
{
    TagEnvelope scaled;
    scaled.normalLow_ = Percent(normalLow_, low, span);
    scaled.normalHigh_ = Percent(normalHigh_, low, span);
    scaled.alarmLow_ = Percent(alarmLow_, low, span);
    scaled.alarmHigh_ = Percent(alarmHigh_, low, span);
    return scaled;
}

} // namespace quorvel
