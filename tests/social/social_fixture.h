// The social tests' fixture: a fresh social session per test on the fake
// agent, local time in UTC, the application events the session sends
// counted, and small helpers for replies and pictures.
#pragma once

#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "platform/runtime/director.h"
#include "social/fake_social_agent.h"
#include "social/gamefacebook.h"
#include "support/test_support.h"

namespace social_test {

class SocialTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        GAMEFaceBook::deleteInstance();
        auto fake = std::make_unique<FakeSocialAgent>();
        agent = fake.get();
        session()->setAgent(std::move(fake));
        qv::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
            GAMEFaceBook::kUserInfoEvent, [this](qv::EventCustom*) { ++userInfoEvents; });
    }
    void TearDown() override {
        GAMEFaceBook::deleteInstance();
        EngineTest::TearDown();
    }

    static GAMEFaceBook* session() { return GAMEFaceBook::getInstance(); }

    // Ids of the friend table, in order.
    static std::vector<std::string> tableIds() {
        std::vector<std::string> ids;
        for (const GAMEFacebookUser& user : session()->getFriendTable()) ids.push_back(user.userId);
        return ids;
    }

    // Logs in through the fake agent and answers the scores request with `reply`.
    void loginWithScores(const std::string& reply) {
        session()->login(nullptr);
        agent->answerLogin(0, "ok");
        advance(1.0 / 60);
        agent->answer(agent->requests().size() - 1, 0, reply);
        advance(1.0 / 60);
    }

    FakeSocialAgent* agent = nullptr;
    int userInfoEvents = 0;
};

// {"data":[{"score":S,"user":{"id":ID,"name":"N"}}...]} for (id, score) pairs.
inline std::string scoresReply(const std::vector<std::pair<std::string, int>>& users) {
    std::string json = "{\"data\":[";
    for (std::size_t i = 0; i < users.size(); ++i) {
        if (i) json += ",";
        json += "{\"score\":" + std::to_string(users[i].second) + ",\"user\":{\"id\":\"" + users[i].first +
                "\",\"name\":\"N" + std::to_string(i) + "\"}}";
    }
    return json + "]}";
}

inline std::string pictureReply(const std::string& url) {
    return "{\"data\":{\"url\":\"" + url + "\",\"is_silhouette\":false}}";
}

}  // namespace social_test
