// Asynchronous HTTP requests: a request goes out with a tag, and its answer
// comes back on the frame-loop thread through the request's callback. The
// interface lets a sandbox or a test answer in place of the network; the
// real client is CurlHttpClient (curl_http_client.h).
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace qv {

struct HttpRequest {
    enum class Method { Get, Post };
    static constexpr std::size_t kDefaultMaxBody = 1 << 20;

    Method method = Method::Get;
    std::string url;
    // Handed back in the response, to tell answers apart.
    std::string tag;
    // Extra header lines, "Name: value".
    std::vector<std::string> headers;
    // For a post: the form-encoded body.
    std::string body;
    // A longer answer is refused (and not handed on in part).
    std::size_t maxBodyBytes = kDefaultMaxBody;
    // 0: the client's own limit.
    std::chrono::milliseconds totalTimeout{0};
};

struct HttpResponse {
    std::string tag;
    // The HTTP status, 0 when no answer came.
    long responseCode = 0;
    // A whole answer with a 2xx status.
    bool succeeded = false;
    std::string body;
    // Why it failed, when it did.
    std::string errorBuffer;
};

class HttpClient {
public:
    // Called on the frame-loop thread, exactly once per request unless the
    // client is destroyed first.
    using Callback = std::function<void(HttpClient* client, const HttpResponse& response)>;

    virtual ~HttpClient() = default;
    virtual void send(HttpRequest request, Callback callback) = 0;
};

// "name=value&..." with both sides percent-encoded (RFC 3986 unreserved kept).
std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields);

}  // namespace qv
