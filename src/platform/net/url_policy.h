// Which addresses the HTTP client may reach: HTTPS anywhere, and plain HTTP
// only to the loopback address when a test server is allowed. Every hop of
// a redirect is checked again. Addresses are read by whatever would fetch
// them, so what is checked is what would be fetched: libcurl's own parser on
// the desktop (curl_url_reader.cpp), the browser's in the browser build.
#pragma once

#include <optional>
#include <string>

namespace qv {

struct UrlPolicy {
    bool allowLoopbackHttp = false;

    // True when `url` may be fetched; otherwise false with the reason in `why`.
    bool allows(const std::string& url, std::string* why = nullptr) const;
};

// Scheme, host and port of `url` ("https://example.com:443"); "" when it does not parse.
std::string originOf(const std::string& url);

// An absolute address as the fetcher reads it: the scheme in lower case, the
// host ("[::1]" for an IPv6 one; "" when there is none) and the port, the
// scheme's own when the address gives none.
struct UrlParts {
    std::string scheme, host, port;
};
// Nothing when `url` is no absolute address: no scheme is guessed.
std::optional<UrlParts> readUrl(const std::string& url);

}  // namespace qv
