#pragma once

#include "common/Clock.h"
#include "common/Date.h"
#include "history/TrendView.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace quorvel::historytest {

// The rest of the control as plotting, scaling and sampling see it: the shown range (with the end
// brought back to the present, as navigation does) and what the boxes beside the chart would show.
// Boxes never written read as nullopt, so a test can tell "left untouched" from "emptied".
class FakeTrendView : public TrendView {
public:
    static constexpr int kSlots = 4;

    void SetStartTime(Date start) override
    {
        displayStart = start;
        ++startTimeSets;
    }
    void SetEndTime(Date end) override
    {
        const Date now = Clock::Now();
        displayEnd = end > now ? now : end;
        ++endTimeSets;
    }
    Date DisplayStart() const override { return displayStart; }
    Date DisplayEnd() const override { return displayEnd; }
    void KeepPreZoomRange() override
    {
        preZoomStart = displayStart;
        preZoomEnd = displayEnd;
        zoomFetchPending = false;
        ++preZoomKeeps;
    }
    int WindowMinutes() const override { return windowMinutes; }
    int Divisions() const override { return divisions; }
    void SetDivisions(int value) override { divisions = value; }
    bool Zoomed() const override { return zoomed; }
    int SelectedWindowDivisions() const override { return windowDivisions; }

    void ShowClock(const QString& text) override { clock = text; }
    void ShowValueText(int slot, const QString& text) override { valueText.at(static_cast<std::size_t>(slot)) = text; }
    void ShowCursorCaption(const QString& text) override { cursorCaption = text; }
    void ShowRangeTexts(int slot, const QString& high, const QString& low) override
    {
        rangeHigh.at(static_cast<std::size_t>(slot)) = high;
        rangeLow.at(static_cast<std::size_t>(slot)) = low;
    }
    void ShowTraceColour(int slot, std::uint32_t colour) override { traceColour.at(static_cast<std::size_t>(slot)) = colour; }
    void EnableAxisChooser(int slot, bool enabled) override { chooserEnabled.at(static_cast<std::size_t>(slot)) = enabled; }
    void ShowDebugText(const QString& text) override { debugText = text; }
    void SetEndPickerValue(Date end) override { endPicker = end; }

    // Navigation's fields.
    Date displayStart;
    Date displayEnd;
    Date preZoomStart;
    Date preZoomEnd;
    bool zoomFetchPending = true;
    int windowMinutes = 5;
    int divisions = 5;
    int windowDivisions = 5;
    bool zoomed = false;
    int startTimeSets = 0;
    int endTimeSets = 0;
    int preZoomKeeps = 0;

    // What the boxes show.
    std::optional<QString> clock;
    std::array<std::optional<QString>, kSlots> valueText;
    std::optional<QString> cursorCaption;
    std::array<std::optional<QString>, kSlots> rangeHigh;
    std::array<std::optional<QString>, kSlots> rangeLow;
    std::array<std::optional<std::uint32_t>, kSlots> traceColour;
    std::array<std::optional<bool>, kSlots> chooserEnabled;
    std::optional<QString> debugText;
    std::optional<Date> endPicker;
};

} // namespace quorvel::historytest
