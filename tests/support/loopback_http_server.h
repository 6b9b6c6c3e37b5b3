// A small HTTP/1.1 server on 127.0.0.1 for tests of the HTTP client and the
// graph client: it listens on a free port from construction to destruction,
// answers each request by its path (without the query) with the reply set
// for it (404 otherwise), after the reply's delay, and records what it got.
// One connection at a time, "Connection: close".
#pragma once

#include <chrono>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace qv::test {

class LoopbackHttpServer {
public:
    struct Reply {
        int status = 200;
        std::string body;
        std::vector<std::string> headers;  // "Name: value"
        std::chrono::milliseconds delay{0};
        // Without a length, the body ends when the connection closes.
        bool withLength = true;
    };
    struct Received {
        std::string method;
        std::string target;  // path and query
        std::vector<std::string> headers;
        std::string body;
    };

    LoopbackHttpServer();
    ~LoopbackHttpServer();
    LoopbackHttpServer(const LoopbackHttpServer&) = delete;
    LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

    void route(const std::string& path, Reply reply);
    // "http://127.0.0.1:PORT" + path
    std::string url(const std::string& path) const;
    std::vector<Received> received() const;

private:
    void run();
    void serve(int connection);
    // Sleeps `delay` unless the server stops first; false when it stops.
    bool pause(std::chrono::milliseconds delay);
    // Waits for bytes from the client; false when the server stops or 5 s pass.
    bool readable(int connection);

    int listener_ = -1;
    int stopPipe_[2] = {-1, -1};
    int port_ = 0;
    mutable std::mutex mutex_;
    std::map<std::string, Reply> routes_;
    std::vector<Received> received_;
    std::thread thread_;
};

}  // namespace qv::test
