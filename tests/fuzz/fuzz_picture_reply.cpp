// Fuzzes the picture-address reply through the session: whatever the
// network answers, a download starts only for an HTTPS address, tagged with
// the user's id.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz_support.h"
#include "platform/net/url_policy.h"
#include "platform/runtime/director.h"
#include "social_fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::fuzz::setUp();
    FakeSocialAgent* agent = qv::fuzz::freshSession();
    GAMEFaceBook* session = GAMEFaceBook::getInstance();
    session->updateUsers("{\"data\":[{\"score\":2,\"user\":{\"id\":\"42\"}}]}");
    qv::fuzz::check(agent->requests().size() == 1);

    agent->answer(0, 0, std::string(reinterpret_cast<const char*>(data), size));
    qv::Director::getInstance()->step(1.0 / 60);

    qv::fuzz::check(agent->downloads.sent.size() <= 1);
    for (const auto& sent : agent->downloads.sent) {
        qv::fuzz::check(sent.request.tag == "42");
        qv::fuzz::check(qv::UrlPolicy{}.allows(sent.request.url));
        qv::fuzz::check(session->getFriendTable()[0].pictureUrl == sent.request.url);
    }
    GAMEFaceBook::deleteInstance();
    qv::fuzz::tidyUp();
    return 0;
}
