// Appends text lines to files on a worker thread, so that the frame loop
// never waits for the disk. Lines reach their file in the order given; the
// destructor writes whatever is still queued. A line that cannot be written
// is dropped and reported (by default as a log line). The path "-" is the
// standard output. The thread starts with the first line.
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <utility>

class LineAppender {
public:
    // Told the path and the reason of each line that could not be written, on the worker thread.
    using FailureReport = std::function<void(const std::string& path, const char* reason)>;

    LineAppender() = default;
    explicit LineAppender(FailureReport onFailure) : onFailure_(std::move(onFailure)) {}
    LineAppender(const LineAppender&) = delete;
    LineAppender& operator=(const LineAppender&) = delete;
    ~LineAppender();

    // Queues `line` (a newline is added) for the end of the file at `path`.
    void append(const std::string& path, std::string line);
    // Blocks until every queued line is written.
    void waitUntilWritten();

private:
    void run();

    FailureReport onFailure_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::pair<std::string, std::string>> queue_;
    bool writing_ = false;
    bool stopping_ = false;
    std::thread worker_;
};
