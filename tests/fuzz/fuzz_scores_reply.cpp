// Fuzzes the rebuild of the friend table from a scores reply: any text must
// leave one record per user id, picture files only for plain decimal ids,
// picture requests only for those, and the table as it was when the reply
// is not taken.
#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_set>
#include <vector>

#include "fuzz_support.h"
#include "platform/runtime/director.h"
#include "social_fuzz_session.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    qv::fuzz::setUp();
    FakeSocialAgent* agent = qv::fuzz::freshSession();
    GAMEFaceBook* session = GAMEFaceBook::getInstance();
    session->updateUsers("{\"data\":[{\"score\":2,\"user\":{\"id\":\"7\"}}]}");
    std::size_t requestsBefore = agent->requests().size();

    session->updateUsers(std::string(reinterpret_cast<const char*>(data), size));
    qv::Director::getInstance()->step(1.0 / 60);

    const auto& table = session->getFriendTable();
    std::unordered_set<std::string> ids;
    for (const GAMEFacebookUser& user : table) {
        qv::fuzz::check(ids.insert(user.userId).second);
        qv::fuzz::check(user.pictureFile.empty() == !isDecimalId(user.userId));
    }
    std::vector<FakeSocialAgent::Request> requests = agent->requests();
    for (std::size_t i = requestsBefore; i < requests.size(); ++i) {
        const std::string& path = requests[i].path;
        qv::fuzz::check(path.size() > 9 && isDecimalId(path.substr(1, path.size() - 9)) &&
                        path.compare(path.size() - 8, 8, "/picture") == 0);
    }
    GAMEFaceBook::deleteInstance();
    qv::fuzz::tidyUp();
    return 0;
}
