/*
 * Points the stderr descriptor at a temporary file on construction; on destruction it points it
 * back and replays the file without the noise lines. Working on the descriptor also catches
 * libraries that bypass this program's own stdio calls.
 */
#include "platform/desktop/library_noise_filter.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <string_view>

namespace qv {
namespace {

bool isNoise(std::string_view line) {
    return line.starts_with("ALSA lib ") || line.find("XDG_RUNTIME_DIR is invalid") != std::string_view::npos;
}

std::string readAll(int fd) {
    std::string text;
    char buffer[4096];
    // The duplicated descriptor shares its file offset, which the writes left at the end.
    lseek(fd, 0, SEEK_SET);
    for (ssize_t n; (n = read(fd, buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    return text;
}

void writeAll(int fd, std::string_view text) {
    while (!text.empty()) {
        ssize_t n = write(fd, text.data(), text.size());
        if (n <= 0) return;
        text.remove_prefix(static_cast<std::size_t>(n));
    }
}

}  // namespace

LibraryNoiseFilter::LibraryNoiseFilter() {
    // Text buffered earlier must reach the real stderr, not the file.
    std::fflush(stderr);
    heldBack_ = open("/tmp", O_TMPFILE | O_RDWR, 0600);
    if (heldBack_ < 0) return;  // then nothing is filtered
    savedStderr_ = dup(STDERR_FILENO);
    if (savedStderr_ < 0 || dup2(heldBack_, STDERR_FILENO) < 0) {
        if (savedStderr_ >= 0) close(savedStderr_);
        close(heldBack_);
        // With -1 here the destructor does nothing.
        savedStderr_ = heldBack_ = -1;
    }
}

LibraryNoiseFilter::~LibraryNoiseFilter() {
    if (savedStderr_ < 0) return;
    std::fflush(stderr);
    // Must come before writeAll(), or the kept lines would go back into the file.
    dup2(savedStderr_, STDERR_FILENO);
    close(savedStderr_);
    std::string text = readAll(heldBack_);
    close(heldBack_);
    std::string kept;
    for (std::size_t start = 0; start < text.size();) {
        std::size_t end = text.find('\n', start);
        // A last line without a newline still counts as a line.
        end = end == std::string::npos ? text.size() : end + 1;
        std::string_view line(text.data() + start, end - start);
        if (!isNoise(line)) kept += line;
        start = end;
    }
    writeAll(STDERR_FILENO, kept);
}

}  // namespace qv
