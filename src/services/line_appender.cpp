#include "services/line_appender.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/base/log.h"

namespace {
bool appendTo(const std::string& path, const std::string& text) {
    // One write keeps the line whole even if another process appends too.
    auto writeAll = [&](int fd) {
        return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    };
    if (path == "-") return writeAll(STDOUT_FILENO);
    int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0600);
    if (fd < 0) return false;
    bool ok = writeAll(fd);
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}
}  // namespace

LineAppender::~LineAppender() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    if (worker_.joinable()) worker_.join();
}

void LineAppender::append(const std::string& path, std::string line) {
    line += '\n';
    {
        std::lock_guard lock(mutex_);
        queue_.emplace_back(path, std::move(line));
        if (!worker_.joinable()) worker_ = std::thread([this] { run(); });
    }
    wake_.notify_one();
}

void LineAppender::waitUntilWritten() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return queue_.empty() && !writing_; });
}

void LineAppender::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
        if (queue_.empty()) return;  // stopping, with everything written
        auto [path, text] = std::move(queue_.front());
        queue_.pop_front();
        writing_ = true;
        lock.unlock();
        if (!appendTo(path, text)) {
            const char* reason = std::strerror(errno);
            if (onFailure_) {
                onFailure_(path, reason);
            } else {
                qv::log("could not append to '%s': %s", path.c_str(), reason);
            }
        }
        lock.lock();
        writing_ = false;
        if (queue_.empty()) idle_.notify_all();
    }
}
