#pragma once

#include <QString>
#include <array>

namespace quorvel {

// What navigation shows of itself: the mode box with the buttons that only make sense in one mode, and
// the two time boxes. The control's display shell implements it over the child widgets.
class NavigationView {
public:
    virtual ~NavigationView() = default;

    // "Real Time" or "History" in the mode box; Stop usable only in Real Time, the steps towards the
    // present only in History.
    virtual void ShowMode(bool realTime) = 0;
    virtual void ShowStartText(const QString& text) = 0;
    virtual void ShowEndText(const QString& text) = 0;
    // The step buttons' tags ("-12n") and tool tips (" -12 min"), in the order Back, Forward, large Back,
    // large Forward.
    virtual void ShowSteps(const std::array<QString, 4>& tags, const std::array<QString, 4>& tips) = 0;
};

} // namespace quorvel
