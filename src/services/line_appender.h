// Appends text lines to files on a worker thread, so that the frame loop
// never waits for the disk. Lines reach their file in the order given; the
// destructor writes whatever is still queued. A line that cannot be written
// is dropped and reported (by default as a log line). The path "-" is the
// standard output.
#pragma once

#include <functional>
#include <string>

#include "platform/runtime/work_queue.h"

class LineAppender {
public:
    // Told the path and the reason of each line that could not be written, on the worker thread.
    using FailureReport = std::function<void(const std::string& path, const char* reason)>;

    LineAppender() = default;
    explicit LineAppender(FailureReport onFailure) : onFailure_(std::move(onFailure)) {}

    // Queues `line` (a newline is added) for the end of the file at `path`.
    void append(const std::string& path, std::string line);
    // Blocks until every queued line is written.
    void waitUntilWritten() { queue_.waitUntilIdle(); }

private:
    FailureReport onFailure_;
    qv::WorkQueue queue_;  // last: its thread ends before the rest goes
};
