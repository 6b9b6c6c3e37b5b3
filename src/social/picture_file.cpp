/*
 * Decodes the bytes once as a test, then saves the original bytes in a chain of steps, where a
 * failure skips the rename and leads to the clean-up.
 */
#include "social/picture_file.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/base/log.h"
#include "platform/io/image.h"

namespace {

bool writeWhole(int fd, const std::string& bytes) {
    std::size_t written = 0;
    while (written < bytes.size()) {
        // write may take only a part: after 4 of 10 bytes the next call starts at byte 4 with 6
        // left. A call broken off by a signal is repeated.
        ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return false;
        written += static_cast<std::size_t>(n);
    }
    return true;
}

}  // namespace

bool storePictureFile(const std::string& path, const std::string& bytes) {
    if (!qv::decodeImage(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), path)) {
        qv::log("picture for %s is not an image; not kept", path.c_str());
        return false;
    }
    std::string temporary = path + ".tmp";
    int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        qv::log("could not write %s: %s", temporary.c_str(), std::strerror(errno));
        return false;
    }
    bool ok = writeWhole(fd, bytes) && ::fsync(fd) == 0;
    // close stands first so that the descriptor is released even when writing or syncing failed.
    ok = ::close(fd) == 0 && ok;
    ok = ok && std::rename(temporary.c_str(), path.c_str()) == 0;
    if (!ok) {
        qv::log("write picture file %s failed: %s", path.c_str(), std::strerror(errno));
        ::unlink(temporary.c_str());
    }
    return ok;
}
