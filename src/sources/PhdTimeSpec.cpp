/*
 * Turns a variant into a start or end time and resolves it against a given present. A string is
 * tried first as a relative "NOW" form and then as a text date. Numbers and QDateTime values
 * become absolute dates directly, and a date that is not valid is refused.
 */
#include "sources/PhdTimeSpec.h"

#include "sources/PhdSimulatorError.h"

#include <QDateTime>
#include <QRegularExpression>
#include <cmath>

namespace quorvel {

namespace {

AutomationError Unreadable(const QString& what)
{
    return AutomationError(PhdSimulatorError::kBadTime, QStringLiteral("Cannot read the time: \"%1\"").arg(what));
}

} // namespace

PhdTimeSpec PhdTimeSpec::FromVariant(const QVariant& time)
{
    PhdTimeSpec spec;
    // This is kept from the caller's text before upper-casing and removing blanks, so error
    // messages show what was written.
    spec.source_ = time.toString();
    switch (time.typeId()) {
    case QMetaType::QString: {
        QString text = time.toString().toUpper();
        text.remove(QRegularExpression(QStringLiteral("\\s")));
        static const QRegularExpression relative(QStringLiteral("^NOW(?:-(\\d+(?:\\.\\d+)?)M)?$"));
        const QRegularExpressionMatch match = relative.match(text);
        if (match.hasMatch()) {
            const double minutes = match.captured(1).isEmpty() ? 0.0 : match.captured(1).toDouble();
            if (!(minutes <= kMaxRelativeMinutes))
                throw Unreadable(spec.source_);
            spec.kind_ = Kind::Relative;
            spec.minutesBack_ = minutes;
            return spec;
        }
        Date date;
        // Parse gets the untouched text because the blank between the date and the time has to
        // stay in place.
        if (!Date::Parse(time.toString(), date) || !date.IsValid())
            throw Unreadable(spec.source_);
        spec.kind_ = Kind::Absolute;
        spec.absolute_ = date;
        return spec;
    }
    case QMetaType::QDateTime:
        spec.absolute_ = Date::FromDateTime(time.toDateTime());
        break;
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        spec.absolute_ = Date(time.toDouble());
        break;
    default:
        // When the value has no string form, the message names its type instead.
        throw Unreadable(spec.source_.isEmpty() ? QString::fromUtf8(time.typeName()) : spec.source_);
    }
    if (!spec.absolute_.IsValid())
        throw Unreadable(spec.source_);
    spec.kind_ = Kind::Absolute;
    return spec;
}

Date PhdTimeSpec::Resolve(Date now) const
{
    if (kind_ == Kind::Absolute)
        return absolute_;
    // For example, "NOW-60M" steps back 3600 seconds from `now`. An unset spec also lands here
    // with zero minutes but is refused below.
    const Date resolved = now.AddSeconds(-minutesBack_ * 60.0);
    if (kind_ == Kind::Unset || !resolved.IsValid())
        throw Unreadable(source_);
    return resolved;
}

} // namespace quorvel
