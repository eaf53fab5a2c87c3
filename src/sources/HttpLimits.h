#pragma once

#include <QtGlobal>
#include <chrono>

namespace quorvel {

// The hard limits of one web history transfer. The control waits for the answer on its own thread, as
// the fetch is synchronous, so every way a server can keep it waiting or fill its memory is bounded here;
// tests shorten them to make a silent or slow server fail at once.
struct HttpLimits {
    // A server that does not accept the connection.
    std::chrono::milliseconds connectTimeout{10'000};
    // The whole transfer, connection included: a server that accepts and never answers.
    std::chrono::milliseconds totalTimeout{120'000};
    // A server that answers slower than this many bytes a second for lowSpeedTime is given up on, long
    // before the total time-out, as one that drips a byte a second.
    long lowSpeedBytesPerSecond = 256;
    std::chrono::seconds lowSpeedTime{10};
    // The largest answer taken: a million records of four tags are about 100 MB.
    qint64 maxAnswerBytes = qint64{256} * 1024 * 1024;
    // Redirects followed, and only to http or https (from https, only to https).
    long maxRedirects = 5;
};

} // namespace quorvel
