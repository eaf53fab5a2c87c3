#pragma once

// Real HTTP servers on 127.0.0.1 with ephemeral ports, for the tests of the web source: an HTTP server
// that answers as each test tells it (cpp-httplib on its own thread), and two sockets that stand for a
// server that is not there (nothing listens) and one that accepts and never answers.

#include <httplib.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QString>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quorvel::test {

class LoopbackServer {
public:
    // `setup` registers the handlers before the server starts serving.
    explicit LoopbackServer(const std::function<void(httplib::Server&, LoopbackServer&)>& setup)
    {
        setup(server_, *this);
        port_ = server_.bind_to_any_port("127.0.0.1");
        // The socket listens from here on, so a request made before the thread runs waits in the backlog.
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        // stop() ends only a server that has started its loop: one stopped before would serve on for ever.
        while (!server_.is_running())
            std::this_thread::yield();
    }
    ~LoopbackServer()
    {
        {
            const std::lock_guard lock(mutex_);
            stopping_ = true;
        }
        wake_.notify_all();
        server_.stop();
        thread_.join();
    }
    LoopbackServer(const LoopbackServer&) = delete;
    LoopbackServer& operator=(const LoopbackServer&) = delete;

    int Port() const { return port_; }
    QString Url(const char* path = "/history") const
    {
        return QStringLiteral("http://127.0.0.1:%1%2").arg(port_).arg(QString::fromLatin1(path));
    }

    // For a handler that paces itself: waits `pause` unless the server is stopping; false once it is.
    bool Pause(std::chrono::milliseconds pause)
    {
        std::unique_lock lock(mutex_);
        return !wake_.wait_for(lock, pause, [this] { return stopping_; });
    }

    // What the requests so far asked for, each its decoded parameters, for the test to read after a fetch.
    void Record(const httplib::Request& request)
    {
        const std::lock_guard lock(mutex_);
        requests_.push_back(request.params);
    }
    std::vector<std::multimap<std::string, std::string>> Requests()
    {
        const std::lock_guard lock(mutex_);
        return requests_;
    }

private:
    httplib::Server server_;
    int port_ = -1;
    std::thread thread_;
    std::mutex mutex_;
    std::condition_variable wake_;
    bool stopping_ = false;
    std::vector<std::multimap<std::string, std::string>> requests_;
};

// A port on 127.0.0.1 that is bound but does not listen (connection refused), or listens and never
// accepts: the kernel completes the connection, the request is sent, and no answer ever comes.
class LoopbackSocket {
public:
    enum class Kind { Refusing, Silent };

    explicit LoopbackSocket(Kind kind) : fd_(::socket(AF_INET, SOCK_STREAM, 0))
    {
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        address.sin_port = 0;
        ::bind(fd_, reinterpret_cast<const sockaddr*>(&address), sizeof address);
        socklen_t length = sizeof address;
        ::getsockname(fd_, reinterpret_cast<sockaddr*>(&address), &length);
        port_ = ntohs(address.sin_port);
        if (kind == Kind::Silent)
            ::listen(fd_, 4);
    }
    ~LoopbackSocket() { ::close(fd_); }
    LoopbackSocket(const LoopbackSocket&) = delete;
    LoopbackSocket& operator=(const LoopbackSocket&) = delete;

    QString Url() const { return QStringLiteral("http://127.0.0.1:%1/history").arg(port_); }

private:
    int fd_;
    int port_ = 0;
};

} // namespace quorvel::test
