/*
 * Places the control's children by reading their present rectangles into a LayoutSheet, running
 * the placement rules on it from the owner's size in twips, and writing the sheet back. ShowRows
 * then sets which row parts are visible and sizes the rows from the written places. ForEachPlaced
 * is the one pairing of sheet rectangles with child widgets, used for both reading and writing, so
 * a child it leaves out is neither read nor moved. The last row cut and chart drop are kept for
 * the rest of the control to query.
 */
#include "display/ControlLayout.h"

#include "display/ControlChildren.h"
#include "display/DatePicker.h"
#include "display/EmptyRowsFill.h"
#include "chart/FlpGrf.h"
#include "display/LayoutRules.h"
#include "display/LegendLine.h"
#include "display/TwipGeometry.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace quorvel {

namespace {

// Pairs every rectangle of the sheet with the child it stands for. Sheet may be const or not.
template <typename Sheet, typename Visit>
void ForEachPlaced(Sheet& s, const ControlChildren& c, Visit visit)
{
    visit(s.txtRealTime, c.txtRealTime);
    visit(s.cmdZoomOut, c.cmdZoomOut);
    visit(s.labelPHDConnectionStatus, c.labelPHDConnectionStatus);
    visit(s.txtNow, c.txtNow);
    visit(s.flpGrf, c.flpGrf);
    visit(s.txtStartTime, c.txtStartTime);
    visit(s.dtpkStartTime, c.dtpkStartTime);
    visit(s.cmdStartTimeOK, c.cmdStartTimeOK);
    visit(s.cmdStartTimeCancel, c.cmdStartTimeCancel);
    visit(s.txtEndTime, c.txtEndTime);
    visit(s.fraEndTime, c.fraEndTime);
    visit(s.cmdEndTimeOK, c.cmdEndTimeOK);
    visit(s.cmdEndTimeCancel, c.cmdEndTimeCancel);
    visit(s.fraNav, c.fraNav);
    visit(s.cmbHistWindow, c.cmbHistWindow);
    visit(s.txtZoomWindow, c.txtZoomWindow);
    visit(s.txtCursor, c.txtCursor);
    visit(s.labelTag, c.labelTag);
    visit(s.labelDescription, c.labelDescription);
    visit(s.labelEuHigh, c.labelEuHigh);
    visit(s.labelEuLow, c.labelEuLow);
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        visit(s.optPoint[i], c.optPoint[i]);
        visit(s.txtTag[i], c.txtTag[i]);
        visit(s.txtParameter[i], c.txtParameter[i]);
        visit(s.txtPtDesc[i], c.txtPtDesc[i]);
        visit(s.txtValue[i], c.txtValue[i]);
        visit(s.txtEu[i], c.txtEu[i]);
        visit(s.txtEULO[i], c.txtEULO[i]);
        visit(s.txtEUHI[i], c.txtEUHI[i]);
        visit(s.lineLegend[i], c.lineLegend[i]);
        visit(s.optAxisRight[i], c.optAxisRight[i]);
    }
    visit(s.shapeLegend, c.shapeLegend);
    visit(s.fraAxisRight, c.fraAxisRight);
    visit(s.fraTagEdit, c.fraTagEdit);
    visit(s.txtTagEdit, c.txtTagEdit);
    visit(s.cmbParameter, c.cmbParameter);
    visit(s.cmdTagEditOK, c.cmdTagEditOK);
    visit(s.cmdTagEditCancel, c.cmdTagEditCancel);
    visit(s.fraValueEdit, c.fraValueEdit);
    visit(s.txtValueEdit, c.txtValueEdit);
    visit(s.cmdValueEditOK, c.cmdValueEditOK);
    visit(s.cmdValueEditCancel, c.cmdValueEditCancel);
}

} // namespace

ControlLayout::ControlLayout(ControlChildren& children, QWidget& owner) : children_(children), owner_(owner) {}

LayoutSheet ControlLayout::Sheet() const
{
    const TwipGeometry geometry(owner_);
    LayoutSheet sheet;
    ForEachPlaced(sheet, children_, [&](TwipRect& rect, QWidget* child) { rect = geometry.Read(*child); });
    return sheet;
}

void ControlLayout::Write(const LayoutSheet& sheet)
{
    const TwipGeometry geometry(owner_);
    ForEachPlaced(sheet, children_,
                  [&](const TwipRect& rect, QWidget* child) { geometry.Write(*child, rect); });
}

LayoutText ControlLayout::Text() const
{
    const ControlChildren& c = children_;
    LayoutText text;
    // Every text child has the font FontSize and FontBold gave them all; a value box stands for them.
    const QFontMetrics metrics(c.txtValue[0]->font());
    const TwipGeometry geometry(owner_);
    // The lambda holds copies of the metrics and geometry, so the width function stays usable
    // after this method returns. A width in pixels becomes twips along x, the direction the text
    // runs.
    text.width = [metrics, geometry](const QString& shown) {
        return geometry.ToTwipsX(metrics.horizontalAdvance(shown));
    };
    // Every entry of the history-window list is passed on, not only the one shown.
    for (int i = 0; i < c.cmbHistWindow->count(); ++i)
        text.windowNames.append(c.cmbHistWindow->itemText(i));
    text.tagHeading = c.labelTag->text();
    text.descriptionHeading = c.labelDescription->text();
    text.euHighHeading = c.labelEuHigh->text();
    text.euLowHeading = c.labelEuLow->text();
    text.cursorHeading = c.txtCursor->text();
    return text;
}

void ControlLayout::ShowDescriptions(const LayoutOptions& options)
{
    const int shown = LayoutRules::ShownRows(options);
    for (int i = 0; i < ControlChildren::kRows; ++i)
        children_.txtPtDesc[i]->setVisible(i < shown && options.ptDescVisible && cut_ == RowCut::None);
    children_.labelDescription->setVisible(options.ptDescVisible && cut_ == RowCut::None);
}

void ControlLayout::Layout(const LayoutOptions& options)
{
    // Whether the descriptions show does not depend on where anything goes, so a layout that stops on a
    // size it cannot set still hides them when PtDescVisible asks it to.
    ShowDescriptions(options);
    const TwipGeometry geometry(owner_);
    LayoutSheet sheet = Sheet();
    try {
        const int width = geometry.ToTwipsX(owner_.width());
        const int height = geometry.ToTwipsY(owner_.height());
        // Only the compacting path sets cut_; with it off, cut_ keeps the value of the last
        // compacting layout.
        if (keepRowsClear_)
            cut_ = RowCompaction::Place(sheet, width, height, options, Text());
        else
            LayoutRules::Place(sheet, width, height, options, Text());
        // The fill works on the rules' finished sheet and the same height, so it can only move
        // what was already placed. With the fill off, the reported drop is 0.
        fillDrop_ = fillEmptyRows_ ? EmptyRowsFill::Apply(sheet, height, options) : 0;
    } catch (...) {
        // What the rules before the failing one placed stays placed, as it would have been assigned.
        Write(sheet);
        // The sheet is written before rethrowing, so the caller sees the places up to the failing
        // rule, and ShowRows does not run.
        throw;
    }
    Write(sheet);
    // ShowRows comes after Write because it reads the children's places again and sizes the rows
    // from them.
    ShowRows(options);
}

void ControlLayout::ShowRows(const LayoutOptions& options)
{
    const int shown = LayoutRules::ShownRows(options);
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        const bool inUse = i < shown;
        for (QWidget* child : std::initializer_list<QWidget*>{
                 children_.optPoint[i], children_.txtTag[i], children_.txtParameter[i], children_.lineLegend[i],
                 children_.txtValue[i], children_.optAxisRight[i]})
            child->setVisible(inUse);
        // RowCut is compared by order: a cut at Units or beyond hides the units box, and one at
        // Ranges or beyond hides both range boxes and their headings.
        children_.txtEu[i]->setVisible(inUse && cut_ < RowCut::Units);
        children_.txtEUHI[i]->setVisible(inUse && cut_ < RowCut::Ranges);
        children_.txtEULO[i]->setVisible(inUse && cut_ < RowCut::Ranges);
    }
    children_.labelEuHigh->setVisible(cut_ < RowCut::Ranges);
    children_.labelEuLow->setVisible(cut_ < RowCut::Ranges);
    ShowDescriptions(options);

    LayoutSheet sheet = Sheet();
    try {
        // SizeRows runs on the places just written, with visibility already set; on failure the
        // partial sheet is written back, as in Layout.
        LayoutRules::SizeRows(sheet, options);
    } catch (...) {
        Write(sheet);
        throw;
    }
    Write(sheet);
}

void ControlLayout::ApplyTimebaseVisible(bool timebaseVisible, bool zoomed)
{
    children_.cmbHistWindow->setVisible(timebaseVisible);
    children_.txtZoomWindow->setVisible(timebaseVisible && zoomed);
}

} // namespace quorvel
