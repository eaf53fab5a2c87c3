// The operator aids of GraphOCX beyond the described behaviour: additions a user can see or switch, which
// leave the meaning of the automation interface as it is.
#include "control/GraphOCX.h"

#include "display/ControlLayout.h"

namespace quorvel {

void GraphOCX::ConnectOperatorAids() { layout_->KeepRowsClearOfNavigation(true); }

} // namespace quorvel
