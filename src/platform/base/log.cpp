/*
 * Every logging call ends in logv, which filters by level, formats, then hands the line to the
 * sink or stderr. The level is atomic and the sink has a mutex.
 */
#include "platform/base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>

namespace qv {
namespace {
std::mutex& sinkMutex() {
    static std::mutex m;
    return m;
}
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}
std::atomic<LogLevel> minimumLevel{LogLevel::Info};
}  // namespace

void logv(LogLevel level, const char* format, va_list args) {
    // Checked before formatting, so dropped lines cost little.
    if (level < minimumLevel.load(std::memory_order_relaxed)) return;
    char buffer[2048];
    // Longer lines are cut to 2047 characters.
    std::vsnprintf(buffer, sizeof buffer, format, args);
    // Held while the sink runs, so lines never interleave; a sink must not log or replace itself.
    std::lock_guard lock(sinkMutex());
    if (currentSink()) {
        currentSink()(buffer);
    } else {
        std::fprintf(stderr, "%s\n", buffer);
    }
}

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Info, format, args);
    va_end(args);
}

void log(LogLevel level, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(level, format, args);
    va_end(args);
}

void setLogLevel(LogLevel level) {
    minimumLevel.store(level, std::memory_order_relaxed);
}

LogLevel logLevel() {
    return minimumLevel.load(std::memory_order_relaxed);
}

void setLogSink(LogSink sink) {
    std::lock_guard lock(sinkMutex());
    currentSink() = std::move(sink);
}

}  // namespace qv
