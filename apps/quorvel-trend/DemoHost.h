#pragma once

#include "sources/DemoCatalogue.h"

#include <QObject>
#include <vector>

namespace quorvel {

class GraphOCX;

// A host program as a plant display would have one: it logs the control on to the simulated historian,
// defines four tags through the control's public interface when the control reports the historian ready
// (the chosen window of history is then fetched and drawn), and pushes their present values every second,
// so the live trend continues from the fetched history.
class DemoHost : public QObject {
    Q_OBJECT
public:
    static constexpr int kPushIntervalMs = 1000;

    // `window` ("30m") is the history window to show; empty keeps the control's own. With `webUrl` the
    // host puts the control on the web source with that base address instead of the historian.
    DemoHost(GraphOCX& control, QString window, QString webUrl = {});

    // Logs on at once rather than at the connect timer's first tick, or, on the web source, defines the
    // tags at once, which fetches their window from the server. With `liveSeconds`, the window is
    // fetched that many seconds in the past and the live trend then pushed and ticked up to the present,
    // so a picture shows both; the clock is left pinned at the present.
    void Connect(int liveSeconds = 0);
    // Pushes the values of the present time.
    void PushValues();
    void StartLive();

    static std::vector<DemoTag> DemoTags();

private:
    // PhdReady: the tags are defined, which fetches their history.
    void DefineDemoTags();

    GraphOCX& control_;
    QString window_;
    QString webUrl_;
    std::vector<DemoTag> tags_;
};

} // namespace quorvel
