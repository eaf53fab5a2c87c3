#pragma once

#include "common/AutomationError.h"

namespace quorvel {

// The automation errors of the simulated historian, one number per kind of refusal, so a caller (or a
// test) can tell a refused logon from an unreadable time without reading the text.
struct PhdSimulatorError {
    static constexpr int kNotLoggedOn = 20001;        // fetch or tag list used before Login
    static constexpr int kLogonFailed = 20002;        // empty user name or host name
    static constexpr int kUnknownTag = 20003;         // Add of a tag-parameter text the plant has no signal for
    static constexpr int kTagNotRegistered = 20004;   // Item of a text that was not added
    static constexpr int kBadTime = 20005;            // a start or end it cannot read
    static constexpr int kTimeRangeNotSet = 20006;    // Fetch before StartTime and EndTime were given
    static constexpr int kEndBeforeStart = 20007;
    static constexpr int kTooManySamples = 20008;     // more samples per tag than the simulator hands out
    static constexpr int kBadSampleFrequency = 20009; // a spacing below one second
    static constexpr int kBadSampleMethod = 20010;    // neither SNAPSHOT nor AVERAGE (refused at Fetch)
    static constexpr int kBadMinimumConfidence = 20011;
};

} // namespace quorvel
