/*
 * Hands each line to the work queue as a job that opens its file, appends and closes again, so no
 * file stays open between lines. A failed job leaves its reason in errno, which goes to the
 * failure callback or, without one, to the log.
 */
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
    // close may change errno, which the caller still reads for the reason, so the earlier value is
    // kept and put back.
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}
}  // namespace

void LineAppender::append(const std::string& path, std::string line) {
    line += '\n';
    queue_.post([this, path, text = std::move(line)] {
        if (appendTo(path, text)) return;
        const char* reason = std::strerror(errno);
        if (onFailure_) {
            onFailure_(path, reason);
        } else {
            qv::log("could not append to '%s': %s", path.c_str(), reason);
        }
    });
}
