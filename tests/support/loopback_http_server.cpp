/*
 * Answers HTTP requests with prepared replies over plain sockets, on one background thread. The
 * constructor opens the listener and starts run, which accepts a connection, lets serve read and
 * answer it, and closes it before taking the next. The test's thread and the server's share
 * routes_ and received_, so both are touched under mutex_. The destructor writes one byte to
 * stopPipe_ that nobody reads, so each later poll on the pipe still sees it and the waits end
 * early.
 */
#include "support/loopback_http_server.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cctype>
#include <sstream>

namespace qv::test {
namespace {

std::string lower(std::string s) {
    // std::tolower is undefined for negative values other than EOF, hence the cast to unsigned
    // char.
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

void sendAll(int fd, const std::string& data) {
    std::size_t sent = 0;
    while (sent < data.size()) {
        // send may take only part of the data, so the loop goes on from `sent`. MSG_NOSIGNAL turns
        // a closed peer into an error instead of a SIGPIPE that would end the test process.
        ssize_t n = ::send(fd, data.data() + sent, data.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) return;  // the client went away (a time-out or a refused body)
        sent += static_cast<std::size_t>(n);
    }
}

}  // namespace

LoopbackHttpServer::LoopbackHttpServer() {
    listener_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    // The port stays 0, which lets the system choose a free one; getsockname reads it back below.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (listener_ < 0 || ::bind(listener_, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::listen(listener_, 16) != 0 ||
        ::getsockname(listener_, reinterpret_cast<sockaddr*>(&address), &length) != 0 ||
        ::pipe(stopPipe_) != 0) {
        return;
    }
    port_ = ntohs(address.sin_port);
    // Started last, because run reads the listener and the pipe without a lock.
    thread_ = std::thread([this] { run(); });
}

LoopbackHttpServer::~LoopbackHttpServer() {
    if (stopPipe_[1] >= 0 && ::write(stopPipe_[1], "x", 1) != 1) {
        // the thread then ends at its next poll time-out at worst
    }
    // Joined before the descriptors are closed, as the thread still polls them until it ends.
    if (thread_.joinable()) thread_.join();
    for (int fd : {listener_, stopPipe_[0], stopPipe_[1]})
        if (fd >= 0) ::close(fd);
}

void LoopbackHttpServer::route(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    routes_[path] = std::move(reply);
}

std::string LoopbackHttpServer::url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<LoopbackHttpServer::Received> LoopbackHttpServer::received() const {
    std::lock_guard lock(mutex_);
    return received_;
}

bool LoopbackHttpServer::pause(std::chrono::milliseconds delay) {
    pollfd stop{stopPipe_[0], POLLIN, 0};
    // A time-out returns 0 and means the whole delay passed; the stop byte makes poll return early
    // with 1.
    return ::poll(&stop, 1, static_cast<int>(delay.count())) == 0;
}

bool LoopbackHttpServer::readable(int connection) {
    pollfd fds[2] = {{connection, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
    // A stop wins over bytes that arrived at the same time.
    return ::poll(fds, 2, 5000) > 0 && !(fds[1].revents & POLLIN);
}

void LoopbackHttpServer::run() {
    for (;;) {
        pollfd fds[2] = {{listener_, POLLIN, 0}, {stopPipe_[0], POLLIN, 0}};
        if (::poll(fds, 2, 1000) < 0 || (fds[1].revents & POLLIN)) return;
        if (!(fds[0].revents & POLLIN)) continue;
        int connection = ::accept4(listener_, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0) continue;
        serve(connection);
        ::close(connection);
    }
}

// An early return sends nothing; run then closes the connection.
void LoopbackHttpServer::serve(int connection) {
    std::string data;
    char buffer[4096];
    std::size_t headEnd;
    while ((headEnd = data.find("\r\n\r\n")) == std::string::npos) {
        if (!readable(connection)) return;
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) return;
        data.append(buffer, static_cast<std::size_t>(n));
    }
    Received got;
    std::istringstream head(data.substr(0, headEnd));
    std::string line;
    std::getline(head, line);
    std::istringstream requestLine(line);
    requestLine >> got.method >> got.target;
    std::size_t contentLength = 0;
    while (std::getline(head, line)) {
        // getline splits at the line feed, so the carriage return is still there.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        got.headers.push_back(line);
        // 15 is the length of "content-length:"; stoul skips the space after it.
        if (lower(line).rfind("content-length:", 0) == 0) contentLength = std::stoul(line.substr(15));
    }
    // The last recv may have brought some of the body: with the blank line found at 40, the body
    // starts at 44.
    got.body = data.substr(headEnd + 4);
    while (got.body.size() < contentLength) {
        // Unlike in the head, a body cut short is still recorded and answered.
        if (!readable(connection)) break;
        ssize_t n = ::recv(connection, buffer, sizeof buffer, 0);
        if (n <= 0) break;
        got.body.append(buffer, static_cast<std::size_t>(n));
    }
    Reply reply{404, "not here", {}, {}, true};
    {
        // The reply is copied and the lock released before the delay, so route and received need
        // not wait for it.
        std::lock_guard lock(mutex_);
        received_.push_back(got);
        std::string path = got.target.substr(0, got.target.find('?'));
        if (auto found = routes_.find(path); found != routes_.end()) reply = found->second;
    }
    if (!pause(reply.delay)) return;
    std::string out = "HTTP/1.1 " + std::to_string(reply.status) + " Test\r\nConnection: close\r\n";
    if (reply.withLength) out += "Content-Length: " + std::to_string(reply.body.size()) + "\r\n";
    for (const std::string& header : reply.headers) out += header + "\r\n";
    out += "\r\n" + reply.body;
    sendAll(connection, out);
}

}  // namespace qv::test
