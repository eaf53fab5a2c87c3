#pragma once

#include "display/LayoutSheet.h"

namespace quorvel {

// The placement rules of the control, on a sheet of twip rectangles. Each rule uses the values the rules
// before it have set. A size that comes out below zero is refused the way the container refuses it, by
// an automation error (380, "Invalid property value"), and everything after that point keeps its old value.
//
// A child that shows a text of its own (the clock, the time boxes, the values and ranges, the window list,
// the headings) is widened, where the font has grown past what its scaled size holds, to the room its
// widest text needs; it is never narrowed below the size the font scaling gave it.
class LayoutRules {
public:
    static constexpr int kInvalidPropertyValue = 380;

    // Room around the text inside a text box: its frame and inner margins on both sides, and the caret.
    static constexpr int kBoxTextPadding = 150;
    // Room around the text of a drop-down list: the frame, the margins and the arrow button.
    static constexpr int kListTextPadding = 450;
    // Room around a heading's or the clock's text: a label has no frame, only a small margin.
    static constexpr int kLabelTextPadding = 60;
    // The widest value and range texts a row is laid out for: four figures, two decimals and a sign.
    static constexpr const char16_t* kValueSample = u"-1234.56";

    // Places the children for a control whose inner size is width × height twips (the rules in order,
    // top strip to editing panels). Row visibility and the sizes that follow it are SizeRows' business.
    static void Place(LayoutSheet& sheet, int width, int height, const LayoutOptions& options,
                      const LayoutText& text = {});

    // The room a text child needs across: the widest of `texts` plus `padding`, or `width` when that is
    // more (or when there is no measure).
    static int Fit(int width, const QStringList& texts, int padding, const LayoutText& text);

    // A date in `pattern` for every month, so the widest month name in the font is among them.
    static QStringList DateSamples(QStringView pattern);

    // The sizes that depend on how many rows are shown: the legend shape spans the shown rows and the
    // right-axis frame reaches the last shown button. With no row in use both are left as they are.
    static void SizeRows(LayoutSheet& sheet, const LayoutOptions& options);

    // Rows in use, kept to the rows that exist.
    static int ShownRows(const LayoutOptions& options);
};

} // namespace quorvel
