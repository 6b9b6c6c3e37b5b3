// A page that puts the address policy, with the browser reading the
// addresses, to the same cases as the desktop's libcurl reader
// (url_policy_cases.h), for the browser test. It prints each answer that
// differs and then how many there were.
#include "platform/base/log.h"
#include "platform/net/url_policy.h"
#include "url_policy_cases.h"

int main() {
    int wrong = 0, count = 0;
    for (const qv::test::UrlPolicyCase& c : qv::test::kUrlPolicyCases) {
        std::string why;
        bool strict = qv::UrlPolicy{}.allows(c.url, &why);
        bool loopback = qv::UrlPolicy{true}.allows(c.url);
        ++count;
        if (strict == c.strict && loopback == c.loopback) continue;
        ++wrong;
        qv::log("probe: '%s' is %s strictly (%s) and %s with the loopback allowed", c.url,
                strict ? "allowed" : "refused", why.c_str(), loopback ? "allowed" : "refused");
    }
    qv::log("probe: %d addresses, %d answered otherwise than on the desktop", count, wrong);
}
