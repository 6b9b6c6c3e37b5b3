// Addresses read with libcurl's own parser (url_policy.h): what the HTTP client checks is what
// libcurl would fetch.
#include <curl/curl.h>

#include <memory>

#include "platform/net/url_policy.h"

namespace qv {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using ParsedUrl = std::unique_ptr<CURLU, UrlDeleter>;

// Copies the text out and frees curl's own; a part the address lacks comes back as "".
std::string part(CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, flags) != CURLUE_OK) return {};
    std::unique_ptr<char, TextDeleter> text(raw);
    return text.get();
}

}  // namespace

// Unsupported schemes still parse, so the policy can refuse them by scheme instead of as
// unreadable.
std::optional<UrlParts> readUrl(const std::string& url) {
    ParsedUrl parsed(curl_url());
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return std::nullopt;
    // The default port is filled in, so an https address gives "443" whether or not it names the
    // port, and the origins compare equal.
    return UrlParts{part(parsed.get(), CURLUPART_SCHEME), part(parsed.get(), CURLUPART_HOST),
                    part(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT)};
}

}  // namespace qv
