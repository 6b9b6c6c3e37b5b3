/*
 * Turns an answer arriving on another thread into a task in a shared list that the frame loop
 * empties; the mutex guards both ends.
 */
#include "social/answer_queue.h"

#include <utility>

void AnswerQueue::post(std::function<void()> task) {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
}

std::vector<std::function<void()>> AnswerQueue::take() {
    std::lock_guard lock(mutex_);
    // The caller runs the tasks after the lock is released, so they may post more.
    return std::exchange(tasks_, {});
}

SocialAgent::Completion AnswerQueue::relay(const std::shared_ptr<AnswerQueue>& queue, Handler handler) {
    return [weak = std::weak_ptr<AnswerQueue>(queue), handler = std::move(handler)](
               int result, const std::string& message) {
        if (auto alive = weak.lock()) alive->post([handler, result, message] { handler(result, message); });
    };
}
