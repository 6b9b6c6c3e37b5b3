// Worker threads, one unless asked for more, that take tasks in the order they
// were posted, so that slow work (files, decoding) stays off the frame loop;
// with one thread the tasks also finish in that order. The threads start with
// the first task; destruction runs what is still queued, then joins them.
// Tasks report back to the frame loop themselves (Director::performOnFrameThread).
#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qv {

class WorkQueue {
public:
    explicit WorkQueue(std::size_t threads = 1) : threads_(threads) {}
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
    int running_ = 0;  // tasks being run now (in the browser build: 1 while a run is on its way)
    bool stopping_ = false;
    std::size_t threads_;  // the browser build starts none: it runs the tasks on the frame loop
    std::vector<std::thread> workers_;
};

}  // namespace qv
