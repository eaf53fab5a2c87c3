/*
 * Copies the samples handed over at the last Fetch into the three output lists, clearing them
 * first so that earlier contents never remain.
 */
#include "sources/PhdSimulatorTagItem.h"

namespace quorvel {

void PhdSimulatorTagItem::UnpackResults(QVariantList& values, QVariantList& timestamps, QVariantList& confidences)
{
    values.clear();
    timestamps.clear();
    confidences.clear();
    // The count comes from the values, and the timestamps and confidences are read at the same
    // indices.
    const auto count = static_cast<qsizetype>(samples_.values.size());
    values.reserve(count);
    timestamps.reserve(count);
    confidences.reserve(count);
    for (qsizetype i = 0; i < count; ++i) {
        const auto at = static_cast<std::size_t>(i);
        values.append(samples_.values[at]);
        timestamps.append(samples_.timestamps[at]);
        confidences.append(samples_.confidences[at]);
    }
}

} // namespace quorvel
