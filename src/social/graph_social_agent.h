// The social agent of a real deployment: the network's graph API over HTTPS,
// at a configurable base address, with an access token sent as a bearer
// header (never in an address, never logged). Logging in checks the token
// by reading "me"; the permissions asked for are those the token was made
// with. Paths are checked before they are sent: plain segments of letters,
// digits, '_', '-' and '.', no "..". Results: 0 on a 2xx answer with its
// body; otherwise the HTTP status (or -1 without one) and what went wrong.
#pragma once

#include <chrono>
#include <string>

#include "platform/net/curl_http_client.h"
#include "social/social_agent.h"

class GraphSocialAgent : public SocialAgent {
public:
    struct Settings {
        std::string baseUrl;
        std::string accessToken;
        bool allowLoopbackHttp = false;
        std::chrono::milliseconds totalTimeout{30'000};
    };

    // The base address and the loopback switch from the settings; the
    // token from the token file, which must be readable by its owner only.
    static Settings settingsFromStore();
    // The token in `file`, trimmed; "" (and a log line) when it is missing
    // or others may read it.
    static std::string readTokenFile(const std::string& file);

    explicit GraphSocialAgent(Settings settings);

    void login(const std::vector<std::string>& permissions, Completion done) override;
    void logout() override { loggedIn_ = false; }
    bool isLoggedIn() const override { return loggedIn_; }
    void graphRequest(const std::string& path, GraphMethod method, const Parameters& parameters,
                      Completion done) override;
    qv::HttpClient& pictureClient() override { return http_; }

private:
    Settings settings_;
    qv::CurlHttpClient http_;
    bool loggedIn_ = false;
};
