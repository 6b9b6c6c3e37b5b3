// The debug log: plain formatted lines at four levels. Lines below the
// chosen level are dropped (default: info and above); the sink gets the line
// as written, with no prefix. Tests can capture the lines to check that bad
// input was reported. Thread-safe.
#pragma once

#include <cstdarg>
#include <functional>
#include <string>

namespace qv {

enum class LogLevel { Debug, Info, Warning, Error };

// printf-style; a newline is added. `log` writes at info level.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
void log(LogLevel level, const char* format, ...) __attribute__((format(printf, 2, 3)));
void logv(LogLevel level, const char* format, va_list args) __attribute__((format(printf, 2, 0)));

// A failure with a message: writes the line at warning level and hands back
// `result`, so that a reader can say what is wrong and return in one step:
//     return failed(nullptr, "Plist: %s: file not found", name.c_str());
template <class Result>
Result failed(Result result, const char* format, ...) __attribute__((format(printf, 2, 3)));

template <class Result>
Result failed(Result result, const char* format, ...) {
    va_list args;
    va_start(args, format);
    logv(LogLevel::Warning, format, args);
    va_end(args);
    return result;
}

// Lines below `level` are dropped from now on.
void setLogLevel(LogLevel level);
LogLevel logLevel();

// Replaces where lines go (default: stderr). An empty sink restores the default.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace qv
