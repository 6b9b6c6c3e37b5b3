// The social dialogs the round opens, the real ones, after the level-start
// dialog's social button logs in through the fake agent: the day's gems
// taken lead back to the level start, the back key on them gives nothing
// and leaves the round as it was, and a failed login's notice leads back to
// the level start from either button.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <memory>

#include "platform/base/clock.h"
#include "round_fixture.h"
#include "services/user_data.h"
#include "social/fake_social_agent.h"
#include "social/fb_reward_layer.h"
#include "social/gamefacebook.h"
#include "social/no_connect.h"

namespace {

using ::testing::ElementsAre;

// A round whose social dialogs are the game's own; the rest stay stand-ins.
class SocialRound : public TestRound {
protected:
    qv::Node* makeNoConnect() override {
        asked.push_back("NoConnect");
        return GameFightScene::makeNoConnect();
    }
    qv::Node* makeFbRewardLayer() override {
        asked.push_back("FbRewardLayer");
        return GameFightScene::makeFbRewardLayer();
    }
};

class RoundSocialDialogsTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        auto fake = std::make_unique<FakeSocialAgent>();
        agent = fake.get();
        GAMEFaceBook::getInstance()->setAgent(std::move(fake));
        UserData::getInstance()->setUserGoals(10);
        round = play<SocialRound>(threeInARowLevel(5, {{"num5", 10}}));
        ASSERT_NE(round, nullptr);
    }
    void TearDown() override {
        GAMEFaceBook::deleteInstance();
        RoundTest::TearDown();
    }

    // The level-start dialog is open and its social button is pressed; the agent answers. The
    // dialog is held, to be looked at after it has gone.
    qv::RefPtr<StandInDialog> pressSocialButton(int loginResult) {
        qv::RefPtr<StandInDialog> levelStart = StandInDialog::create("SelectReadyLayer", {7});
        round->addChild(levelStart.get(), 99, GameFightScene::kSelectReadyTag);
        round->onConnectFbClick();
        agent->answerLogin(loginResult, loginResult == 0 ? "" : "no network");
        advance(0.5);  // the answer, and the dialog it opens slides in
        return levelStart;
    }

    FakeSocialAgent* agent = nullptr;
    SocialRound* round = nullptr;
};

TEST_F(RoundSocialDialogsTest, TheDaysGemsTakenLeadBackToTheLevelStart) {
    qv::RefPtr<StandInDialog> levelStart = pressSocialButton(0);
    EXPECT_TRUE(levelStart->isClosing());
    auto* reward = dynamic_cast<FbRewardLayer*>(round->getChildByTag(GameFightScene::kFbRewardTag));
    ASSERT_NE(reward, nullptr);
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kFbRewardTag), 99);
    round->asked.clear();

    tapNamed(reward, "btn_get");
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 15);
    EXPECT_THAT(eventsNamed("event_update_goals_num"), ElementsAre("event_update_goals_num"));
    EXPECT_THAT(round->asked, ElementsAre("SelectReadyLayer 7"));
    advance(0.2);
    EXPECT_EQ(round->getChildByTag(GameFightScene::kFbRewardTag), nullptr);
}

TEST_F(RoundSocialDialogsTest, TheBackKeyOnTheDaysGemsClosesThemWithoutGemsAndWithoutAPause) {
    pressSocialButton(0);
    ASSERT_NE(round->getChildByTag(GameFightScene::kFbRewardTag), nullptr);
    round->asked.clear();
    pressBack();
    advance(0.2);
    EXPECT_EQ(round->getChildByTag(GameFightScene::kFbRewardTag), nullptr);
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 10);
    EXPECT_TRUE(round->asked.empty());  // neither the pause nor the level start

    // Out and in again the same day: no second reward. The next day: one more.
    round->onConnectFbClick();
    pressSocialButton(0);
    EXPECT_EQ(round->getChildByTag(GameFightScene::kFbRewardTag), nullptr);
    round->onConnectFbClick();
    qv::Clock::freezeAt(1'800'000'000 + 24 * 60 * 60);
    pressSocialButton(0);
    EXPECT_NE(round->getChildByTag(GameFightScene::kFbRewardTag), nullptr);
}

TEST_F(RoundSocialDialogsTest, AFailedLoginsNoticeLeadsBackToTheLevelStartFromEitherButton) {
    for (const char* button : {"btn_ok", "btn_close"}) {
        qv::RefPtr<StandInDialog> levelStart = pressSocialButton(1);
        EXPECT_TRUE(levelStart->isClosing()) << button;
        advance(0.2);  // the level-start dialog has gone; the notice holds its key
        qv::RefPtr<NoConnect> notice =
            dynamic_cast<NoConnect*>(round->getChildByTag(GameFightScene::kNoConnectTag));
        ASSERT_TRUE(notice) << button;
        EXPECT_EQ(round->drawOrderOf(GameFightScene::kNoConnectTag), 1001);
        round->asked.clear();

        tapNamed(notice.get(), button);
        EXPECT_TRUE(notice->isClosing()) << button;
        EXPECT_THAT(round->asked, ElementsAre("SelectReadyLayer 7")) << button;
        advance(0.2);
        round->getChildByTag(GameFightScene::kSelectReadyTag)->removeFromParent();  // the one it opened
        EXPECT_EQ(round->getChildByTag(GameFightScene::kNoConnectTag), nullptr) << button;
    }
}

}  // namespace
