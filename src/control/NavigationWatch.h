#pragma once

#include "interaction/NavigationView.h"

#include <functional>

namespace quorvel {

// Navigation's view as the control hands it over: everything goes on to the real view, and the control
// hears of each mode or time box shown, so it can tell its host when the mode or the shown range changed
// however they were changed (a tick, a fetch, a step, a zoom).
class NavigationWatch : public NavigationView {
public:
    NavigationWatch(NavigationView& view, std::function<void()> shown)
        : view_(view), shown_(std::move(shown))
    {
    }

    void ShowMode(bool realTime) override;
    void ShowStartText(const QString& text) override;
    void ShowEndText(const QString& text) override;
    void ShowSteps(const std::array<QString, 4>& tags, const std::array<QString, 4>& tips) override;

private:
    NavigationView& view_;
    std::function<void()> shown_;
};

} // namespace quorvel
