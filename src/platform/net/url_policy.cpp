#include "platform/net/url_policy.h"

#include <curl/curl.h>

#include <memory>

namespace qv {
namespace {

struct UrlDeleter {
    void operator()(CURLU* url) const { curl_url_cleanup(url); }
};
struct TextDeleter {
    void operator()(char* text) const { curl_free(text); }
};
using ParsedUrl = std::unique_ptr<CURLU, UrlDeleter>;

// Only absolute addresses: no guessing of a scheme the caller did not write.
ParsedUrl parse(const std::string& url) {
    ParsedUrl parsed(curl_url());
    if (!parsed ||
        curl_url_set(parsed.get(), CURLUPART_URL, url.c_str(), CURLU_NON_SUPPORT_SCHEME) != CURLUE_OK)
        return nullptr;
    return parsed;
}

std::string part(CURLU* url, CURLUPart which, unsigned flags = 0) {
    char* raw = nullptr;
    if (curl_url_get(url, which, &raw, flags) != CURLUE_OK) return {};
    std::unique_ptr<char, TextDeleter> text(raw);
    return text.get();
}

bool refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

bool UrlPolicy::allows(const std::string& url, std::string* why) const {
    ParsedUrl parsed = parse(url);
    if (!parsed) return refuse(why, "not an address");
    std::string scheme = part(parsed.get(), CURLUPART_SCHEME);
    std::string host = part(parsed.get(), CURLUPART_HOST);
    if (host.empty()) return refuse(why, "no host");
    if (scheme == "https") return true;
    if (scheme != "http") return refuse(why, "only https is fetched");
    if (!allowLoopbackHttp) return refuse(why, "plain http is not fetched");
    if (host != "127.0.0.1" && host != "[::1]") return refuse(why, "plain http only to the loopback address");
    return true;
}

std::string originOf(const std::string& url) {
    ParsedUrl parsed = parse(url);
    if (!parsed) return {};
    return part(parsed.get(), CURLUPART_SCHEME) + "://" + part(parsed.get(), CURLUPART_HOST) + ":" +
           part(parsed.get(), CURLUPART_PORT, CURLU_DEFAULT_PORT);
}

}  // namespace qv
