#pragma once

#include "sources/DemoCatalogue.h"

#include <QObject>
#include <vector>

namespace quorvel {

class GraphOCX;

// A host program as a plant display would have one: it defines four tags through the control's public
// interface and pushes their present values every second.
class DemoHost : public QObject {
    Q_OBJECT
public:
    static constexpr int kPushIntervalMs = 1000;

    explicit DemoHost(GraphOCX& control);

    // Defines the demo tags and shows them over `window` ("30m"), five minutes when empty.
    void DefineDemoTags(const QString& window = {});
    // Pushes the values of the present time.
    void PushValues();
    // Pushes and ticks `seconds` times over a clock pinned that far in the past, so a fresh window
    // already shows a trend; the clock is left pinned at the end of that stretch.
    void Prefill(int seconds);
    void StartLive();

    static std::vector<DemoTag> DemoTags();

private:
    GraphOCX& control_;
    std::vector<DemoTag> tags_;
};

} // namespace quorvel
