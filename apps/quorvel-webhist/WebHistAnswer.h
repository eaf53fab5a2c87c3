#pragma once

#include "WebHistQuery.h"
#include "common/Date.h"
#include "sources/SimulatedHistory.h"

#include <QString>
#include <string>
#include <vector>

namespace quorvel {

// The XML answer to one web history request, from the same plant model as the simulated historian
// (SimulatedHistory, SNAPSHOT), so the web source and the historian show the same plant:
//
//   <?xml version="1.0" encoding="UTF-8"?>
//   <WebHistory>
//    <Tags NumTags="2"><Tag>FIC101.PV</Tag><Tag>LIC205.PV</Tag></Tags>
//    <History NumRecords="121" SampleIntervalSec="15">
//     <Rec V1="41.25" V2="62.5">2026-12-05 09:30:00</Rec>
//     ...
//    </History>
//   </WebHistory>
//
// The records are the sample times within [end - window, end] on the grid of whole multiples of the
// interval, oldest first; values in the C locale, shortest round-trip form; times as ISO 8601 local times.
// It is written piece by piece, so a long answer is never held whole.
class WebHistAnswer {
public:
    WebHistAnswer(const WebHistQuery& query, Date now);

    Date Start() const { return start_; }
    Date End() const { return end_; }
    qint64 NumRecords() const { return grid_.count; }

    std::string Head() const;
    // Records first .. first + count - 1 (clamped to the answer's).
    std::string Records(qint64 first, qint64 count) const;
    std::string Tail() const;
    // The whole answer at once, for small ones.
    std::string Whole() const;

private:
    struct TagSignal {
        QString name;
        QString parameter;
    };

    std::vector<TagSignal> tagSignals_;
    QStringList tagTexts_;
    int sampleIntervalSec_;
    Date start_;
    Date end_;
    SimulatedHistory::Grid grid_;
    SimulatedHistory history_;
};

} // namespace quorvel
