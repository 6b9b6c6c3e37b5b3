/*
 * Sends graph requests over HTTP and boils each answer down to a result number and a message.
 * Login is an ordinary graphRequest for "me" whose outcome sets the logged-in flag. graphRequest
 * vets the path, puts the parameters into the address or the body, and hands the request to the
 * HTTP client, whose callback calls the completion. A missing token or a refused path completes at
 * once, inside the call.
 */
#include "social/graph_social_agent.h"

#include <sys/stat.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "platform/base/log.h"
#include "social/social_settings.h"

namespace {

// Empty segments are skipped, so "/123/scores" passes with two segments, while "" and "/" have
// none and fail. Characters such as '?' and '%' are refused, so a path cannot bring its own query
// or escapes.
bool isPlainPath(const std::string& path) {
    std::stringstream segments(path);
    std::string segment;
    bool any = false;
    while (std::getline(segments, segment, '/')) {
        if (segment.empty()) continue;
        if (segment == "." || segment == "..") return false;
        for (char c : segment) {
            bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
                         c == '_' || c == '-' || c == '.';
            if (!plain) return false;
        }
        any = true;
    }
    return any;
}

std::string trimmed(std::string text) {
    const char* blank = " \t\r\n";
    // For text of blanks only, the first erase removes everything; the second search then gives
    // npos, and npos + 1 wraps to 0, a valid start.
    text.erase(0, text.find_first_not_of(blank));
    text.erase(text.find_last_not_of(blank) + 1);
    return text;
}

qv::CurlHttpClient::Options clientOptions(const GraphSocialAgent::Settings& settings) {
    qv::CurlHttpClient::Options options;
    options.policy.allowLoopbackHttp = settings.allowLoopbackHttp;
    options.totalTimeout = settings.totalTimeout;
    return options;
}

}  // namespace

GraphSocialAgent::Settings GraphSocialAgent::settingsFromStore() {
    Settings settings;
    settings.baseUrl = social_settings::graphBaseUrl();
    settings.accessToken = readTokenFile(social_settings::graphTokenFile());
    settings.allowLoopbackHttp = social_settings::allowLoopbackHttp();
    return settings;
}

std::string GraphSocialAgent::readTokenFile(const std::string& file) {
    struct stat info {};
    if (::stat(file.c_str(), &info) != 0) {
        qv::log("social: no access token file %s; logins will fail", file.c_str());
        return {};
    }
    // One group or other permission bit is enough to refuse: 0640 fails, 0600 passes.
    if (info.st_mode & (S_IRWXG | S_IRWXO)) {
        qv::log("social: the access token file %s may be read by others (chmod 600 it); not used",
                file.c_str());
        return {};
    }
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return trimmed(text.str());
}

// http_ is built from settings_, so settings_ must stay declared before it. Trailing slashes go
// because graphRequest puts its own slash between base and path.
GraphSocialAgent::GraphSocialAgent(Settings settings)
    : settings_(std::move(settings)), http_(clientOptions(settings_)) {
    while (!settings_.baseUrl.empty() && settings_.baseUrl.back() == '/') settings_.baseUrl.pop_back();
}

void GraphSocialAgent::login(const std::vector<std::string>&, Completion done) {
    if (settings_.accessToken.empty()) {
        done(1, "no access token");
        return;
    }
    graphRequest("me", GraphMethod::Read, {{"fields", "id"}},
                 [this, done](int result, const std::string& message) {
                     // Set before the completion runs, so the caller already sees the new state
                     // there; a failed check also clears an earlier login.
                     loggedIn_ = result == 0;
                     done(result, message);
                 });
}

void GraphSocialAgent::graphRequest(const std::string& path, GraphMethod method, const Parameters& parameters,
                                    Completion done) {
    if (!isPlainPath(path)) {
        qv::log("social: refused the graph path \"%s\"", path.c_str());
        done(-1, "refused path");
        return;
    }
    std::string fields = qv::formEncode({parameters.begin(), parameters.end()});
    qv::HttpRequest request;
    // isPlainPath has refused an empty path, so front() has a character to look at. Reading "me"
    // with fields=id gives the base followed by "/me?fields=id".
    request.url = settings_.baseUrl + (path.front() == '/' ? "" : "/") + path;
    if (method == GraphMethod::Post) {
        request.method = qv::HttpRequest::Method::Post;
        request.body = fields;
    } else if (!fields.empty()) {
        request.url += "?" + fields;
    }
    request.headers = {"Authorization: Bearer " + settings_.accessToken, "Accept: application/json"};
    http_.send(std::move(request), [done](qv::HttpClient*, const qv::HttpResponse& response) {
        if (response.succeeded) {
            done(0, response.body);
            return;
        }
        std::string why = response.errorBuffer;
        if (!response.body.empty()) why += ": " + response.body;
        // A status of 0 would read as success, so it becomes -1; a 404 is passed on as 404.
        done(response.responseCode ? static_cast<int>(response.responseCode) : -1, why);
    });
}
