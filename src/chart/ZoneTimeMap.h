#pragma once

#include <QString>
#include <QTimeZone>
#include <span>
#include <vector>

namespace quorvel {

// Where a local date lies on a time axis that runs in absolute time, in a zone with summer time.
//
// The control's dates are local wall-clock dates, and a change of summer time makes them jump: in spring
// an hour of readings never occurs, in autumn one occurs twice. Drawn as they are, the autumn hour would
// be drawn twice over itself and the spring hour as an empty hour. The axis therefore runs in absolute
// time, counted as the wall clock reads at the right edge of the range (the reference offset): dates on
// the same side of every change as the right edge stay exactly as they are, dates across a change shift
// by its size. An axis date reads back as one local date, so a label or a position clicked gives the
// wall-clock reading at that instant.
//
// A repeated local date (autumn) is told apart by its order: a time column is read from its newest date
// backwards, each date taking the latest reading before the one after it, so a column that runs 01:00,
// 02:00, 02:00, 03:00 places the two 02:00 an hour apart. The right edge of the range is taken as the
// later reading, the left edge as the latest before it. Only the changes within a day of the range are
// taken into account: a date further out is outside what is drawn.
//
// Without a change within a day of the range the map is the identity and costs nothing.
class ZoneTimeMap {
public:
    static constexpr double kMarginDays = 1.0;

    ZoneTimeMap() = default;
    // For the local range [minDays, maxDays] (automation dates) in `zone`; the identity for an invalid zone
    // or range.
    ZoneTimeMap(const QTimeZone& zone, double minDays, double maxDays);

    bool IsIdentity() const { return changes_.empty(); }
    double AxisMinimum() const { return axisMin_; }
    double AxisMaximum() const { return axisMax_; }

    // A date on the axis from a local date, taking the latest reading before `before` (axis date), or
    // the earliest when none is before it.
    double ToAxis(double localDays, double before) const;
    double ToAxis(double localDays) const;
    // A column of local dates, oldest first, onto the axis (ordered as described above), into `out`.
    void ToAxis(std::span<const double> localDays, std::vector<double>& out) const;
    // The local date (wall-clock reading) at an axis date.
    double ToLocal(double axisDays) const;

    // A change of summer time on the axis: where it lies and the zone's names before and after it.
    struct Change {
        double axisDays = 0.0;
        QString before;
        QString after;
    };
    std::vector<Change> ChangesInRange() const;
    // The zone's name at an axis date: its abbreviation ("CET", "CEST"), or "UTC+01:00" where the
    // zone has none of letters.
    QString ZoneName(double axisDays) const;

private:
    struct Segment {
        double startAbs = 0.0;  // absolute days (wall clock at offset 0) from which this offset holds
        double offsetDays = 0.0;
    };
    int SegmentOfAbsolute(double absDays) const;
    double AbsoluteOf(double localDays, double before) const;

    QTimeZone zone_;
    std::vector<Segment> segments_;   // ascending; the first holds from the start of time
    std::vector<double> changes_;     // absolute days of the changes within the margin
    double referenceDays_ = 0.0;      // offset at the right edge
    double axisMin_ = 0.0;
    double axisMax_ = 0.0;
};

} // namespace quorvel
