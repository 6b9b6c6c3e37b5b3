// Hands the social agent's answers, from whatever thread they come on, to
// the social session's next tick on the frame loop. Completions hold the
// queue weakly: answers that come after the session has gone are dropped.
#pragma once

#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "social/social_agent.h"

class AnswerQueue {
public:
    using Handler = std::function<void(int result, const std::string& message)>;

    // Thread-safe.
    void post(std::function<void()> task);
    // Frame-loop thread: what has been posted so far, oldest first.
    std::vector<std::function<void()>> take();

    // A completion that queues `handler` with its answer.
    static SocialAgent::Completion relay(const std::shared_ptr<AnswerQueue>& queue, Handler handler);

private:
    std::mutex mutex_;
    std::vector<std::function<void()>> tasks_;
};
