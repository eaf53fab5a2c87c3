/*
 * Provides test doubles for the trend and navigation views. Each override stores what it was given
 * in a public field, so a test can read back what sampling, plotting or navigation last wrote.
 * FakeTrendView keeps one optional per single box and arrays of optionals for the per-slot boxes,
 * sized to the tag slots. RecordingNavigationView also counts the writes to each time box, so a
 * test can tell a rewrite of the same text from no write at all.
 */
#pragma once

#include "common/TagSlots.h"
#include "common/Date.h"
#include "history/TrendView.h"
#include "interaction/NavigationView.h"

#include <QString>
#include <array>
#include <cstdint>
#include <optional>

namespace quorvel::historytest {

// The boxes beside the chart as plotting, scaling and sampling write to them. Boxes never written read as
// nullopt, so a test can tell "left untouched" from "emptied".
class FakeTrendView : public TrendView {
public:
    static constexpr int kSlots = kTagSlots;

    void ShowClock(const QString& text) override { clock = text; }
    // at() throws std::out_of_range for a slot outside 0..kSlots-1, so a bad slot fails the test
    // instead of writing past the array.
    void ShowValueText(int slot, const QString& text) override { valueText.at(static_cast<std::size_t>(slot)) = text; }
    // Only the flag is kept; the text passed with it is dropped.
    void ShowValueFlag(int slot, ValueFlag flag, const QString&) override { valueFlag.at(static_cast<std::size_t>(slot)) = flag; }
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

    // What the boxes show.
    std::optional<QString> clock;
    std::array<std::optional<QString>, kSlots> valueText;
    std::array<std::optional<ValueFlag>, kSlots> valueFlag;
    std::optional<QString> cursorCaption;
    std::array<std::optional<QString>, kSlots> rangeHigh;
    std::array<std::optional<QString>, kSlots> rangeLow;
    std::array<std::optional<std::uint32_t>, kSlots> traceColour;
    std::array<std::optional<bool>, kSlots> chooserEnabled;
    std::optional<QString> debugText;
    std::optional<Date> endPicker;
};

// The navigation frame as the real navigation writes to it: how often each time box was written.
class RecordingNavigationView : public NavigationView {
public:
    void ShowMode(bool realTime) override { shownRealTime = realTime; }
    void ShowStartText(const QString& text) override
    {
        startText = text;
        // The count is kept apart from the text because writing the same text twice leaves
        // startText unchanged.
        ++startTimeSets;
    }
    void ShowEndText(const QString& text) override
    {
        endText = text;
        ++endTimeSets;
    }

    void ShowSteps(const std::array<QString, 4>& tags, const std::array<QString, 4>& tips) override
    {
        stepTags = tags;
        stepTips = tips;
    }

    // This is optional so that a mode never shown differs from a shown real-time value of false.
    std::optional<bool> shownRealTime;
    std::array<QString, 4> stepTags;
    std::array<QString, 4> stepTips;
    QString startText;
    QString endText;
    int startTimeSets = 0;
    int endTimeSets = 0;
};

} // namespace quorvel::historytest

