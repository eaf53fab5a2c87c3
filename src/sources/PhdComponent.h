#pragma once

#include <QString>
#include <QVariant>

namespace quorvel {

class PhdTags;

// The process historian as the control reaches it: set the connection, log on, register tags, give a
// time range and fetch. Any implementation that honours these members serves: a real historian client,
// the simulator, or an object a script registers. Every member reports failure by throwing
// AutomationError; the caller shows its description on the status line.
//
// The control calls, in this order: on connecting SetHostName, SetSampleFrequency, SetMinimumConfidence,
// SetSampleMethod, Login; on registering Tags().removeAll() then Tags().Add per tag; on fetching
// SetSampleFrequency, SetSampleMethod, Tags().Count(), SetStartTime, SetEndTime, Fetch, then
// Tags().Item(tag)->UnpackResults per tag.
class PhdComponent {
public:
    virtual ~PhdComponent() = default;

    virtual void SetHostName(const QString& hostName) = 0;
    // Spacing of the fetched samples in seconds.
    virtual void SetSampleFrequency(int seconds) = 0;
    // The control asks for every sample (0) and filters by confidence itself.
    virtual void SetMinimumConfidence(int confidence) = 0;
    // "SNAPSHOT" or "AVERAGE" as the control holds it; passed on unchanged.
    virtual void SetSampleMethod(const QString& method) = 0;
    virtual void Login(const QString& userName, const QString& password) = 0;

    virtual PhdTags& Tags() = 0;

    // Either a relative time text ("NOW-60M" for sixty minutes ago, "NOW") or an automation date as a
    // double (days since 30 Dec 1899, local time).
    virtual void SetStartTime(const QVariant& start) = 0;
    virtual void SetEndTime(const QVariant& end) = 0;
    // Fills every registered tag with history for the range.
    virtual void Fetch() = 0;
};

} // namespace quorvel
