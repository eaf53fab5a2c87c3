/*
 * Serves web history over HTTP with cpp-httplib. Every GET, on any path, goes through Answer.
 * Answer parses the query, refuses it with a plain-text 400 or builds a WebHistAnswer, logs one
 * line, and then sends the body whole or in chunks. Log lines are written under a mutex because
 * the server answers requests on several threads.
 */
#include "WebHistServer.h"

#include "WebHistAnswer.h"
#include "WebHistQuery.h"
#include "common/Clock.h"

#include <httplib.h>

namespace quorvel {

namespace {

constexpr int kBadRequest = 400;
constexpr const char* kXmlType = "text/xml; charset=utf-8";
constexpr const char* kTextType = "text/plain; charset=utf-8";

QString RequestLine(const httplib::Request& request)
{
    return QString::fromStdString(request.remote_addr) + u' ' + QString::fromStdString(request.method) + u' '
           + QString::fromStdString(request.target);
}

} // namespace

WebHistServer::WebHistServer(Log log) : server_(std::make_unique<httplib::Server>()), log_(std::move(log))
{
    server_->Get(".*", [this](const httplib::Request& request, httplib::Response& response) {
        Answer(request, response);
    });
}

WebHistServer::~WebHistServer() { Stop(); }

int WebHistServer::Bind(const std::string& host, int port)
{
    // With port 0 httplib picks a free port and returns it, so the caller learns which port was
    // bound.
    if (port == 0)
        return server_->bind_to_any_port(host);
    return server_->bind_to_port(host, port) ? port : -1;
}

bool WebHistServer::Listen() { return server_->listen_after_bind(); }

bool WebHistServer::IsRunning() const { return server_->is_running(); }

void WebHistServer::Stop() { server_->stop(); }

void WebHistServer::Write(const QString& line)
{
    // The lock keeps log lines from concurrent requests from interleaving.
    const std::lock_guard lock(logMutex_);
    if (log_)
        log_(Clock::Now().Format(u"yyyy-mm-dd hh:nn:ss") + u' ' + line);
}

void WebHistServer::Refuse(const httplib::Request& request, httplib::Response& response, const QString& reason)
{
    response.status = kBadRequest;
    response.set_content(reason.toStdString() + '\n', kTextType);
    Write(RequestLine(request) + QStringLiteral(" -> 400 ") + reason);
}

void WebHistServer::Answer(const httplib::Request& request, httplib::Response& response)
{
    QString reason;
    const auto query = WebHistQuery::Parse(request.params, reason);
    if (!query) {
        Refuse(request, response, reason);
        return;
    }
    // The answer is shared because the chunk provider below keeps a copy and runs after Answer
    // returns.
    auto answer = std::make_shared<const WebHistAnswer>(*query, Clock::Now());
    // A window far in the past can leave the range of dates that Date holds, so this is checked
    // before any output.
    if (!answer->Start().IsValid() || !answer->End().IsValid()) {
        Refuse(request, response, QStringLiteral("The window leaves the years 100 to 9999"));
        return;
    }
    Write(RequestLine(request) + QStringLiteral(" -> 200, %1 records from %2 to %3")
                                     .arg(answer->NumRecords())
                                     .arg(answer->Start().Format(kFormatStamp), answer->End().Format(kFormatStamp)));
    // Up to kRecordsPerChunk records are sent as one body with a known length.
    if (answer->NumRecords() <= kRecordsPerChunk) {
        response.set_content(answer->Whole(), kXmlType);
        return;
    }
    // A long answer is written a chunk at a time as the client takes it.
    response.set_chunked_content_provider(kXmlType, [answer, next = qint64{-1}](std::size_t, httplib::DataSink& sink) mutable {
        std::string piece;
        if (next < 0) {
            piece = answer->Head();
            next = 0;
        } else if (next < answer->NumRecords()) {
            piece = answer->Records(next, kRecordsPerChunk);
            next += kRecordsPerChunk;
        } else {
            const std::string tail = answer->Tail();
            // A failed write means the client went away, and returning false ends the stream.
            if (!sink.write(tail.data(), tail.size()))
                return false;
            sink.done();
            return true;
        }
        return sink.write(piece.data(), piece.size());
    });
}

} // namespace quorvel
