#pragma once

#include "display/TwipGeometry.h"

#include <QFont>
#include <array>
#include <utility>
#include <vector>

class QWidget;

namespace quorvel {

class ControlChildren;

// FontSize and FontBold: the text children's fonts, and the sizes that follow the font size, scaled
// from the design sizes recorded when the control was created. The layout is not re-run here; the
// control runs it after, and it widens what shows a text of its own to the room the font needs.
class ControlFonts {
public:
    // The point size the design sizes were drawn for; FontSize at this value restores them exactly.
    static constexpr int kDesignFontSize = 8;
    // Font sizes outside this range are ignored: a size below one point has no font and would give
    // negative or empty children; above it no font exists.
    static constexpr int kMinFontSize = 1;
    static constexpr int kMaxFontSize = 1638;
    static constexpr int kDesignSizeCount = 34;
    using DesignSizes = std::array<int, kDesignSizeCount>;

    // Takes the children at their design places: the navigation frame's insides and the widths of the
    // labels sized by their text are recorded here, beside the design sizes the control keeps.
    ControlFonts(ControlChildren& children, QWidget& owner);

    // The design font: the application's own family (the control's design face is not on every
    // machine) at the design point size.
    static QFont DesignFont();

    // Height then width, in twips, of each of ControlChildren::DesignSizedChildren(), in that order.
    static DesignSizes Record(const ControlChildren& children, const QWidget& owner);

    static bool IsValidSize(int fontSize) { return fontSize >= kMinFontSize && fontSize <= kMaxFontSize; }

    // Font size s (points) for the text children; their scaled sizes are design × s / 8. Sizes outside
    // IsValidSize change nothing.
    void ApplySize(int fontSize, const DesignSizes& designSizes);
    void ApplyBold(bool bold);

private:
    // Every child whose font FontSize and FontBold set.
    std::vector<QWidget*> TextChildren() const;

    ControlChildren& children_;
    QWidget& owner_;
    // The navigation frame and its buttons, whose places inside the frame scale with their sizes, so
    // the frame stays a grid of buttons whatever the font.
    std::vector<std::pair<QWidget*, TwipRect>> navigationDesign_;
    // The clock and the headings whose width the layout fits to their text: a new font starts them
    // from their design width again, so a smaller font gives back the room a larger one took.
    std::vector<std::pair<QWidget*, int>> labelDesignWidths_;
};

} // namespace quorvel
