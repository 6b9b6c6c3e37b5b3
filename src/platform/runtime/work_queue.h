// One worker thread that runs tasks in the order they were posted, so that
// slow work (files, decoding) stays off the frame loop. The thread starts
// with the first task; destruction runs what is still queued, then joins.
// Tasks report back to the frame loop themselves (Director::performOnFrameThread).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace qv {

class WorkQueue {
public:
    WorkQueue() = default;
    WorkQueue(const WorkQueue&) = delete;
    WorkQueue& operator=(const WorkQueue&) = delete;
    ~WorkQueue();

    void post(std::function<void()> task);
    // Blocks until every task posted so far has run.
    void waitUntilIdle();

private:
    void run();

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::function<void()>> tasks_;
    bool busy_ = false;
    bool stopping_ = false;
    std::thread worker_;
};

}  // namespace qv
