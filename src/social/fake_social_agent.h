// A social agent for tests: it records what the game asks and answers only
// when the test says so (from the test's thread or any other), and its
// picture client records downloads for the test to answer.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <vector>

#include "platform/net/http_client.h"
#include "social/social_agent.h"

class FakeHttpClient : public qv::HttpClient {
public:
    struct Sent {
        qv::HttpRequest request;
        Callback callback;
    };
    std::vector<Sent> sent;

    void send(qv::HttpRequest request, Callback callback) override {
        sent.push_back({std::move(request), std::move(callback)});
    }
    // Answers request `index` at once (the test is the frame loop).
    void answer(std::size_t index, qv::HttpResponse response);
};

class FakeSocialAgent : public SocialAgent {
public:
    struct Request {
        std::string path;
        GraphMethod method;
        Parameters parameters;
        Completion done;
    };

    std::atomic<bool> loggedIn{false};
    FakeHttpClient downloads;

    void login(const std::vector<std::string>& permissions, Completion done) override;
    void logout() override { loggedIn = false; }
    bool isLoggedIn() const override { return loggedIn; }
    void graphRequest(const std::string& path, GraphMethod method, const Parameters& parameters,
                      Completion done) override;
    qv::HttpClient& pictureClient() override { return downloads; }

    // Answers the oldest unanswered login; result 0 logs in.
    void answerLogin(int result, const std::string& message);
    // Answers graph request `index`.
    void answer(std::size_t index, int result, const std::string& message);

    std::vector<std::vector<std::string>> loginPermissions() const;
    std::vector<Request> requests() const;

private:
    mutable std::mutex mutex_;
    std::vector<std::vector<std::string>> permissions_;
    std::vector<Completion> logins_;
    std::vector<Request> requests_;
};
