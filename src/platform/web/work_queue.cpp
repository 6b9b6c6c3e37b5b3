// The work queue of the browser build (work_queue.h): a page has no threads
// of its own, so the tasks run on the frame loop instead, in the order they
// were posted, between the turn that posted them and the next. Waiting for
// the queue, or destroying it, runs what is left there and then.
#include "platform/runtime/work_queue.h"

#include <unordered_set>

#include "platform/runtime/director.h"

namespace qv {
namespace {
// The queues alive now: a run handed to the frame loop finds out whether its queue still is.
std::unordered_set<const WorkQueue*>& liveQueues() {
    static std::unordered_set<const WorkQueue*> queues;
    return queues;
}
}  // namespace

WorkQueue::~WorkQueue() {
    waitUntilIdle();
    liveQueues().erase(this);
}

void WorkQueue::post(std::function<void()> task) {
    if (!task) return;
    tasks_.push_back(std::move(task));
    if (running_) return;  // a run is already on its way
    running_ = 1;
    liveQueues().insert(this);
    Director::getInstance()->performOnFrameThread([this] {
        if (liveQueues().count(this)) run();
    });
}

void WorkQueue::waitUntilIdle() {
    run();
}

void WorkQueue::run() {
    while (!tasks_.empty()) {
        std::function<void()> task = std::move(tasks_.front());
        tasks_.pop_front();
        task();
    }
    running_ = 0;
}

}  // namespace qv
