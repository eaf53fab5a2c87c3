#pragma once

#include "display/LayoutSheet.h"
#include "display/RowCompaction.h"

class QWidget;

namespace quorvel {

class ControlChildren;

// Places the control's children whenever it is resized and shows the tag rows in use. The rules
// themselves are LayoutRules, on a sheet of twip rectangles read from and written back to the children.
class ControlLayout {
public:
    ControlLayout(ControlChildren& children, QWidget& owner);

    // Places every child from the owner's inner width and height, in twips, with room for the texts in
    // the children's present font. The descriptions are shown or hidden first. Throws AutomationError
    // (380, "Invalid property value") at the rule where a size comes out below zero; what the rules
    // before it placed is kept, and everything after it keeps its old place (the caller reports it).
    void Layout(const LayoutOptions& options);

    // Which children of each row are visible, the description heading, the legend's height and the
    // right-axis frame's height. Ends every layout; also runs on its own whenever NumTags changes.
    void ShowRows(const LayoutOptions& options);

    // The history-window list follows TimebaseVisible; the zoom text is shown only while zoomed, and
    // never while the time base is hidden (it would sit on the first column, which then starts at the edge).
    void ApplyTimebaseVisible(bool timebaseVisible, bool zoomed);

    // The children's present places, in twips.
    LayoutSheet Sheet() const;

    // With `keep`, a control too small for the rows beside the navigation frame hides parts of the rows
    // (RowCompaction) instead of letting them run under the frame. Off, the placement rules alone apply.
    void KeepRowsClearOfNavigation(bool keep) { keepRowsClear_ = keep; }
    // What the last layout left out of the rows.
    RowCut Cut() const { return cut_; }
    // With `fill`, fewer tags than rows let the chart take the empty rows' room (EmptyRowsFill); off, the
    // placement is the rules' own. The fill depends on NumTags: a change of it needs a full layout.
    void SetChartFillsEmptyRows(bool fill) { fillEmptyRows_ = fill; }
    // How far the last layout moved the chart's bottom down into the empty rows, in twips.
    int FillDrop() const { return fillDrop_; }

private:
    void Write(const LayoutSheet& sheet);
    // The texts the placement makes room for, measured in the text children's present font.
    LayoutText Text() const;
    // The descriptions and their heading follow PtDescVisible (a description only in a row in use).
    void ShowDescriptions(const LayoutOptions& options);

    ControlChildren& children_;
    QWidget& owner_;
    bool keepRowsClear_ = false;
    RowCut cut_ = RowCut::None;
    bool fillEmptyRows_ = false;
    int fillDrop_ = 0;
};

} // namespace quorvel
