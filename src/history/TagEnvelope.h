#pragma once

#include <limits>

namespace quorvel {

// Where a tag's value stands against its envelope: inside (or no envelope to leave), outside the normal
// operating band, or beyond an alarm limit.
enum class EnvelopeState { Inside, OutsideNormal, BeyondAlarm };

// A tag's normal operating band and alarm limits, in its engineering units. Each limit is optional (NaN
// means none), so a band or an alarm can be one-sided.
class TagEnvelope {
public:
    // A pair of limits a user may set: each finite or NaN (none), and, when both are given, low <= high.
    static bool Acceptable(double low, double high);

    // False (and nothing changed) for a pair that is not Acceptable.
    bool SetNormal(double low, double high);
    bool SetAlarm(double low, double high);

    double NormalLow() const { return normalLow_; }
    double NormalHigh() const { return normalHigh_; }
    double AlarmLow() const { return alarmLow_; }
    double AlarmHigh() const { return alarmHigh_; }
    // True when any limit is set.
    bool Any() const;

    // A missing value (NaN) is Inside: there is no value to judge, and the value box says so already. A
    // value on a limit is still inside it.
    EnvelopeState Classify(float value) const;

    // The same limits on an axis that shows the tag as 0..100 % of its range (low .. low + span), as the
    // right axis does; `span` is never below the tag's minimum span, so the scale is defined.
    TagEnvelope InPercentOf(double low, double span) const;

private:
    double normalLow_ = kNone;
    double normalHigh_ = kNone;
    double alarmLow_ = kNone;
    double alarmHigh_ = kNone;

    static constexpr double kNone = std::numeric_limits<double>::quiet_NaN();
};

} // namespace quorvel
