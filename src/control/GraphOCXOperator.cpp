// The operator aids of GraphOCX beyond the described behaviour: additions a user can see or switch, which
// leave the meaning of the automation interface as it is.
#include "control/GraphOCX.h"

#include "display/ControlLayout.h"
#include "history/CsvExport.h"
#include "interaction/Navigator.h"
#include "display/TagRows.h"

namespace quorvel {

void GraphOCX::ConnectOperatorAids()
{
    layout_->KeepRowsClearOfNavigation(true);
    rows_->SetValueFlagsShown(valueFlags_);
}

QString GraphOCX::ShownRangeCsv() const
{
    return CsvExport::Write(*history_, *tags_, navigator_->DisplayStart(), navigator_->DisplayEnd());
}

void GraphOCX::SetValueFlags(bool shown)
{
    if (shown == valueFlags_)
        return;
    valueFlags_ = shown;
    rows_->SetValueFlagsShown(shown);
    emit ValueFlagsChanged(shown);
}

} // namespace quorvel
