#pragma once

#include <QString>
#include <functional>
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Server;
struct Request;
struct Response;
} // namespace httplib

namespace quorvel {

// The reference web history server: answers a web history request on any path with a WebHistAnswer
// from the plant model, and a malformed one with 400 and the reason as plain text. Each request is
// logged, one line, once it is answered. Long answers are sent in chunks as they are written.
class WebHistServer {
public:
    using Log = std::function<void(const QString& line)>;
    static constexpr const char* kDefaultHost = "127.0.0.1";
    // Records written per chunk of a long answer.
    static constexpr long long kRecordsPerChunk = 4096;

    explicit WebHistServer(Log log);
    ~WebHistServer();
    WebHistServer(const WebHistServer&) = delete;
    WebHistServer& operator=(const WebHistServer&) = delete;

    // Binds to `host`:`port` (0 for a free port); the port bound, or -1 when it cannot be bound.
    int Bind(const std::string& host, int port);
    // Serves until Stop, on the calling thread; requests are answered on the server's own threads.
    bool Listen();
    // True once Listen serves; a Stop before that would not end it.
    bool IsRunning() const;
    void Stop();

private:
    void Answer(const httplib::Request& request, httplib::Response& response);
    void Refuse(const httplib::Request& request, httplib::Response& response, const QString& reason);
    void Write(const QString& line);

    std::unique_ptr<httplib::Server> server_;
    Log log_;
    std::mutex logMutex_;
};

} // namespace quorvel
