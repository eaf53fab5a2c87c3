/*
 * Performs one blocking HTTP GET through libcurl within HttpLimits, passing the body piece by
 * piece to a receiver. Get sets up a handle and hands one Transfer to two callbacks: OnHeader
 * reads each response's status line and Content-Encoding, and OnBody checks status, encoding and
 * byte count before passing each piece on. The callbacks never throw; they record a refusal and
 * return 0, which stops libcurl. After curl_easy_perform, Get checks the recorded refusal first,
 * then a receiver stop, then libcurl's code, so the transfer's own reason wins over libcurl's
 * generic write error.
 */
#include "sources/HttpTransfer.h"

#include "common/AutomationError.h"

#include <curl/curl.h>

#include <array>
#include <exception>
#include <memory>

namespace quorvel {

namespace {

// The control shows a transfer's description only; the numbers tell the kinds apart for a host.
constexpr int kTransferFailed = 1001;
constexpr int kStatusRefused = 1002;
constexpr int kAnswerRefused = 1003;
constexpr long kStatusOk = 200;
constexpr const char* kAllowedProtocols = "http,https";
constexpr const char* kSecureOnly = "https";
constexpr const char* kUserAgent = "Quorvel web history fetch";
// Asks for an uncompressed answer; OnBody still refuses any other encoding a server sends anyway.
constexpr const char* kIdentityOnly = "Accept-Encoding: identity";

struct CurlDeleter {
    void operator()(CURL* curl) const { curl_easy_cleanup(curl); }
};
struct HeaderListDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};

// Cuts spaces, tabs and line ends from both sides; text of blanks only gives an empty view, e.g. "
// 200 OK\r\n" gives "200 OK".
std::string_view Trimmed(std::string_view text)
{
    constexpr std::string_view kBlanks = " \t\r\n";
    const auto first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

// Case-insensitive comparison of ASCII letters only, without locale; strings of different length
// never match.
bool SameLetters(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i]))
            return false;
    }
    return true;
}

// What one transfer learns and decides while it runs.
struct Transfer {
    // Keeps references only, so limits and receiver must outlive the Transfer; Get's member and
    // argument do.
    Transfer(const HttpLimits& l, const HttpTransfer::Receiver& r) : limits(l), receiver(r) {}

    const HttpLimits& limits;
    const HttpTransfer::Receiver& receiver;
    // Reset by every status line, so after redirects it holds the final response's code.
    long status = 0;
    std::string reason;
    std::string encoding;
    qint64 received = 0;
    QString failure;
    // Stays kTransferFailed unless Refuse names a more specific kind.
    int failureNumber = kTransferFailed;
    bool stoppedByReceiver = false;

    QString StatusText() const
    {
        QString text = QStringLiteral("The web server answered %1").arg(status);
        if (!reason.empty())
            text += u' ' + QString::fromUtf8(reason.data(), static_cast<qsizetype>(reason.size()));
        return text;
    }

    void Refuse(int number, QString text)
    {
        failureNumber = number;
        failure = std::move(text);
    }
};

// Each response of the transfer (a redirect's, then the final one) starts with its status line.
std::size_t OnHeader(char* buffer, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t total = size * count;
    const std::string_view line(buffer, total);
    // A new status line clears status, reason and encoding, so a redirect's headers never carry
    // over to the final response.
    if (line.starts_with("HTTP/")) {
        transfer.status = 0;
        transfer.reason.clear();
        transfer.encoding.clear();
        const auto space = line.find(' ');
        if (space != std::string_view::npos) {
            const std::string_view rest = Trimmed(line.substr(space + 1));
            long code = 0;
            std::size_t i = 0;
            // Digits are read until a non-digit or until the code reaches 1000, which bounds a
            // long digit run: "404 Not Found" gives 404 and "Not Found"; "12345" gives 1234 with
            // reason "5", a status that is refused.
            for (; i < rest.size() && rest[i] >= '0' && rest[i] <= '9' && code < 1000; ++i)
                code = code * 10 + (rest[i] - '0');
            transfer.status = code;
            transfer.reason = std::string(Trimmed(rest.substr(i)));
        }
        return total;
    }
    const auto colon = line.find(':');
    // The header name is trimmed and matched without regard to case; a later header of the same
    // name replaces the earlier value.
    if (colon != std::string_view::npos && SameLetters(Trimmed(line.substr(0, colon)), "Content-Encoding"))
        transfer.encoding = std::string(Trimmed(line.substr(colon + 1)));
    return total;
}

// Returning less than was given makes libcurl end the transfer at once.
std::size_t OnBody(char* data, std::size_t size, std::size_t count, void* user)
{
    auto& transfer = *static_cast<Transfer*>(user);
    const std::size_t total = size * count;
    try {
        // Checked on each piece, so the body of an error answer never reaches the receiver.
        if (transfer.status != kStatusOk) {
            transfer.Refuse(kStatusRefused, transfer.StatusText());
            return 0;
        }
        if (!transfer.encoding.empty() && !SameLetters(transfer.encoding, "identity")) {
            transfer.Refuse(kAnswerRefused,
                            QStringLiteral("The web server sent a compressed answer (%1), which is refused")
                                .arg(QString::fromUtf8(transfer.encoding.c_str())));
            return 0;
        }
        // Compared as a remainder so received plus total cannot overflow: with 10 bytes left below
        // the cap, a 16-byte piece is refused.
        if (static_cast<qint64>(total) > transfer.limits.maxAnswerBytes - transfer.received) {
            transfer.Refuse(kAnswerRefused, QStringLiteral("The answer is larger than %1 bytes")
                                                .arg(transfer.limits.maxAnswerBytes));
            return 0;
        }
        transfer.received += static_cast<qint64>(total);
        // A receiver stop records no failure, so Get returns false instead of throwing.
        if (!transfer.receiver(std::string_view(data, total))) {
            transfer.stoppedByReceiver = true;
            return 0;
        }
    } catch (const std::exception& error) {
        // libcurl is C: nothing may be thrown through it.
        transfer.Refuse(kTransferFailed, QString::fromLocal8Bit(error.what()));
        return 0;
    }
    return total;
}

} // namespace

HttpTransfer::HttpTransfer(HttpLimits limits) : limits_(limits) {}

bool HttpTransfer::Get(const QString& url, const Receiver& receiver) const
{
    // curl_easy_init sets libcurl up on its first use; the control makes its transfers on one thread.
    const std::unique_ptr<CURL, CurlDeleter> curl(curl_easy_init());
    const std::unique_ptr<curl_slist, HeaderListDeleter> headers(curl_slist_append(nullptr, kIdentityOnly));
    if (!curl || !headers)
        throw AutomationError(kTransferFailed, QStringLiteral("The web transfer could not be set up"));

    Transfer transfer(limits_, receiver);
    std::array<char, CURL_ERROR_SIZE> detail{};
    const QByteArray address = url.toUtf8();
    // Judged from the starting address only: a transfer that starts on https may be redirected to
    // https only.
    const bool secure = url.startsWith(QStringLiteral("https:"), Qt::CaseInsensitive);
    CURL* c = curl.get();
    curl_easy_setopt(c, CURLOPT_URL, address.constData());
    curl_easy_setopt(c, CURLOPT_ERRORBUFFER, detail.data());
    curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, kAllowedProtocols);
    curl_easy_setopt(c, CURLOPT_REDIR_PROTOCOLS_STR, secure ? kSecureOnly : kAllowedProtocols);
    curl_easy_setopt(c, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(c, CURLOPT_MAXREDIRS, limits_.maxRedirects);
    // Keeps libcurl from using signals for its time-outs.
    curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits_.connectTimeout.count()));
    curl_easy_setopt(c, CURLOPT_TIMEOUT_MS, static_cast<long>(limits_.totalTimeout.count()));
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, limits_.lowSpeedBytesPerSecond);
    curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits_.lowSpeedTime.count()));
    // Lets libcurl refuse an answer whose announced size exceeds the cap, giving
    // CURLE_FILESIZE_EXCEEDED below; OnBody counts the bytes of answers that announce no size.
    curl_easy_setopt(c, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits_.maxAnswerBytes));
    curl_easy_setopt(c, CURLOPT_USERAGENT, kUserAgent);
    curl_easy_setopt(c, CURLOPT_HTTPHEADER, headers.get());
    curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &OnHeader);
    curl_easy_setopt(c, CURLOPT_HEADERDATA, &transfer);
    curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &OnBody);
    curl_easy_setopt(c, CURLOPT_WRITEDATA, &transfer);

    const CURLcode result = curl_easy_perform(c);
    // A refusal from a callback comes first, since libcurl then only reports a write error.
    if (!transfer.failure.isEmpty())
        throw AutomationError(transfer.failureNumber, transfer.failure);
    if (transfer.stoppedByReceiver)
        return false;
    if (result == CURLE_FILESIZE_EXCEEDED)
        throw AutomationError(kAnswerRefused,
                              QStringLiteral("The answer is larger than %1 bytes").arg(limits_.maxAnswerBytes));
    if (result != CURLE_OK) {
        // The error buffer holds libcurl's detailed message when it wrote one; otherwise the
        // generic text for the code is used.
        const QString text = detail[0] != '\0' ? QString::fromUtf8(detail.data())
                                               : QString::fromUtf8(curl_easy_strerror(result));
        throw AutomationError(kTransferFailed, text);
    }
    // An answer without a body never reached OnBody.
    if (transfer.status != kStatusOk)
        throw AutomationError(kStatusRefused, transfer.StatusText());
    return true;
}

} // namespace quorvel
