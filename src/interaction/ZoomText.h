#pragma once

#include <QString>
#include <QtGlobal>

namespace quorvel {

// The zoomed span as the box under the window list shows it: "Zoom:  " then, from a day up, the days
// and "d  ", then hours, minutes and seconds as 00:00:00.
class ZoomText {
public:
    static QString Format(qint64 seconds);
};

} // namespace quorvel
