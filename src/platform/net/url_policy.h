// Which addresses the HTTP client may reach: HTTPS anywhere, and plain HTTP
// only to the loopback address when a test server is allowed. Every hop of
// a redirect is checked again. Addresses are read with libcurl's own parser,
// so what is checked is what would be fetched.
#pragma once

#include <string>

namespace qv {

struct UrlPolicy {
    bool allowLoopbackHttp = false;

    // True when `url` may be fetched; otherwise false with the reason in `why`.
    bool allows(const std::string& url, std::string* why = nullptr) const;
};

// Scheme, host and port of `url` ("https://example.com:443"); "" when it does not parse.
std::string originOf(const std::string& url);

}  // namespace qv
