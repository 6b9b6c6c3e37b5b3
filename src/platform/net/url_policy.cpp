/*
 * Decides whether an address may be fetched and reduces addresses to comparable origins, both from
 * the parts readUrl gives. The checks run in order, and the first that fails supplies the reason.
 */
#include "platform/net/url_policy.h"

namespace qv {
namespace {

bool refuse(std::string* why, const char* reason) {
    if (why) *why = reason;
    return false;
}

}  // namespace

bool UrlPolicy::allows(const std::string& url, std::string* why) const {
    std::optional<UrlParts> parts = readUrl(url);
    if (!parts) return refuse(why, "not an address");
    if (parts->host.empty()) return refuse(why, "no host");
    if (parts->scheme == "https") return true;
    if (parts->scheme != "http") return refuse(why, "only https is fetched");
    if (!allowLoopbackHttp) return refuse(why, "plain http is not fetched");
    // An exact text match: the name localhost is refused even when allowLoopbackHttp is set.
    if (parts->host != "127.0.0.1" && parts->host != "[::1]")
        return refuse(why, "plain http only to the loopback address");
    return true;
}

std::string originOf(const std::string& url) {
    std::optional<UrlParts> parts = readUrl(url);
    if (!parts) return {};
    return parts->scheme + "://" + parts->host + ":" + parts->port;
}

}  // namespace qv
