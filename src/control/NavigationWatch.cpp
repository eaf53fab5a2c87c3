/*
 * Forwards each view call to the wrapped view, then calls shown_ after mode and time-text changes.
 */
#include "control/NavigationWatch.h"

namespace quorvel {

void NavigationWatch::ShowMode(bool realTime)
{
    view_.ShowMode(realTime);
    shown_();
}

void NavigationWatch::ShowStartText(const QString& text)
{
    view_.ShowStartText(text);
    shown_();
}

void NavigationWatch::ShowEndText(const QString& text)
{
    view_.ShowEndText(text);
    shown_();
}

// Step captions change neither mode nor range, so shown_ is not called.
void NavigationWatch::ShowSteps(const std::array<QString, 4>& tags, const std::array<QString, 4>& tips)
{
    view_.ShowSteps(tags, tips);
}

} // namespace quorvel
