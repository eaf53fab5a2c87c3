#pragma once

#include <QString>
#include <QVariantList>

namespace quorvel {

// One entry of the chart's call record: kind "put", "get" or "call", the DISPID, and the arguments
// (an indexed put lists its indexes, then the value).
struct ChartCall {
    QString kind;
    int dispid = 0;
    QVariantList args;
};

} // namespace quorvel
