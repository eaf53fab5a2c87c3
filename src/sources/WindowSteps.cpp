/*
 * Computes the navigation steps of a history window, and the button tags and tips made from them.
 * Small and Large choose a unit from the window length in minutes and round the count with
 * RoundHalfEven. Tag joins a sign to WindowStep::Text, and ToolTip reads that text back by its
 * last letter.
 */
#include "sources/WindowSteps.h"

#include "common/RoundHalfEven.h"

#include <algorithm>

namespace quorvel {

namespace {

constexpr qint64 kSecondsPerMinute = 60;
constexpr qint64 kMinutesPerHour = 60;
constexpr qint64 kMinutesPerDay = 1440;

qint64 Rounded(qint64 numerator, qint64 denominator)
{
    return RoundHalfEven(static_cast<double>(numerator) / static_cast<double>(denominator));
}

} // namespace

WindowStep WindowSteps::Small(int windowMinutes, int divisions)
{
    const qint64 w = windowMinutes;
    const qint64 d = std::max(divisions, 1);
    if (w < kSecondsStepBelowMinutes)
        return {Rounded(w * kSecondsPerMinute, d), u's'};
    if (w <= kHoursLargeStepUpTo)
        return {Rounded(w, d), u'n'};
    // The hour count is judged as shown, after rounding, so a step that reads 96 hours stays in hours.
    const qint64 hours = Rounded(w, kMinutesPerSmallHourStep);
    if (hours <= kMaxSmallStepHours)
        return {hours, u'h'};
    return {Rounded(w, d * kMinutesPerDay), u'd'};
}

WindowStep WindowSteps::Large(int windowMinutes)
{
    const qint64 w = windowMinutes;
    if (w <= kMinutesLargeStepUpTo)
        return {w, u'n'};
    if (w <= kHoursLargeStepUpTo)
        return {Rounded(w, kMinutesPerHour), u'h'};
    return {Rounded(w, kMinutesPerDay), u'd'};
}

QString WindowSteps::Tag(QChar sign, const WindowStep& step)
{
    return sign + step.Text();
}

QString WindowSteps::ToolTip(const QString& tag)
{
    if (tag.isEmpty())
        return QString();
    QString word;
    switch (tag.back().unicode()) {
    case 's':
        word = QStringLiteral(" sec");
        break;
    case 'n':
        word = QStringLiteral(" min");
        break;
    case 'h':
        word = QStringLiteral(" hrs");
        break;
    case 'd':
        word = QStringLiteral(" days");
        break;
    default:
        return QString();
    }
    // chopped(1) drops the unit letter, so "-12n" becomes " -12" followed by " min".
    return u' ' + tag.chopped(1) + word;
}

} // namespace quorvel
