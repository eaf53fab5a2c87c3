// The chart taking the room of the tag rows not in use, as an option.
#include "control/GraphOCX.h"

#include "display/ControlLayout.h"

namespace quorvel {

void GraphOCX::SetChartFillsEmptyRows(bool fill)
{
    if (fill == chartFillsEmptyRows_)
        return;
    chartFillsEmptyRows_ = fill;
    layout_->SetChartFillsEmptyRows(fill);
    // How far the chart reaches depends on the tag count: while the option is on, a new count lays the
    // control out afresh rather than only showing or hiding rows.
    if (fill)
        fillRelayout_ = connect(this, &GraphOCX::NumTagsChanged, this, [this] { LayoutControl(); });
    else
        disconnect(fillRelayout_);
    LayoutControl();
    emit ChartFillsEmptyRowsChanged(fill);
}

} // namespace quorvel
