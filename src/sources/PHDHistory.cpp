/*
 * Turns one tag item's three parallel arrays into typed vectors, kept oldest first, and reads them
 * back by a newest-first index. Store keeps only the newest entries, converts each one and builds
 * new vectors before replacing any member, so a timestamp that throws leaves the previous samples
 * in place. After storing, it compares the newest stamp with the given present and records how far
 * ahead it lies. The accessors then map each index through Element and fall back to fixed answers
 * when nothing is held.
 */
#include "sources/PHDHistory.h"

#include "common/AutomationError.h"
#include "common/Nan.h"
#include "common/RoundHalfEven.h"

#include <QDateTime>
#include <algorithm>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {

// The number the historian gave its automation errors for a result it cannot hand over.
constexpr int kBadTimestamp = 13;

// A text that does not convert, an infinity or NaN, or a magnitude beyond the float range reads
// NaN, so the narrowing cast below never overflows; 1e39 reads NaN.
float ValueOf(const QVariant& value)
{
    bool ok = false;
    const double number = value.toDouble(&ok);
    if (!ok || !std::isfinite(number) || std::fabs(number) > std::numeric_limits<float>::max())
        return Nan::Value();
    return static_cast<float>(number);
}

// The value is clamped and then rounded half to even: 50.5 gives 50, 99.5 gives 100, 250 gives 100
// and -3 gives 0.
int ConfidenceOf(const QVariant& confidence)
{
    bool ok = false;
    const double number = confidence.toDouble(&ok);
    if (!ok || !std::isfinite(number))
        return PHDHistory::kNoConfidence;
    // Whole percent; anything outside a percentage is read as none or full.
    return static_cast<int>(RoundHalfEven(std::clamp(number, 0.0, 100.0)));
}

// A date or date-time variant goes through Date::FromDateTime; anything else must convert to a
// double of days. Either way the result must also be a valid Date.
bool StampOf(const QVariant& stamp, double& days)
{
    if (stamp.metaType().id() == QMetaType::QDateTime || stamp.metaType().id() == QMetaType::QDate) {
        days = Date::FromDateTime(stamp.toDateTime()).Value();
    } else {
        bool ok = false;
        days = stamp.toDouble(&ok);
        if (!ok)
            return false;
    }
    return Date(days).IsValid();
}

} // namespace

void PHDHistory::Store(const QString& tag, const QVariantList& values, const QVariantList& timestamps,
                       const QVariantList& confidences, qint64 maxSamples, Date now)
{
    // Sizes 10, 12 and 11 with maxSamples 4 give available 10, count 4 and first 6, so indices 6
    // to 9 are kept. A negative maxSamples keeps none.
    const qint64 available = std::min({values.size(), timestamps.size(), confidences.size()});
    const qint64 count = std::clamp<qint64>(available, 0, std::max<qint64>(maxSamples, 0));
    const qint64 first = available - count;

    std::vector<float> v;
    std::vector<double> t;
    std::vector<int> c;
    v.reserve(static_cast<std::size_t>(count));
    t.reserve(static_cast<std::size_t>(count));
    c.reserve(static_cast<std::size_t>(count));
    // The loop builds local vectors; the members are assigned only after every stamp has been
    // read, so a throw keeps the previous holder's contents.
    for (qint64 k = first; k < available; ++k) {
        double days = 0.0;
        if (!StampOf(timestamps[k], days))
            throw AutomationError(kBadTimestamp,
                                  QStringLiteral("timestamp %1 of %2 is not a date").arg(k).arg(tag));
        v.push_back(ValueOf(values[k]));
        t.push_back(days);
        c.push_back(ConfidenceOf(confidences[k]));
    }
    values_ = std::move(v);
    timestamps_ = std::move(t);
    confidences_ = std::move(c);
    now_ = now;

    // With a newest stamp of 45000.50 and a present of 45000.25, the offset is 0.25 days, and
    // HTimestamp subtracts it from every stamp.
    clockAhead_ = !timestamps_.empty() && timestamps_.back() > now.Value();
    clockOffset_ = clockAhead_ ? timestamps_.back() - now.Value() : 0.0;
}

// With 5 samples, index 0 gives element 4 (the newest, stored last) and index 7 clamps to 4,
// giving element 0 (the oldest). Each caller checks for no samples before calling.
std::size_t PHDHistory::Element(qint64 i) const
{
    const qint64 count = SampleCount();
    const qint64 clamped = std::clamp<qint64>(i, 0, count - 1);
    return static_cast<std::size_t>(count - 1 - clamped);
}

float PHDHistory::HValue(qint64 i) const
{
    // No samples is no value: a number here would be drawn as if the historian had said it.
    return values_.empty() ? Nan::Value() : values_[Element(i)];
}

Date PHDHistory::HTimestamp(qint64 i) const
{
    if (timestamps_.empty())
        return now_;
    const double stamp = timestamps_[Element(i)];
    // The offset is subtracted only while the clock runs ahead; otherwise the stamp is returned as
    // stored.
    return Date(clockAhead_ ? stamp - clockOffset_ : stamp);
}

int PHDHistory::HConfidence(qint64 i) const
{
    return confidences_.empty() ? kNoConfidence : confidences_[Element(i)];
}

} // namespace quorvel
