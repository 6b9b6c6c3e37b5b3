// Addresses read with the browser's own parser (url_policy.h): in a page the
// browser is what would fetch them.
#include <emscripten.h>

#include <cstdlib>
#include <memory>

#include "platform/net/url_policy.h"

namespace {
// "scheme host port" of an absolute address (the port filled in for http and https), in memory
// the caller frees; null when the browser reads no absolute address there. A scheme, host or
// port as the browser writes them has no space in it.
EM_JS(char*, qv_read_url, (const char* text), {
    var url;
    try {
        url = new URL(UTF8ToString(text));
    } catch (e) {
        return 0;
    }
    var scheme = url.protocol.slice(0, -1);
    var port = url.port;
    if (port == "" && scheme == "http") port = "80";
    if (port == "" && scheme == "https") port = "443";
    var parts = scheme + " " + url.hostname + " " + port;
    var size = lengthBytesUTF8(parts) + 1;
    var out = _malloc(size);
    stringToUTF8(parts, out, size);
    return out;
});
}  // namespace

namespace qv {

std::optional<UrlParts> readUrl(const std::string& url) {
    std::unique_ptr<char, decltype(&std::free)> text(qv_read_url(url.c_str()), &std::free);
    if (!text) return std::nullopt;
    std::string parts = text.get();
    std::size_t first = parts.find(' '), second = parts.find(' ', first + 1);
    return UrlParts{parts.substr(0, first), parts.substr(first + 1, second - first - 1),
                    parts.substr(second + 1)};
}

}  // namespace qv
