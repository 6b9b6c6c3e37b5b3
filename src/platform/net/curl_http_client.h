// The HTTP client on libcurl. Requests run on one worker thread (many at
// once, through curl's multi interface); answers are handed to the frame
// loop. What it fetches is held in by its options:
// - the address policy (url_policy.h): HTTPS only, plain HTTP to the
//   loopback address only when allowed, and no other protocol;
// - redirects are followed by the client itself, for GETs only, at most
//   `maxRedirects` hops, each hop checked against the policy; a hop to
//   another origin loses the request's Authorization and Cookie headers;
// - a body over the request's maxBodyBytes fails the request;
// - a connect time-out, and a total time-out that covers every hop.
// Certificates are verified (curl's defaults); proxies from the
// environment are used except for the loopback address.
// Create and destroy it on the frame-loop thread. Destruction aborts what
// is under way and joins the worker; answers not yet delivered are dropped.
#pragma once

#include <chrono>
#include <memory>

#include "platform/net/http_client.h"
#include "platform/net/url_policy.h"

namespace qv {

class CurlHttpClient : public HttpClient {
public:
    struct Options {
        UrlPolicy policy;
        std::chrono::milliseconds connectTimeout{10'000};
        std::chrono::milliseconds totalTimeout{30'000};
        int maxRedirects = 3;
    };

    explicit CurlHttpClient(Options options);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    void send(HttpRequest request, Callback callback) override;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace qv
