#pragma once

#include "display/LayoutSheet.h"

namespace quorvel {

// The placement rules of the control, on a sheet of twip rectangles. Each rule uses the values the rules
// before it have set. A size that comes out below zero is refused the way the container refuses it, by
// an automation error (380, "Invalid property value"), and everything after that point keeps its old value.
class LayoutRules {
public:
    static constexpr int kInvalidPropertyValue = 380;

    // Places the children for a control whose inner size is width × height twips (the rules in order,
    // top strip to editing panels). Row visibility and the sizes that follow it are SizeRows' business.
    static void Place(LayoutSheet& sheet, int width, int height, const LayoutOptions& options);

    // The sizes that depend on how many rows are shown: the legend shape spans the shown rows and the
    // right-axis frame reaches the last shown button. With no row in use both are left as they are.
    static void SizeRows(LayoutSheet& sheet, const LayoutOptions& options);

    // Rows in use, kept to the rows that exist.
    static int ShownRows(const LayoutOptions& options);
};

} // namespace quorvel
