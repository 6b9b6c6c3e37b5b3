// The social network behind one interface: logging in and out, and graph
// requests (a path, read or post, string parameters) answered with a result
// (0 is success) and the reply body. Three agents: the graph client over
// HTTPS for a real deployment, the desktop sandbox with made-up friends (the
// default), and a fake for tests. Completions may come on any thread and
// are called once each; the social session hands them to the frame loop.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace qv {
class HttpClient;
}

class SocialAgent {
public:
    using Completion = std::function<void(int result, const std::string& message)>;
    using Parameters = std::map<std::string, std::string>;
    enum class GraphMethod { Read = 0, Post = 1 };

    virtual ~SocialAgent() = default;

    // The agent "social.agent" names: "graph" for the graph client, else the sandbox
    // (always the sandbox in the browser build, which has no HTTP client).
    static std::unique_ptr<SocialAgent> fromSettings();

    virtual void login(const std::vector<std::string>& permissions, Completion done) = 0;
    virtual void logout() = 0;
    virtual bool isLoggedIn() const = 0;
    virtual void graphRequest(const std::string& path, GraphMethod method, const Parameters& parameters,
                              Completion done) = 0;
    // Where the pictures this network's replies point at are downloaded.
    virtual qv::HttpClient& pictureClient() = 0;
};

// True for 1 to 64 decimal digits: the only user ids and application ids
// that may go into a request path or a file name.
bool isDecimalId(const std::string& text);
