/*
 * Keeps logins, graph requests and downloads in lists until a test answers them by order or index.
 * One mutex guards the agent's lists, and completions run outside it.
 */
#include "social/fake_social_agent.h"

void FakeHttpClient::answer(std::size_t index, qv::HttpResponse response) {
    Sent& request = sent.at(index);
    // The tag is carried over as a real client would, because the picture code finds the user by
    // it.
    response.tag = request.request.tag;
    request.callback(this, response);
}

void FakeSocialAgent::login(const std::vector<std::string>& permissions, Completion done) {
    std::lock_guard lock(mutex_);
    permissions_.push_back(permissions);
    logins_.push_back(std::move(done));
}

void FakeSocialAgent::graphRequest(const std::string& path, GraphMethod method, const Parameters& parameters,
                                   Completion done) {
    std::lock_guard lock(mutex_);
    requests_.push_back({path, method, parameters, std::move(done)});
}

void FakeSocialAgent::answerLogin(int result, const std::string& message) {
    Completion done;
    {
        std::lock_guard lock(mutex_);
        if (logins_.empty()) return;
        done = std::move(logins_.front());
        logins_.erase(logins_.begin());
        if (result == 0) loggedIn = true;
    }
    // Called after the lock is gone: a completion that calls login() again would otherwise
    // deadlock.
    done(result, message);
}

void FakeSocialAgent::answer(std::size_t index, int result, const std::string& message) {
    Completion done;
    {
        std::lock_guard lock(mutex_);
        // Copied, not moved, so the request stays listed and later indexes keep their meaning.
        done = requests_.at(index).done;
    }
    done(result, message);
}

std::vector<std::vector<std::string>> FakeSocialAgent::loginPermissions() const {
    std::lock_guard lock(mutex_);
    return permissions_;
}

std::vector<FakeSocialAgent::Request> FakeSocialAgent::requests() const {
    std::lock_guard lock(mutex_);
    return requests_;
}
