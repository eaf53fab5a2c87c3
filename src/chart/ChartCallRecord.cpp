/*
 * Keeps the call log as compact entries and turns them into ChartCall values only on Take. While
 * recording is off, Record and RecordPoint store nothing, and both trim the oldest half once the
 * log reaches kMaxCalls.
 */
#include "chart/ChartCallRecord.h"

#include <QString>

namespace quorvel {

void ChartCallRecord::MakeRoom()
{
    // Trimming before the push keeps the size at most kMaxCalls: at 500000 entries the first
    // 250000 go, leaving the newer half.
    if (entries_.size() >= kMaxCalls)
        entries_.erase(entries_.begin(), entries_.begin() + static_cast<std::ptrdiff_t>(kMaxCalls / 2));
}

void ChartCallRecord::Record(Kind kind, int dispid, QVariantList args)
{
    if (!recording_)
        return;
    MakeRoom();
    Entry entry;
    entry.kind = kind;
    entry.dispid = dispid;
    entry.args = std::move(args);
    entries_.push_back(std::move(entry));
}

// Out of line, so the point write that calls it stays a few instructions without a stack frame.
void ChartCallRecord::RecordPoint(int dispid, int point, int trace, double value)
{
    if (!recording_)
        return;
    MakeRoom();
    Entry entry;
    entry.dispid = dispid;
    entry.point = point;
    entry.trace = trace;
    entry.value = value;
    entry.compactPoint = true;
    entries_.push_back(std::move(entry));
}

std::vector<ChartCall> ChartCallRecord::Take()
{
    static const QString kKinds[] = {QStringLiteral("put"), QStringLiteral("get"), QStringLiteral("call")};
    std::vector<ChartCall> taken;
    taken.reserve(entries_.size());
    for (Entry& entry : entries_) {
        ChartCall call{kKinds[entry.kind], entry.dispid, std::move(entry.args)};
        // A compact point entry has no args list, and its kind stays kPut. Its arguments are
        // rebuilt here as point, trace, value.
        if (entry.compactPoint)
            call.args = QVariantList{entry.point, entry.trace, entry.value};
        taken.push_back(std::move(call));
    }
    entries_.clear();
    return taken;
}

} // namespace quorvel
