/*
 * Runs the session on an agent that makes up its own friends, scores and pictures and answers each
 * request after kAnswerDelay. Tests move time forward by multiples of that delay, because a login
 * leads to a scores fetch and that leads to the picture addresses.
 */
#include "social/sandbox_social_agent.h"

#include <gtest/gtest.h>

#include "platform/io/settings_store.h"
#include "platform/render/texture_cache.h"
#include "services/user_data.h"
#include "social/friend_icons.h"
#include "social/sandbox_friends.h"
#include "social_fixture.h"

namespace social_test {
namespace {

class SandboxSocialAgentTest : public SocialTest {
protected:
    void SetUp() override {
        SocialTest::SetUp();
        // Takes the place of the fixture's fake agent, so the tests here work through session()
        // and not through the fixture's agent.
        session()->setAgent(std::make_unique<SandboxSocialAgent>());
    }
    // Logs in and waits until every sandbox picture is kept.
    int loginAndWaitForPictures() {
        int result = -1;
        session()->login([&](int r, const std::string&) { result = r; });
        // Login, scores and picture addresses are asked one after another, and each answer takes
        // one delay.
        advance(3 * SandboxSocialAgent::kAnswerDelay);
        auto allKept = [] {
            session()->pictures().waitUntilStored();
            auto& table = session()->getFriendTable();
            // all_of is true for an empty range, so without the first test an empty table would
            // count as finished.
            return !table.empty() && std::all_of(table.begin(), table.end(), [](const GAMEFacebookUser& u) {
                return u.isUserPictureDownloadOk();
            });
        };
        EXPECT_TRUE(waitUntil(allKept, 5));
        return result;
    }
};

TEST_F(SandboxSocialAgentTest, ALoginBringsTheMadeUpFriendsAndTheirPictures) {
    ASSERT_EQ(loginAndWaitForPictures(), 0);
    EXPECT_TRUE(session()->isLoggedIn());
    const auto& table = session()->getFriendTable();
    ASSERT_EQ(table.size(), sandboxPeople().size());
    EXPECT_EQ(table[0].userId, kSandboxPlayerId);
    EXPECT_EQ(table[0].score, 1);  // a new player, nothing posted yet
    EXPECT_EQ(table[1].userName, "Mara Quill");
    EXPECT_EQ(table[1].score, 2);
    EXPECT_EQ(picturesByLevel(table)[3].size(), 4u);  // more than the map's stack shows
    for (const GAMEFacebookUser& user : table) {
        SCOPED_TRACE(user.userId);
        EXPECT_EQ(user.pictureUrl, sandboxPictureUrl(user.userId));
        // Loading the file as a texture shows that it holds a picture that can be drawn, not
        // merely that it exists.
        EXPECT_TRUE(qv::TextureCache::getInstance()->addImage(user.pictureFile));
    }
    EXPECT_GE(userInfoEvents, 1);
}

TEST_F(SandboxSocialAgentTest, ThePostedScoreIsThePlayersFromThenOn) {
    UserData::getInstance()->setNextLevel(6);
    ASSERT_EQ(loginAndWaitForPictures(), 0);
    EXPECT_EQ(session()->getFriendTable()[0].score, 6);  // how far the player has come
    session()->submitScore(4);
    advance(2 * SandboxSocialAgent::kAnswerDelay);
    EXPECT_TRUE(logged("submitScore ret = 0"));
    EXPECT_EQ(qv::SettingsStore::getInstance()->getInt("social.sandboxScore"), 4);
    session()->fetchAllScores();
    advance(2 * SandboxSocialAgent::kAnswerDelay);
    // The posted 4 wins although it is lower than the 6 reached in the game: once a score is
    // posted, progress no longer decides.
    EXPECT_EQ(session()->getFriendTable()[0].score, 4);
}

TEST_F(SandboxSocialAgentTest, ASettingMakesTheLoginFail) {
    qv::SettingsStore::getInstance()->setBool("social.sandboxLoginFails", true);
    int result = 0;
    session()->login([&](int r, const std::string&) { result = r; });
    // Stops 0.05 seconds short of the answer; the next step of 0.1 ends 0.05 seconds past it.
    advance(SandboxSocialAgent::kAnswerDelay - 0.05);
    EXPECT_EQ(result, 0);  // the answer takes a moment, as a network's would
    advance(0.1);
    EXPECT_EQ(result, 1);
    EXPECT_FALSE(session()->isLoggedIn());
    // The extra time would be enough for a scores fetch to fill the table, so an empty one shows
    // that none followed the failed login.
    advance(2 * SandboxSocialAgent::kAnswerDelay);
    EXPECT_TRUE(session()->getFriendTable().empty());
}

TEST_F(SandboxSocialAgentTest, RequestsItDoesNotKnowOrWhileLoggedOutFail) {
    SandboxSocialAgent sandbox;
    std::vector<int> results;
    auto record = [&](int r, const std::string&) { results.push_back(r); };
    // Asked before the login, so it must fail although the same request succeeds once logged in.
    sandbox.graphRequest("/1/scores", SocialAgent::GraphMethod::Read, {}, record);
    sandbox.login({}, [](int, const std::string&) {});
    advance(SandboxSocialAgent::kAnswerDelay + 0.05);
    sandbox.graphRequest("/1/scores", SocialAgent::GraphMethod::Read, {}, record);
    sandbox.graphRequest("/99/picture", SocialAgent::GraphMethod::Read, {}, record);
    sandbox.graphRequest("/x/../scores", SocialAgent::GraphMethod::Read, {}, record);
    sandbox.graphRequest("me/scores", SocialAgent::GraphMethod::Post, {{"score", "x"}}, record);
    advance(SandboxSocialAgent::kAnswerDelay + 0.05);
    // In order: asked while logged out, the same path after login, an unknown id, a path with
    // "..", and a score that is not a number.
    EXPECT_EQ(results, (std::vector<int>{1, 0, 1, 1, 1}));
}

}  // namespace
}  // namespace social_test
