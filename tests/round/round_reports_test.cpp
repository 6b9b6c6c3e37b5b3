// The board's reports through the round: moves, score and goals on the
// display, the goal counts coming down only when a flight lands, a win's
// dialog opened, and the loss with its offer: five moves for gems
// first, for a video after a refusal, bought with exactly 70 gems or sent
// to the gem store with 69; the video's reward only while the round waits
// on its offer; and the five moves of booster 1004.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "board/move_player.h"
#include "platform/io/tiled_map.h"
#include "round_fixture.h"
#include "services/host_callbacks.h"
#include "services/user_data.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::Not;

class RoundReportsTest : public RoundTest {
protected:
    // A round whose one move leaves the red goal far from met: it is lost after the swap.
    TestRound* lostRound() {
        TestRound* round = play(threeInARowLevel(1, {{"num5", 50}}));
        EXPECT_EQ(swap(round, 1, 2, DRAG_RIGHT), SwapOutcome::Accepted);
        EXPECT_TRUE(round->boardLayer->isGameOver);
        return round;
    }
    static UserData* data() { return UserData::getInstance(); }
};

TEST_F(RoundReportsTest, MovesAndScoreReachTheDisplayAndGoalsOnlyWhenTheirPiecesLand) {
    TestRound* round = play(threeInARowLevel(5, {{"num5", 10}}));
    PlayLayer* hud = round->playLayer;
    EXPECT_EQ(swap(round, 1, 2, DRAG_RIGHT), SwapOutcome::Accepted);
    advance(1);  // the last pulses and flights end
    EXPECT_EQ(hud->moves, 4);
    EXPECT_EQ(hud->score, round->boardLayer->score);
    EXPECT_GT(hud->score, 0);
    EXPECT_EQ(hud->prevCollectItems, round->boardLayer->collectItems);

    // The board has counted one more red; the display shows it once its piece has flown.
    std::vector<CollectItem> shown = hud->prevCollectItems;
    round->boardLayer->collectItems[0].count -= 1;
    struct Case {
        COL_ITEMS_TYPE kind;
        double flight;
    };
    for (Case c : {Case{COL_ITEMS_RED, 0.8}, Case{COL_ITEMS_DIAMOND, 1.15}}) {
        round->onCellMoveToCollectPoint(qv::Vec2(100, 300), c.kind, nullptr);
        advance(c.flight - 0.05);
        EXPECT_EQ(hud->prevCollectItems, shown) << c.kind;
        advance(0.1);
        EXPECT_EQ(hud->prevCollectItems, round->boardLayer->collectItems) << c.kind;
        shown = hud->prevCollectItems;
    }
    // A sea animal's own picture flies for 1.5 s, and is gone when it lands.
    qv::RefPtr<qv::Sprite> animal = qv::Sprite::createWithSpriteFrameName("sea_animal.png");
    round->boardLayer->tiledMap->addChild(animal.get());
    round->boardLayer->collectItems[0].count -= 1;
    round->onCellMoveToCollectPoint(qv::Vec2(200, 300), COL_ITEMS_SEA_ANIMAL, animal.get());
    EXPECT_EQ(animal->getParent(), round);
    advance(1.45);
    EXPECT_EQ(hud->prevCollectItems, shown);
    advance(0.1);
    EXPECT_EQ(hud->prevCollectItems, round->boardLayer->collectItems);
    EXPECT_EQ(animal->getParent(), nullptr);
    EXPECT_THAT(effectsPlayed(), Contains("sounds/game_targets_arrived.ogg"));
}

TEST_F(RoundReportsTest, AWinOpensTheWinDialogWithItsScoreAndStars) {
    TestRound* round =
        play(threeInARowLevel(5, {{"num5", 3}, {"score_two", 100000}, {"score_three", 200000}}));
    swap(round, 1, 2, DRAG_RIGHT);
    ASSERT_FALSE(round->asked.empty());
    EXPECT_EQ(round->asked.back(), "WinLayer " + std::to_string(round->boardLayer->score) + " 1");
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kWinTag), 3);
    EXPECT_THAT(effectsPlayed(), Contains("sounds/game_win.ogg"));
    // Keeping the win is the dialog's: the round itself writes none of it.
    EXPECT_FALSE(data()->getLevelIsOpen(kLevel));
}

TEST_F(RoundReportsTest, TheGemOfferComesFirstAndTheVideoOfferAfterARefusal) {
    host->canShowVideoAd = true;
    TestRound* round = lostRound();
    EXPECT_THAT(round->asked, ElementsAre("BuyLayer"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kBuyLayerTag), 98);
    EXPECT_EQ(round->lastScore, round->boardLayer->score);

    round->onBuyLayerCloseBtnClick();
    EXPECT_EQ(data()->getdeleteAdd5MovesTimes(), 1);
    EXPECT_EQ(round->asked.back(), "LoseLayer " + std::to_string(round->lastScore) + " 7");
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kLoseTag), 3);

    // The next round lost: the video, while one is ready.
    round = lostRound();
    EXPECT_THAT(round->asked, ElementsAre("WatchRadioLayer"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kWatchRadioTag), 100);
    host->canShowVideoAd = false;
    round = lostRound();
    EXPECT_THAT(round->asked, ElementsAre("BuyLayer"));
}

TEST_F(RoundReportsTest, WhatWasOpenForSaleClosesWhenTheRoundIsLost) {
    TestRound* round = play(threeInARowLevel(1, {{"num5", 50}}));
    round->addChild(StandInDialog::create("ConfirmBuyProp", {}), 50, GameFightScene::kConfirmBuyPropTag);
    round->addChild(StandInDialog::create("ShopLayer", {}), 99, GameFightScene::kShopTag);
    round->onBoardLayerGameOver(1234);
    EXPECT_EQ(round->lastScore, 1234);
    EXPECT_THAT(round->asked, ElementsAre("BuyLayer"));
    EXPECT_TRUE(round->dialog(GameFightScene::kConfirmBuyPropTag)->isClosing());
    EXPECT_TRUE(round->dialog(GameFightScene::kShopTag)->isClosing());
}

TEST_F(RoundReportsTest, FiveMoreMovesCostSeventyGemsAndPlayGoesOn) {
    TestRound* round = lostRound();
    data()->setUserGoals(69);
    round->onBuyLayerBuyBtnClick(0);
    EXPECT_EQ(round->asked.back(), "ShopLayer");
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kShopTag), 99);
    EXPECT_EQ(data()->getUserGoals(), 69);  // nothing charged, the offer stays
    EXPECT_FALSE(round->dialog(GameFightScene::kBuyLayerTag)->isClosing());
    EXPECT_TRUE(round->boardLayer->isGameOver);

    data()->setUserGoals(70);
    round->onBuyLayerBuyBtnClick(0);
    EXPECT_EQ(data()->getUserGoals(), 0);
    EXPECT_TRUE(round->dialog(GameFightScene::kBuyLayerTag)->isClosing());
    EXPECT_EQ(round->playLayer->moves, 5);
    EXPECT_EQ(round->boardLayer->movesLeft, 5);
    EXPECT_FALSE(round->boardLayer->isGameOver);
    round->dialog(GameFightScene::kShopTag)->RunMoveEndAction();
    advance(0.5);
    EXPECT_NE(swap(round, 1, 3, DRAG_UP), SwapOutcome::Ignored);
}

TEST_F(RoundReportsTest, AVideoGivesFiveMovesOnlyWhileTheRoundWaitsOnItsOffer) {
    host->canShowVideoAd = true;
    data()->setdeleteAdd5MovesTimes(1);
    TestRound* round = lostRound();
    round->onRadioLayerBuyBtnClick();
    EXPECT_THAT(host->calls(), Contains("showVideoAd"));
    EXPECT_TRUE(logged("showvedio"));
    HostCallbacks::onVideoCompleteCallBack("watched");
    EXPECT_TRUE(logged("watch vedio ok"));
    EXPECT_EQ(round->playLayer->moves, 5);
    EXPECT_EQ(round->boardLayer->movesLeft, 5);
    EXPECT_FALSE(round->boardLayer->isGameOver);
    EXPECT_TRUE(round->dialog(GameFightScene::kWatchRadioTag)->isClosing());
    // The same video reported twice adds nothing more.
    HostCallbacks::onVideoCompleteCallBack("watched");
    EXPECT_EQ(round->boardLayer->movesLeft, 5);

    // The offer turned down: the lose dialog is up, and a video now must not play the board on under it.
    data()->setdeleteAdd5MovesTimes(1);
    round = lostRound();
    round->onRadioLayerCloseBtnClick();
    EXPECT_EQ(round->asked.back(), "LoseLayer " + std::to_string(round->lastScore) + " 7");
    HostCallbacks::onVideoCompleteCallBack("watched");
    EXPECT_EQ(round->boardLayer->movesLeft, 0);
    EXPECT_TRUE(round->boardLayer->isGameOver);
    EXPECT_TRUE(logged("GameFightScene: a video was watched while the round waits for none; no moves added"));

    // A won round waits for no video either.
    round = play(threeInARowLevel(5, {{"num5", 3}}));
    swap(round, 1, 2, DRAG_RIGHT);
    int left = round->boardLayer->movesLeft;
    HostCallbacks::onVideoCompleteCallBack("watched");
    EXPECT_EQ(round->boardLayer->movesLeft, left);
    EXPECT_THAT(round->asked, Not(Contains("WatchRadioLayer")));

    // Watch pressed without a video ready does nothing.
    host->clear();
    host->canShowVideoAd = false;
    round->onRadioLayerBuyBtnClick();
    EXPECT_THAT(host->calls(), Not(Contains("showVideoAd")));
}

TEST_F(RoundReportsTest, BoosterFiveMovesAddsThemOnTheBoardAndTheDisplay) {
    data()->updatePropInfo(1004, 1);
    TestRound* round = play(threeInARowLevel(5, {{"num5", 10}}));
    round->onPlayLayerPropClick(1004);
    EXPECT_THAT(eventsNamed("event_users_use_prop"), ElementsAre("event_users_use_prop 1004"));
    EXPECT_TRUE(round->playLayer->isPropMode);
    round->playLayer->EndUserUseProp(1);
    move_player::runUntilAtRest(*round->boardLayer, 5);
    EXPECT_EQ(round->boardLayer->movesLeft, 10);
    EXPECT_EQ(round->playLayer->moves, 10);
    EXPECT_EQ(data()->getOnePropInfo(1004), 0);
}

}  // namespace
