// The round's construction: its children under their keys and draw orders,
// the music, the host calls, the display fed from the board, the tutorial
// on the first levels (and a round without it when the tutorial cannot
// open), a missing level played as level 1; and its two application-event
// listeners, there once it is on screen and gone with it.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/audio/silent_audio.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "round_fixture.h"
#include "services/user_data.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsSupersetOf;

class RoundSceneTest : public RoundTest {};

TEST_F(RoundSceneTest, ItsChildrenTheMusicAndTheHostCallsComeInTheirOrder) {
    TestRound* round = play(threeInARowLevel(5, {{"num5", 3}, {"num8", 4}}));
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->getChildByTag(GameFightScene::kBoardTag), round->boardLayer);
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kBoardTag), 1);
    EXPECT_EQ(round->getChildByTag(GameFightScene::kPlayLayerTag), round->playLayer);
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kPlayLayerTag), 2);
    // The background is drawn first and covers the window.
    auto* background = dynamic_cast<qv::Sprite*>(round->getChildren().front());
    ASSERT_NE(background, nullptr);
    EXPECT_EQ(background->getLocalZOrder(), 0);
    EXPECT_EQ(background->getAnchorPoint(), qv::Vec2(0, 0));
    EXPECT_FLOAT_EQ(background->getContentSize().width * background->getScaleX(), 450);
    EXPECT_FLOAT_EQ(background->getContentSize().height * background->getScaleY(), 800);

    auto* audio = static_cast<qv::SilentAudioEngine*>(qv::AudioEngine::getInstance());
    EXPECT_EQ(audio->currentMusic(), "sounds/game_play.ogg");
    // The board asks for the application level as it is built.
    EXPECT_THAT(host->calls(), ElementsAre("getAppLevel", "startLevel(7)", "hideNativeAD", "ShowBannerAD"));

    EXPECT_TRUE(round->boardLayer->isGameStart);
    EXPECT_EQ(round->playLayer->moves, 5);
    EXPECT_EQ(round->playLayer->prevCollectItems, round->boardLayer->collectItems);
    EXPECT_TRUE(round->playLayer->targetSlots[0]->isVisible());
    EXPECT_TRUE(round->playLayer->targetSlots[1]->isVisible());
    EXPECT_FALSE(round->playLayer->targetSlots[2]->isVisible());
    EXPECT_TRUE(round->asked.empty());
}

TEST_F(RoundSceneTest, TheFirstLevelsStartUnderTheirTutorialUntilItIsDone) {
    TestRound* round = play(threeInARowLevel(5, {{"num5", 3}}), 2);
    EXPECT_THAT(round->asked, ElementsAre("GuideLayer 2"));
    EXPECT_TRUE(round->boardLayer->getIsGuideShow());
    EXPECT_TRUE(round->boardLayer->isGameStart);  // started once, under the tutorial

    UserData::getInstance()->setShouldGuide(2, true);
    round = play(threeInARowLevel(5, {{"num5", 3}}), 2);
    EXPECT_TRUE(round->asked.empty());
    EXPECT_FALSE(round->boardLayer->getIsGuideShow());

    // A tutorial that cannot open leaves the board open to every swap.
    UserData::getInstance()->setShouldGuide(3, false);
    TestRound::missing().insert("GuideLayer");
    round = play(threeInARowLevel(5, {{"num5", 3}}), 3);
    EXPECT_THAT(round->asked, ElementsAre("GuideLayer 3"));
    EXPECT_FALSE(round->boardLayer->getIsGuideShow());
    EXPECT_TRUE(logged("GameFightScene: no GuideLayer could be opened; the round goes on without it"));
    EXPECT_EQ(swap(round, 1, 2, DRAG_RIGHT), SwapOutcome::Accepted);
}

TEST_F(RoundSceneTest, ALevelWithoutItsFileIsPlayedAndReportedAsLevelOne) {
    writeLevel(1, threeInARowLevel(5, {{"num5", 3}}));
    UserData::getInstance()->setShouldGuide(1, true);
    auto* round = qv::createAutoreleased<TestRound>(161);
    ASSERT_NE(round, nullptr);
    EXPECT_EQ(round->level, 1);
    EXPECT_EQ(round->playLayer->level, 1);
    EXPECT_THAT(host->calls(), ::testing::Contains("startLevel(1)"));
}

TEST_F(RoundSceneTest, ItHearsPurchasesAndVideosOnlyWhileItIsOnScreen) {
    qv::EventDispatcher* dispatcher = qv::Director::getInstance()->getEventDispatcher();
    UserData* data = UserData::getInstance();
    TestRound* round = play(threeInARowLevel(5, {{"num5", 3}}));
    ASSERT_NE(round, nullptr);
    dispatcher->dispatchCustomEvent("checkpay", "com.quorvale.gems25");
    EXPECT_EQ(data->getUserGoals(), 25);

    int heardByTheNext = 0;
    dispatcher->addCustomEventListener("checkpay", [&](qv::EventCustom*) { ++heardByTheNext; });
    qv::Director::getInstance()->replaceScene(qv::Scene::create());
    advance(0.1);  // the round is gone
    dispatcher->dispatchCustomEvent("checkpay", "com.quorvale.gems25");
    dispatcher->dispatchCustomEvent("watchvedio");
    EXPECT_EQ(data->getUserGoals(), 25);
    EXPECT_EQ(heardByTheNext, 1);  // its own listeners went; another scene's stayed
}

}  // namespace
