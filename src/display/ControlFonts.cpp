/*
 * Sets the font size and boldness of the control's text children, and resizes the children whose
 * size follows the font by scaling design sizes recorded in twips. Record and the constructor must
 * both run while the children still sit at their design places, since everything later is scaled
 * from what they read. ApplySize multiplies each design size by fontSize / 8, writes the result
 * through TwipGeometry and passes the size on to the chart. ApplyBold only changes the weight.
 * Layout is not rerun here.
 */
#include "display/ControlFonts.h"

#include "common/ChartDispid.h"
#include "display/ControlChildren.h"
#include "display/DatePicker.h"
#include "chart/FlpGrf.h"
#include "display/TwipGeometry.h"

#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <cmath>

namespace quorvel {

namespace {

// Positions in the recorded design sizes, as ControlChildren::DesignSizedChildren() lists the children.
enum DesignSlot {
    kHistWindowSlot,
    kTagSlot,
    kParameterSlot,
    kPtDescSlot,
    kValueSlot,
    kEuSlot,
    kEuLoSlot,
    kEuHiSlot,
    kStartTimeSlot,
    kEndTimeSlot,
    kZoomOutSlot,
    kStartPickerSlot,
    kTagEditSlot,
    kParameterComboSlot,
    kValueEditSlot,
    kEuLowHeadingSlot,
    kRealTimeSlot,
    kDesignSlotCount
};
// Each slot holds two entries, height at 2 × slot and width at 2 × slot + 1. The 17 slots give the
// 34 design sizes, so kRealTimeSlot (16) reads indices 32 and 33.
static_assert(2 * kDesignSlotCount == ControlFonts::kDesignSizeCount);

struct Scaled {
    double height;
    double width;
};

void SetFontSize(QWidget* child, int points)
{
    // Copies the child's present font so its family and weight survive; only the point size
    // changes.
    QFont font = child->font();
    font.setPointSize(points);
    child->setFont(font);
}

} // namespace

ControlFonts::ControlFonts(ControlChildren& children, QWidget& owner) : children_(children), owner_(owner)
{
    const TwipGeometry geometry(owner);
    const ControlChildren& c = children;
    // Only the rectangles read at construction are kept, and ApplySize scales from these rather
    // than from the present places, so repeated size changes do not compound their rounding.
    for (QWidget* nav : std::initializer_list<QWidget*>{c.fraNav, c.cmdLargeLeft, c.cmdStop, c.cmdLargeRight,
                                                        c.cmdLeft, c.cmdRightNow, c.cmdRight})
        navigationDesign_.emplace_back(nav, geometry.Read(*nav));
    for (QWidget* label : std::initializer_list<QWidget*>{c.txtNow, c.txtCursor, c.labelTag, c.labelDescription})
        labelDesignWidths_.emplace_back(label, geometry.Read(*label).width);
}

QFont ControlFonts::DesignFont()
{
    QFont font = QApplication::font();
    font.setPointSize(kDesignFontSize);
    return font;
}

ControlFonts::DesignSizes ControlFonts::Record(const ControlChildren& children, const QWidget& owner)
{
    const TwipGeometry geometry(owner);
    const auto sized = children.DesignSizedChildren();
    // Ties the number of children DesignSizedChildren returns to the array size at compile time,
    // so adding a child without growing kDesignSizeCount fails to build.
    static_assert(2 * std::tuple_size_v<decltype(sized)> == kDesignSizeCount);
    DesignSizes sizes{};
    for (std::size_t k = 0; k < sized.size(); ++k) {
        const TwipRect rect = geometry.Read(*sized[k]);
        sizes[2 * k] = rect.height;
        sizes[2 * k + 1] = rect.width;
    }
    return sizes;
}

std::vector<QWidget*> ControlFonts::TextChildren() const
{
    const ControlChildren& c = children_;
    std::vector<QWidget*> text{c.cmbHistWindow, c.txtStartTime, c.txtEndTime, c.cmdZoomOut, c.txtRealTime,
                               c.txtTagEdit,    c.txtValueEdit, c.cmbParameter, c.txtNow, c.txtCursor,
                               c.labelPHDConnectionStatus, c.labelTag, c.labelDescription, c.labelEuLow,
                               c.labelEuHigh, c.dtpkStartTime, c.dtpkEndTime, c.fraNav, c.cmdStop, c.cmdLeft,
                               c.cmdRight, c.cmdLargeLeft, c.cmdLargeRight, c.cmdRightNow};
    for (int i = 0; i < ControlChildren::kRows; ++i)
        text.insert(text.end(), {c.txtTag[i], c.txtParameter[i], c.txtPtDesc[i], c.txtValue[i], c.txtEu[i],
                                 c.txtEULO[i], c.txtEUHI[i]});
    return text;
}

void ControlFonts::ApplySize(int fontSize, const DesignSizes& designSizes)
{
    if (!IsValidSize(fontSize))
        return;
    const TwipGeometry geometry(owner_);
    // For size 12 the factor is 12 / 8 = 1.5, so a design height of 300 twips becomes 450; size 8
    // gives exactly 1 and returns the design sizes.
    const double factor = static_cast<double>(fontSize) / kDesignFontSize;
    auto scaled = [&](DesignSlot slot) {
        return Scaled{designSizes[2 * slot] * factor, designSizes[2 * slot + 1] * factor};
    };
    auto resize = [&](QWidget* child, Scaled size) { geometry.Resize(*child, size.width, size.height); };

    for (QWidget* child : TextChildren())
        SetFontSize(child, fontSize);

    // A combo box's height follows its font by itself; the list keeps its design width (the layout
    // widens it when its entries need more).
    const Scaled histWindow = scaled(kHistWindowSlot);
    geometry.Resize(*children_.cmbHistWindow, designSizes[2 * kHistWindowSlot + 1], histWindow.height);

    const ControlChildren& c = children_;
    for (int i = 0; i < ControlChildren::kRows; ++i) {
        resize(c.txtTag[i], scaled(kTagSlot));
        resize(c.txtParameter[i], scaled(kParameterSlot));
        resize(c.txtPtDesc[i], scaled(kPtDescSlot));
        resize(c.txtValue[i], scaled(kValueSlot));
        resize(c.txtEu[i], scaled(kEuSlot));
        resize(c.txtEULO[i], scaled(kEuLoSlot));
        resize(c.txtEUHI[i], scaled(kEuHiSlot));
    }
    const Scaled startTime = scaled(kStartTimeSlot);
    resize(c.txtStartTime, startTime);
    resize(c.txtEndTime, scaled(kEndTimeSlot));
    resize(c.cmdZoomOut, scaled(kZoomOutSlot));
    resize(c.txtRealTime, scaled(kRealTimeSlot));
    resize(c.txtTagEdit, scaled(kTagEditSlot));
    resize(c.txtValueEdit, scaled(kValueEditSlot));
    resize(c.cmbParameter, scaled(kParameterComboSlot));

    // Headings and the status line take the time boxes' new height; the two range headings also
    // stay as wide as the range boxes under them.
    geometry.Resize(*c.labelPHDConnectionStatus, geometry.Read(*c.labelPHDConnectionStatus).width, startTime.height);
    for (const auto& [label, designWidth] : labelDesignWidths_)
        geometry.Resize(*label, designWidth, startTime.height);
    const Scaled rangeHeading = scaled(kEuLowHeadingSlot);
    // Scaled is height then width, so both headings take the start-time box's scaled height and
    // the low-range heading slot's scaled width.
    resize(c.labelEuLow, {startTime.height, rangeHeading.width});
    resize(c.labelEuHigh, {startTime.height, rangeHeading.width});

    const Scaled picker = scaled(kStartPickerSlot);
    resize(c.dtpkStartTime, picker);
    resize(c.dtpkEndTime, picker);
    // The end picker's frame wraps it, with the picker's offset as the margin on every side.
    const TwipRect inFrame = geometry.Read(*c.dtpkEndTime);
    // With the picker at left 60 and width 2000 inside the frame, the frame becomes 2 × 60 + 2000
    // = 2120 wide. The picker must be resized first, since its new size is read back here.
    geometry.Resize(*c.fraEndTime, 2 * inFrame.left + inFrame.width, 2 * inFrame.top + inFrame.height);

    // The navigation buttons grow with their captions, and their places in the frame with them.
    for (const auto& [nav, design] : navigationDesign_) {
        // The frame keeps its position and only grows; the buttons inside it move as well as grow.
        if (nav == c.fraNav) {
            geometry.Resize(*nav, design.width * factor, design.height * factor);
            continue;
        }
        // Offsets and sizes round to the nearest twip, halves away from zero: a left of 105 at
        // factor 1.5 is 157.5 and becomes 158.
        auto times = [factor](int twips) { return static_cast<int>(std::lround(twips * factor)); };
        geometry.Write(*nav, {times(design.left), times(design.top), times(design.width), times(design.height)});
    }

    // The chart is not among TextChildren, so it gets the same point size through its own
    // property.
    c.flpGrf->Put(ChartDispid::kFontSize, fontSize);
}

void ControlFonts::ApplyBold(bool bold)
{
    for (QWidget* child : TextChildren()) {
        QFont font = child->font();
        font.setBold(bold);
        child->setFont(font);
    }
    // The chart's text follows the same boldness through its own property.
    children_.flpGrf->Put(ChartDispid::kFontBold, bold);
}

} // namespace quorvel
