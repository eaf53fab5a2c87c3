#pragma once

#include "common/TagSlots.h"
#include "display/TwipGeometry.h"

#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <string>
#include <utility>

namespace quorvel {

// The settings of the control that the placement depends on, besides its size.
struct LayoutOptions {
    int numTags;
    bool ptDescVisible;
    bool timebaseVisible;
};

// What the text children have to show in full, and how wide a text is in their font. Every text child
// carries the same font (FontSize and FontBold set them all), so one measure serves. Without a measure the
// placement leaves every width as the font scaling set it.
struct LayoutText {
    // Twips a text takes across, in the text children's font.
    using Measure = std::function<int(const QString&)>;
    Measure width;
    // The history-window list's entries.
    QStringList windowNames;
    // The column headings' present captions; the values heading also has to hold a cursor time.
    QString tagHeading, descriptionHeading, euHighHeading, euLowHeading, cursorHeading;
};

// Every placed child's rectangle in twips, relative to its own parent (the control, or the frame that
// holds it), named after the child. The placement rules read and write this table only, so they run and
// are checked without a window.
struct LayoutSheet {
    static constexpr int kRows = kTagSlots;
    using Row = std::array<TwipRect, kRows>;

    // Top strip.
    TwipRect txtRealTime, cmdZoomOut, labelPHDConnectionStatus, txtNow;
    // Chart and the range under it.
    TwipRect flpGrf;
    TwipRect txtStartTime, dtpkStartTime, cmdStartTimeOK, cmdStartTimeCancel;
    TwipRect txtEndTime, fraEndTime, cmdEndTimeOK, cmdEndTimeCancel;
    // Bottom block.
    TwipRect fraNav, cmbHistWindow, txtZoomWindow;
    TwipRect txtCursor, labelTag, labelDescription, labelEuHigh, labelEuLow;
    Row optPoint, txtTag, txtParameter, txtPtDesc, txtValue, txtEu, txtEULO, txtEUHI;
    TwipRect shapeLegend;
    Row lineLegend;
    TwipRect fraAxisRight;
    Row optAxisRight; // inside fraAxisRight
    // Editing panels: the frames' sizes and their insides.
    TwipRect fraTagEdit, txtTagEdit, cmbParameter, cmdTagEditOK, cmdTagEditCancel;
    TwipRect fraValueEdit, txtValueEdit, cmdValueEditOK, cmdValueEditCancel;

    bool operator==(const LayoutSheet&) const = default;

    // Every rectangle with its child's name (array elements as name_i), for comparing and reporting sheets.
    template <typename Visit>
    void ForEachRect(Visit visit) const
    {
        const std::pair<const char*, const TwipRect*> single[] = {
            {"txtRealTime", &txtRealTime}, {"cmdZoomOut", &cmdZoomOut},
            {"labelPHDConnectionStatus", &labelPHDConnectionStatus}, {"txtNow", &txtNow}, {"flpGrf", &flpGrf},
            {"txtStartTime", &txtStartTime}, {"dtpkStartTime", &dtpkStartTime}, {"cmdStartTimeOK", &cmdStartTimeOK},
            {"cmdStartTimeCancel", &cmdStartTimeCancel}, {"txtEndTime", &txtEndTime}, {"fraEndTime", &fraEndTime},
            {"cmdEndTimeOK", &cmdEndTimeOK}, {"cmdEndTimeCancel", &cmdEndTimeCancel}, {"fraNav", &fraNav},
            {"cmbHistWindow", &cmbHistWindow}, {"txtZoomWindow", &txtZoomWindow}, {"txtCursor", &txtCursor},
            {"labelTag", &labelTag}, {"labelDescription", &labelDescription}, {"labelEuHigh", &labelEuHigh},
            {"labelEuLow", &labelEuLow}, {"shapeLegend", &shapeLegend}, {"fraAxisRight", &fraAxisRight},
            {"fraTagEdit", &fraTagEdit}, {"txtTagEdit", &txtTagEdit}, {"cmbParameter", &cmbParameter},
            {"cmdTagEditOK", &cmdTagEditOK}, {"cmdTagEditCancel", &cmdTagEditCancel}, {"fraValueEdit", &fraValueEdit},
            {"txtValueEdit", &txtValueEdit}, {"cmdValueEditOK", &cmdValueEditOK},
            {"cmdValueEditCancel", &cmdValueEditCancel}};
        for (const auto& [name, rect] : single)
            visit(std::string(name), *rect);
        const std::pair<const char*, const Row*> rows[] = {
            {"optPoint", &optPoint}, {"txtTag", &txtTag}, {"txtParameter", &txtParameter}, {"txtPtDesc", &txtPtDesc},
            {"txtValue", &txtValue}, {"txtEu", &txtEu}, {"txtEULO", &txtEULO}, {"txtEUHI", &txtEUHI},
            {"lineLegend", &lineLegend}, {"optAxisRight", &optAxisRight}};
        for (const auto& [name, row] : rows)
            for (int i = 0; i < kRows; ++i)
                visit(std::string(name) + '_' + std::to_string(i), (*row)[i]);
    }
};

} // namespace quorvel
