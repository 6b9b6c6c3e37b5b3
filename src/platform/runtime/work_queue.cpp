/*
 * Runs posted tasks on threads that share one queue; mutex_ guards the queue, the running count
 * and the stop flag. A task itself runs with the mutex released, so it may post further tasks.
 */
#include "platform/runtime/work_queue.h"

namespace qv {

WorkQueue::~WorkQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void WorkQueue::post(std::function<void()> task) {
    if (!task) return;
    {
        std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        while (workers_.size() < threads_) workers_.emplace_back([this] { run(); });
    }
    wake_.notify_one();
}

void WorkQueue::waitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return tasks_.empty() && running_ == 0; });
}

void WorkQueue::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !tasks_.empty(); });
        if (tasks_.empty()) return;  // stopping, with everything run
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        // Counted before the unlock, so waitUntilIdle cannot see an empty queue as idle while this
        // task is still under way.
        ++running_;
        lock.unlock();
        task();
        lock.lock();
        --running_;
        if (tasks_.empty() && running_ == 0) idle_.notify_all();
    }
}

}  // namespace qv
