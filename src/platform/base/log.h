// The debug log: plain formatted lines, one level. Tests can capture the lines
// to check that bad input was reported. Thread-safe.
#pragma once

#include <functional>
#include <string>

namespace qv {

// printf-style; the line gets no prefix and a newline is added.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Replaces where lines go (default: stderr). An empty sink restores the default.
using LogSink = std::function<void(const std::string& line)>;
void setLogSink(LogSink sink);

}  // namespace qv
