/*
 * Wraps POSIX calls one by one for the settings store, which puts them together into a save that
 * survives interruption. Each wrapper keeps errno meaningful on failure, because the store logs it
 * afterwards. The descriptor from create goes through write, sync and close, and its owner must
 * close it even when a step fails.
 */
#include "platform/io/settings_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>

namespace qv {

SettingsFiles& SettingsFiles::posix() {
    static SettingsFiles files;
    return files;
}

namespace {
// Not owned: whoever installs an object keeps it alive while it is in use. Null means the POSIX
// files.
SettingsFiles* platformFiles = nullptr;
}

SettingsFiles& SettingsFiles::platform() {
    return platformFiles ? *platformFiles : posix();
}

void SettingsFiles::setPlatform(SettingsFiles* files) {
    platformFiles = files;
}

std::optional<std::string> SettingsFiles::read(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return std::nullopt;
    std::string text;
    char buffer[16384];
    for (;;) {
        ssize_t n = ::read(fd, buffer, sizeof buffer);
        // A signal interrupted the call before any data came; this is no error, so it tries again.
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            // close may change errno, so the reason for the failed read is kept across it.
            int error = errno;
            ::close(fd);
            errno = error;
            return std::nullopt;
        }
        if (n == 0) break;
        text.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return text;
}

bool SettingsFiles::exists(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0;
}

int SettingsFiles::create(const std::string& path) {
    return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
}

bool SettingsFiles::write(int fd, std::string_view data) {
    while (!data.empty()) {
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) return false;
        if (n == 0) {
            // A write of zero bytes sets no errno, so one is set here; without the return the loop
            // could spin forever.
            errno = ENOSPC;
            return false;
        }
        // If 4 of 10 bytes were written, the remaining 6 go into the next round.
        data.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

bool SettingsFiles::sync(int fd) {
    return ::fsync(fd) == 0;
}

bool SettingsFiles::close(int fd) {
    return ::close(fd) == 0;
}

bool SettingsFiles::rename(const std::string& from, const std::string& to) {
    return std::rename(from.c_str(), to.c_str()) == 0;
}

bool SettingsFiles::remove(const std::string& path) {
    return ::unlink(path.c_str()) == 0;
}

bool SettingsFiles::syncFolder(const std::string& folder) {
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return false;
    bool ok = ::fsync(fd) == 0;
    // As in read, the result of fsync must outlast the close.
    int error = errno;
    ::close(fd);
    errno = error;
    return ok;
}

}  // namespace qv
