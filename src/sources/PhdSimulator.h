#pragma once

#include "sources/PhdComponent.h"
#include "sources/PhdSimulatorTags.h"
#include "sources/PhdTimeSpec.h"
#include "sources/SimulatedHistory.h"

namespace quorvel {

class ComponentRegistry;

// "VisualPHDSim.Data": a historian that needs no server. It answers from ProcessSignalModel, so the
// control can be demonstrated and tested against a whole historian contract: logon, tag registration,
// relative and absolute ranges, SNAPSHOT and AVERAGE samples (see SimulatedHistory), gaps of low
// confidence, and the refusals a real historian makes, each an AutomationError with a number of
// PhdSimulatorError.
//
// Refused: Fetch and every tag-list member before Login; Login with an empty user name or host name (any
// password is accepted); a sample spacing below one second; a minimum confidence outside 0-100; a start
// or end it cannot read (PhdTimeSpec); at Fetch, a missing start or end, an end before the start, a
// sample method other than SNAPSHOT or AVERAGE, and more than kMaxSamplesPerTag samples per tag. A
// refused fetch leaves the results of the last good one.
class PhdSimulator : public PhdComponent {
public:
    static constexpr const char* kProgId = "VisualPHDSim.Data";
    // A year of one-minute samples is about half a million; more than this is a mistake in the range or
    // the spacing, and would only fill memory.
    static constexpr qint64 kMaxSamplesPerTag = 1'000'000;

    // Serves kProgId by this simulator. ComponentRegistry::Instance registers it, so every control of
    // the process can create it; a registry of its own (in a test) calls this itself.
    static void RegisterIn(ComponentRegistry& registry);

    void SetHostName(const QString& hostName) override;
    void SetSampleFrequency(int seconds) override;
    void SetMinimumConfidence(int confidence) override;
    void SetSampleMethod(const QString& method) override;
    void Login(const QString& userName, const QString& password) override;

    PhdTags& Tags() override { return tags_; }

    void SetStartTime(const QVariant& start) override;
    void SetEndTime(const QVariant& end) override;
    void Fetch() override;

private:
    SimulatedHistory::Method MethodToFetch() const;

    QString hostName_;
    int sampleFrequencySec_ = 1;
    int minimumConfidence_ = 0;
    QString sampleMethod_ = QStringLiteral("SNAPSHOT");
    bool loggedOn_ = false;
    PhdSimulatorTags tags_;
    PhdTimeSpec start_;
    PhdTimeSpec end_;
    SimulatedHistory history_;
};

} // namespace quorvel
