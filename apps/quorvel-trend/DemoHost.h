#pragma once

#include "sources/DemoCatalogue.h"

#include <QObject>
#include <QStringList>
#include <vector>

namespace quorvel {

class GraphOCX;

// The container's host, as a plant display has one: it defines its tags on the control through the
// public interface when the historian reports ready (the chosen window of history is then fetched and
// drawn), defines the tag a user names in the control's tag panel, and pushes the present values of its
// tags every second from the plant (the process model the simulated historian and the reference web
// server answer from), so the live trend continues from the fetched history.
class DemoHost : public QObject {
    Q_OBJECT
public:
    static constexpr int kPushIntervalMs = 1000;

    // `window` ("30m") is the history window to show; empty keeps the control's own. `tags` are the tags
    // to define ("FIC101.PV"), at most four; empty takes the four demo loops.
    DemoHost(GraphOCX& control, QString window, const QStringList& tags = {});

    // Starts on the control's data source: on the historian it logs on at once rather than at the connect
    // timer's first tick (or, already logged on, defines the tags again); on the web source it defines the
    // tags, which fetches their window from the server. With `liveSeconds`, the window is fetched that
    // many seconds in the past and the live trend then pushed and ticked up to the present, so a picture
    // shows both; the clock is left pinned at the present.
    void Connect(int liveSeconds = 0);
    // Pushes the values of the present time; nothing before the tags are defined.
    void PushValues();
    void StartLive();

    static std::vector<DemoTag> DemoTags();
    // What the host knows of a tag: the demo plant's entry, or a loop on 0..100 for any other name.
    static DemoTag Describe(const QString& name, const QString& parameter);
    // The tags of the slots, as last defined ("" for a cleared slot).
    QStringList DefinedTags() const;

private:
    // PhdReady: the tags are defined, which fetches their history.
    void DefineHostTags();
    void ShowTag(int index, const DemoTag& tag);
    void TagSelected(int index, const QString& name, const QString& parameter);
    void TagDeleted(int index);

    GraphOCX& control_;
    QString window_;
    std::vector<DemoTag> wanted_;
    // One entry per slot in use once defined; a cleared slot has an empty name and is pushed as NaN.
    std::vector<DemoTag> defined_;
};

} // namespace quorvel
