/*
 * Joins percent-encoded pairs into a form body: a with "1 2" and b with "x&y" give
 * a=1%202&b=x%26y.
 */
#include "platform/net/http_client.h"

#include <curl/curl.h>

namespace qv {

std::string formEncode(const std::vector<std::pair<std::string, std::string>>& fields) {
    auto escape = [](const std::string& text) {
        char* raw = curl_easy_escape(nullptr, text.data(), static_cast<int>(text.size()));
        std::string out = raw ? raw : "";
        curl_free(raw);
        return out;
    };
    std::string out;
    for (const auto& [name, value] : fields) {
        // Each pair adds at least "=", so only the first finds out empty.
        if (!out.empty()) out += '&';
        out += escape(name) + "=" + escape(value);
    }
    return out;
}

}  // namespace qv
