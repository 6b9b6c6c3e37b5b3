// Addresses and whether the address policy lets them be fetched, strictly
// and with plain HTTP to the loopback address allowed. One table for every
// reader of addresses: libcurl's on the desktop (tests/platform) and the
// browser's (tests/web), so both readers are held to the same answers.
#pragma once

namespace qv::test {

struct UrlPolicyCase {
    const char* url;
    bool strict, loopback;
};

inline constexpr UrlPolicyCase kUrlPolicyCases[] = {
    {"https://graph.example.com/me/scores", true, true},
    {"https://127.0.0.1:8443/x", true, true},
    {"http://127.0.0.1:8080/x", false, true},
    {"http://[::1]:8080/x", false, true},
    {"http://localhost:8080/x", false, false},
    {"http://192.0.2.1/x", false, false},
    {"http://127.0.0.1.example.com/x", false, false},
    {"http://evil.example@127.0.0.1/x", false, true},
    {"http://127.0.0.1@evil.example/x", false, false},
    {"ftp://127.0.0.1/x", false, false},
    {"file:///etc/passwd", false, false},
    {"HTTPS://graph.example.com/", true, true},
    {"graph.example.com/x", false, false},
    {"", false, false},
    {"https://", false, false},
};

}  // namespace qv::test
