#include "chart/ZoneTimeMap.h"

#include "common/Date.h"

#include <QDateTime>
#include <cmath>
#include <limits>

namespace quorvel {

namespace {

// The automation date of 1 January 1970, where the platform counts its seconds from.
constexpr double kUnixEpochDays = 25569.0;
constexpr double kSecondsPerMinute = 60.0;
constexpr double kInfinity = std::numeric_limits<double>::infinity();
// Dates a millisecond apart are one instant: a change falls on a whole second, and a date reckoned in days
// lands within rounding of it.
constexpr double kSameInstantDays = 1e-3 / Date::kSecondsPerDay;
// The reading just before a change, for the name that held up to it.
constexpr double kJustBeforeDays = 1.0 / Date::kSecondsPerDay;

QDateTime AtAbsolute(double absDays)
{
    return QDateTime::fromSecsSinceEpoch(std::llround((absDays - kUnixEpochDays) * Date::kSecondsPerDay),
                                         QTimeZone::utc());
}

double AbsoluteDays(const QDateTime& utc)
{
    return kUnixEpochDays + static_cast<double>(utc.toSecsSinceEpoch()) / Date::kSecondsPerDay;
}

} // namespace

ZoneTimeMap::ZoneTimeMap(const QTimeZone& zone, double minDays, double maxDays)
    : zone_(zone), axisMin_(minDays), axisMax_(maxDays)
{
    if (!zone.isValid() || !Date(minDays).IsValid() || !Date(maxDays).IsValid())
        return;
    // Local dates are within a day of their absolute time, so a further day each side covers the range.
    const QDateTime from = AtAbsolute(std::min(minDays, maxDays) - 2.0 * kMarginDays);
    const QDateTime to = AtAbsolute(std::max(minDays, maxDays) + 2.0 * kMarginDays);
    segments_.push_back(Segment{-kInfinity, zone.offsetFromUtc(from) / Date::kSecondsPerDay});
    for (const QTimeZone::OffsetData& change : zone.transitions(from, to)) {
        const double offset = change.offsetFromUtc / Date::kSecondsPerDay;
        // A change of name alone moves nothing.
        if (offset == segments_.back().offsetDays)
            continue;
        segments_.push_back(Segment{AbsoluteDays(change.atUtc), offset});
        changes_.push_back(segments_.back().startAbs);
    }
    const Segment& right = segments_[static_cast<std::size_t>(SegmentOfAbsolute(AbsoluteOf(maxDays, kInfinity)))];
    referenceDays_ = right.offsetDays;
    if (changes_.empty())
        return;
    axisMax_ = ToAxis(maxDays);
    axisMin_ = ToAxis(minDays, axisMax_);
}

int ZoneTimeMap::SegmentOfAbsolute(double absDays) const
{
    int i = static_cast<int>(segments_.size()) - 1;
    while (i > 0 && absDays < segments_[static_cast<std::size_t>(i)].startAbs - kSameInstantDays)
        --i;
    return std::max(i, 0);
}

double ZoneTimeMap::AbsoluteOf(double localDays, double before) const
{
    double latest = -kInfinity;
    double earliest = kInfinity;
    const std::size_t n = segments_.size();
    for (std::size_t i = 0; i < n; ++i) {
        const double abs = localDays - segments_[i].offsetDays;
        const bool inside = abs >= segments_[i].startAbs - kSameInstantDays &&
                            (i + 1 == n || abs < segments_[i + 1].startAbs - kSameInstantDays);
        if (!inside)
            continue;
        earliest = std::min(earliest, abs);
        if (abs < before)
            latest = std::max(latest, abs);
    }
    if (latest > -kInfinity)
        return latest;
    if (earliest < kInfinity)
        return earliest;
    // A reading the clock skipped (spring): read as the clock after the change would, an hour on from
    // the reading before it, so a range reckoned back across the change keeps its length in absolute time.
    for (std::size_t i = 1; i < n; ++i)
        if (localDays - segments_[i - 1].offsetDays >= segments_[i].startAbs &&
            localDays - segments_[i].offsetDays < segments_[i].startAbs)
            return localDays - segments_[i].offsetDays;
    return localDays - segments_.front().offsetDays;
}

double ZoneTimeMap::ToAxis(double localDays, double before) const
{
    if (changes_.empty() || !std::isfinite(localDays))
        return localDays;
    const double abs = AbsoluteOf(localDays, before - referenceDays_);
    // A date read at the reference offset is on the axis as it is, to the last bit.
    if (std::fabs(localDays - abs - referenceDays_) < kJustBeforeDays / 2.0)
        return localDays;
    return abs + referenceDays_;
}

double ZoneTimeMap::ToAxis(double localDays) const { return ToAxis(localDays, kInfinity); }

void ZoneTimeMap::ToAxis(std::span<const double> localDays, std::vector<double>& out) const
{
    out.assign(localDays.begin(), localDays.end());
    if (changes_.empty())
        return;
    double before = kInfinity;
    for (std::size_t i = out.size(); i-- > 0;) {
        if (!std::isfinite(out[i]))
            continue;
        out[i] = ToAxis(out[i], before);
        before = out[i];
    }
}

double ZoneTimeMap::ToLocal(double axisDays) const
{
    if (changes_.empty() || !std::isfinite(axisDays))
        return axisDays;
    const double abs = axisDays - referenceDays_;
    const double offset = segments_[static_cast<std::size_t>(SegmentOfAbsolute(abs))].offsetDays;
    return offset == referenceDays_ ? axisDays : abs + offset;
}

std::vector<ZoneTimeMap::Change> ZoneTimeMap::ChangesInRange() const
{
    std::vector<Change> in;
    for (double change : changes_) {
        const double axis = change + referenceDays_;
        if (axis < axisMin_ || axis > axisMax_)
            continue;
        in.push_back(Change{axis, ZoneName(axis - kJustBeforeDays), ZoneName(axis)});
    }
    return in;
}

QString ZoneTimeMap::ZoneName(double axisDays) const
{
    if (!zone_.isValid() || !std::isfinite(axisDays))
        return {};
    const double abs = axisDays - referenceDays_;
    const QDateTime at = AtAbsolute(abs);
    const QString abbreviation = zone_.abbreviation(at);
    if (!abbreviation.isEmpty() && abbreviation.front().isLetter() && !abbreviation.startsWith(u"UTC") &&
        !abbreviation.startsWith(u"GMT"))
        return abbreviation;
    const int minutes = zone_.offsetFromUtc(at) / static_cast<int>(kSecondsPerMinute);
    if (minutes == 0)
        return QStringLiteral("UTC");
    return QStringLiteral("UTC%1%2:%3")
        .arg(QChar(minutes < 0 ? u'-' : u'+'))
        .arg(std::abs(minutes) / 60, 2, 10, QChar(u'0'))
        .arg(std::abs(minutes) % 60, 2, 10, QChar(u'0'));
}

} // namespace quorvel
