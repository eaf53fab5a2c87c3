#pragma once

#include <QChar>
#include <QString>
#include <QtGlobal>

namespace quorvel {

// One navigation step as the step buttons show it: a whole count of one date-interval unit,
// 's' seconds, 'n' minutes, 'h' hours or 'd' days.
struct WindowStep {
    qint64 count = 0;
    QChar unit;

    // The count followed by the unit letter, as the buttons carry it: "12n", "34h".
    QString Text() const { return QString::number(count) + unit; }

    friend bool operator==(const WindowStep&, const WindowStep&) = default;
};

// The step sizes of a history window and the texts the four step buttons carry. The small step is
// about one grid division, the large step the whole window, each in a unit an operator reads at a
// glance; the same small step is what a small scroll moves (HistoryDef::AdjustHistory), so a button
// never moves by something other than what its tip says. Pure rules; no widgets.
class WindowSteps {
public:
    // Windows shorter than this step in seconds, since a division is under a minute.
    static constexpr int kSecondsStepBelowMinutes = 5;
    // Up to two hours the large step stays in minutes.
    static constexpr int kMinutesLargeStepUpTo = 120;
    // Up to a day the small step stays in minutes and the large one is in hours.
    static constexpr int kHoursLargeStepUpTo = 1440;
    // Above a day the small step is a fifth of the window's hours (W / 300 minutes per hour) ...
    static constexpr int kMinutesPerSmallHourStep = 300;
    // ... until that passes four days, when a division counted in days reads better.
    static constexpr int kMaxSmallStepHours = 96;

    // The small step of a window of `windowMinutes` in `divisions` (below 1 counts as 1).
    static WindowStep Small(int windowMinutes, int divisions);
    // The large step: the whole window.
    static WindowStep Large(int windowMinutes);

    // A button's tag: the sign ('-' or '+') and the step text, "-12n".
    static QString Tag(QChar sign, const WindowStep& step);
    // A button's tool tip from its tag: " -12 min" for "-12n"; the words are " sec", " min", " hrs" and
    // " days" for 's', 'n', 'h' and 'd'. Any other last letter, or an empty tag, gives an empty tip.
    static QString ToolTip(const QString& tag);
};

} // namespace quorvel
