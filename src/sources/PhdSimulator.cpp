/*
 * A historian component that generates history instead of reading a server. Each setter checks and
 * stores its setting, and Login requires a host and a user name before opening the tag list. Fetch
 * runs only after Login and once both ends are set. It resolves the range against a single clock
 * reading, lays a sample grid over it and generates every registered tag's samples. Only after all
 * of them are generated does it hand each tag item its results.
 */
#include "sources/PhdSimulator.h"

#include "common/Clock.h"
#include "sources/ComponentRegistry.h"
#include "sources/PhdSimulatorError.h"

#include <vector>

namespace quorvel {

// The registered factory makes a new simulator on each call.
void PhdSimulator::RegisterIn(ComponentRegistry& registry)
{
    registry.Register(QString::fromLatin1(kProgId), [] { return std::make_unique<PhdSimulator>(); });
}

// Trimmed, so a host of blanks is refused at Login as an empty one.
void PhdSimulator::SetHostName(const QString& hostName) { hostName_ = hostName.trimmed(); }

// A refused spacing leaves the previous one in place.
void PhdSimulator::SetSampleFrequency(int seconds)
{
    if (seconds < 1)
        throw AutomationError(PhdSimulatorError::kBadSampleFrequency,
                              QStringLiteral("Invalid sample frequency: %1 seconds").arg(seconds));
    sampleFrequencySec_ = seconds;
}

// Accepted values run from 0 to kFullConfidence; anything else throws and keeps the previous
// value.
void PhdSimulator::SetMinimumConfidence(int confidence)
{
    if (confidence < 0 || confidence > SimulatedHistory::kFullConfidence)
        throw AutomationError(PhdSimulatorError::kBadMinimumConfidence,
                              QStringLiteral("Invalid minimum confidence: %1").arg(confidence));
    minimumConfidence_ = confidence;
}

// Kept as given: the method is read when a fetch uses it, as the historian reads it with the request.
void PhdSimulator::SetSampleMethod(const QString& method) { sampleMethod_ = method; }

// Only the host and user name are checked; the password is not read.
void PhdSimulator::Login(const QString& userName, const QString& password)
{
    Q_UNUSED(password)
    if (hostName_.isEmpty())
        throw AutomationError(PhdSimulatorError::kLogonFailed, QStringLiteral("Logon failed: no host name"));
    if (userName.trimmed().isEmpty())
        throw AutomationError(PhdSimulatorError::kLogonFailed, QStringLiteral("Logon failed: no user name"));
    loggedOn_ = true;
    // The tag list is opened here, so its members work only after a successful Login.
    tags_.SetLoggedOn(true);
}

// The text or date is only parsed here; it is resolved against the present at Fetch, so a relative
// start follows the time of the fetch.
void PhdSimulator::SetStartTime(const QVariant& start) { start_ = PhdTimeSpec::FromVariant(start); }

void PhdSimulator::SetEndTime(const QVariant& end) { end_ = PhdTimeSpec::FromVariant(end); }

SimulatedHistory::Method PhdSimulator::MethodToFetch() const
{
    const QString method = sampleMethod_.trimmed();
    // Trimmed and compared without case, so " average " is accepted; the error quotes the method
    // as it was given.
    if (method.compare(u"SNAPSHOT", Qt::CaseInsensitive) == 0)
        return SimulatedHistory::Method::Snapshot;
    if (method.compare(u"AVERAGE", Qt::CaseInsensitive) == 0)
        return SimulatedHistory::Method::Average;
    throw AutomationError(PhdSimulatorError::kBadSampleMethod,
                          QStringLiteral("Unknown sample method: \"%1\"").arg(sampleMethod_));
}

void PhdSimulator::Fetch()
{
    if (!loggedOn_)
        throw AutomationError(PhdSimulatorError::kNotLoggedOn, QStringLiteral("Not logged on to the historian"));
    if (!start_.IsSet() || !end_.IsSet())
        throw AutomationError(PhdSimulatorError::kTimeRangeNotSet,
                              QStringLiteral("No %1 time set for the fetch").arg(start_.IsSet() ? "end" : "start"));
    const SimulatedHistory::Method method = MethodToFetch();

    // One reading of the present for both ends, so "NOW-60M" to "NOW" is exactly sixty minutes.
    const Date now = Clock::Now();
    const Date start = start_.Resolve(now);
    const Date end = end_.Resolve(now);
    // Equal ends pass; only an end strictly before the start is refused.
    if (end < start)
        throw AutomationError(PhdSimulatorError::kEndBeforeStart,
                              QStringLiteral("End time %1 is before start time %2")
                                  .arg(end.Format(kFormatDayTime), start.Format(kFormatDayTime)));

    const SimulatedHistory::Grid grid = SimulatedHistory::GridOf(start, end, sampleFrequencySec_);
    // The count is checked before anything is generated, so an oversized range costs no memory.
    if (grid.count > kMaxSamplesPerTag)
        throw AutomationError(PhdSimulatorError::kTooManySamples,
                              QStringLiteral("Too many samples: %1 per tag, at most %2")
                                  .arg(grid.count)
                                  .arg(kMaxSamplesPerTag));

    // Every tag is filled before any is handed its results, so a failure leaves the last fetch whole.
    const auto& items = tags_.Items();
    std::vector<SimulatedHistory::Samples> results;
    results.reserve(items.size());
    for (const auto& item : items)
        results.push_back(history_.Generate(item->TagName(), item->Parameter(), grid, sampleFrequencySec_, method,
                                            minimumConfidence_));
    // The results are in the same order as the items, so index i hands each item its own samples.
    for (std::size_t i = 0; i < items.size(); ++i)
        items[i]->SetResults(std::move(results[i]));
}

} // namespace quorvel
