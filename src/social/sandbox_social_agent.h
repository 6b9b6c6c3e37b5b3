// The social agent of the desktop, and the default: a sandbox of the social
// network that needs no account and no network. Logging in succeeds (unless
// "social.sandboxLoginFails" is set, to reach the no-connection path), and
// the graph requests the game makes are answered locally, after
// kAnswerDelay seconds of game time, on the frame loop:
// - "/APPID/scores" (read): the player and the made-up friends of
//   sandbox_friends.h with their levels;
// - "me/scores" (post): keeps the player's score ("social.sandboxScore");
// - "/ID/picture" (read): the address of that person's picture, which
//   pictureClient() serves from the content files.
// Anything else, or any request while logged out, fails with result 1.
#pragma once

#include <memory>

#include "social/sandbox_picture_host.h"
#include "social/social_agent.h"

class SandboxSocialAgent : public SocialAgent {
public:
    static constexpr double kAnswerDelay = 0.5;

    void login(const std::vector<std::string>& permissions, Completion done) override;
    void logout() override { *loggedIn_ = false; }
    bool isLoggedIn() const override { return *loggedIn_; }
    void graphRequest(const std::string& path, GraphMethod method, const Parameters& parameters,
                      Completion done) override;
    qv::HttpClient& pictureClient() override { return pictures_; }

private:
    // The reply to a request: (result, body).
    std::pair<int, std::string> reply(const std::string& path, GraphMethod method,
                                      const Parameters& parameters);

    // Shared with the login answer, which may come after this agent has gone.
    std::shared_ptr<bool> loggedIn_ = std::make_shared<bool>(false);
    SandboxPictureHost pictures_;
};
