#pragma once

#include "common/Date.h"

#include <QString>

namespace quorvel {

// The most rows one fetch may hand to the buffer. Four tags of a million rows take about 24 MB; a longer
// answer is a wrong range or spacing, or a hostile server, and must not fill memory.
inline constexpr qint64 kMaxFetchRows = 1'000'000;

// What a fetch needs of the control's state at the moment it is made.
struct FetchRequest {
    // Real Time: a window ending now; History: one ending at historyEnd.
    bool realTime = true;
    Date historyEnd;
    // The control's NumTags: slots 0 .. numTags-1 take part.
    int numTags = 1;
    // Spacing of the requested samples in seconds.
    int sampleIntervalSec = 1;
    // Grid divisions of the shown window, for the time axis of a zoomed range.
    int divisions = 5;
    // The web server's address (BaseURL) for the web source.
    QString baseUrl;
};

} // namespace quorvel
