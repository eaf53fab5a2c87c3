#pragma once

#include <QVariantList>

namespace quorvel {

// One registered tag of a historian component, holding the history of the last fetch.
class PhdTagItem {
public:
    virtual ~PhdTagItem() = default;

    // Hands out the last fetch, oldest first, three lists of equal length indexed from 0:
    // values (numbers), timestamps (automation dates as numbers of days, or QDateTime) and confidences
    // (numbers, 0..100). Lists of variants, so that a component served by a script can fill them from
    // its own arrays. Throws AutomationError on failure.
    virtual void UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences) = 0;
};

} // namespace quorvel
