// Appends text lines to files on a worker thread, so that the frame loop
// never waits for the disk. Lines reach their file in the order given; the
// destructor writes whatever is still queued. A line that cannot be written
// gives a log line and is dropped.
#pragma once

#include <string>

#include "platform/runtime/work_queue.h"

class LineAppender {
public:
    // Queues `line` (a newline is added) for the end of the file at `path`.
    void append(const std::string& path, std::string line);
    // Blocks until every queued line is written.
    void waitUntilWritten() { queue_.waitUntilIdle(); }

private:
    qv::WorkQueue queue_;
};
