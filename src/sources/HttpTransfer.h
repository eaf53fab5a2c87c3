#pragma once

#include "sources/HttpLimits.h"

#include <QString>
#include <functional>
#include <string_view>

namespace quorvel {

// One blocking HTTP GET with libcurl, within HttpLimits: http and https only, redirects only to those
// (never from https down to http), no compressed encodings asked for or taken, and every status other
// than 200 a failure. Each piece of the body goes to the receiver as it arrives, so the answer is parsed
// while it streams in and is never held whole.
class HttpTransfer {
public:
    // Takes one piece of the body; false stops the transfer (the receiver knows why).
    using Receiver = std::function<bool(std::string_view piece)>;

    explicit HttpTransfer(HttpLimits limits = {});

    // True when the whole body was received, false when the receiver stopped it. A failure of the
    // transfer (no connection, a time-out, a status other than 200, an answer over the size cap, a
    // compressed answer, a protocol not allowed) throws an AutomationError saying what happened.
    bool Get(const QString& url, const Receiver& receiver) const;

    const HttpLimits& Limits() const { return limits_; }

private:
    HttpLimits limits_;
};

} // namespace quorvel
