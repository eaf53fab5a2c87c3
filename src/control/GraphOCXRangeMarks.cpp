/*
 * Range marks are switched on at connect time, and the chart holds their state, so the setter
 * emits RangeMarksChanged only when the chart's value really changes.
 */
#include "control/GraphOCX.h"

#include "chart/FlpGrf.h"
#include "display/ControlChildren.h"

namespace quorvel {

void GraphOCX::ConnectRangeMarks() { children_->flpGrf->SetRangeMarks(true); }

bool GraphOCX::RangeMarks() const { return children_->flpGrf->RangeMarks(); }

void GraphOCX::SetRangeMarks(bool shown)
{
    if (shown == RangeMarks())
        return;
    children_->flpGrf->SetRangeMarks(shown);
    emit RangeMarksChanged(shown);
}

} // namespace quorvel
