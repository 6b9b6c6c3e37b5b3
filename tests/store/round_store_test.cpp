// The store's dialogs in a real round (level 7 as shipped, the recording
// host): the gem store the round opens, what its purchases credit and how
// its balance follows them, advertising stopping at a total spend of 3.0,
// and the offer of five moves for a video.
#include <gtest/gtest.h>

#include "round/game_fight_scene.h"
#include "round/lose_layer.h"
#include "services/user_data.h"
#include "store_fixture.h"

namespace {

UserData* data() {
    return UserData::getInstance();
}

class RoundStoreTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        data()->setUserGoals(10);
        round = GameFightScene::create(7);
        ASSERT_NE(round, nullptr);
        show(sceneHolding(round));
        advance(1);
        host->clear();
    }
    ShopLayer* shop() const {
        return dynamic_cast<ShopLayer*>(round->getChildByTag(GameFightScene::kShopTag));
    }
    WatchRadioLayer* videoOffer() const {
        return dynamic_cast<WatchRadioLayer*>(round->getChildByTag(GameFightScene::kWatchRadioTag));
    }

    GameFightScene* round = nullptr;
};

TEST_F(RoundStoreTest, PurchasesFromTheRoundsStoreAreCreditedAndShownWithoutReopeningIt) {
    round->onConfirmBuyAddGoldClick();  // the booster purchase's "more gems"
    advance(0.5);
    ASSERT_NE(shop(), nullptr);
    EXPECT_FALSE(shop()->getChildByTag(PopupLayer::kBackdropTag)->isVisible());  // over another dialog
    EXPECT_EQ(textOf(shop(), "text_gems_num"), "10");

    tapNode("btn_buy_2");
    EXPECT_EQ(host->calls(), std::vector<std::string>{"buyItem(com.quorvale.gems80)"});
    HostCallbacks::buyItemOk("com.quorvale.gems80");
    EXPECT_EQ(data()->getUserGoals(), 90);
    EXPECT_FLOAT_EQ(data()->getTotalSpendMoney(), 2.99f);
    EXPECT_EQ(textOf(shop(), "text_gems_num"), "90");
    host->clear();
    ShowBannerAD();
    EXPECT_TRUE(host->wasCalled("ShowBannerAD"));  // still below 3.0

    HostCallbacks::buyItemFail("cancelled");
    HostCallbacks::buyItemOk("com.quorvale.gems9999");
    EXPECT_EQ(data()->getUserGoals(), 90);

    HostCallbacks::buyItemOk("com.quorvale.gems25");
    EXPECT_FLOAT_EQ(data()->getTotalSpendMoney(), 3.98f);
    EXPECT_EQ(textOf(shop(), "text_gems_num"), "115");
    host->clear();
    ShowBannerAD();
    EXPECT_TRUE(host->calls().empty());  // advertising is off for a paying player
}

TEST_F(RoundStoreTest, AfterTurningTheGemsDownTheVideoOfferAsksForAVideoOnlyWhenOneIsReady) {
    data()->setdeleteAdd5MovesTimes(1);
    host->canShowVideoAd = true;
    round->onBoardLayerGameOver(1200);
    advance(0.5);
    ASSERT_NE(videoOffer(), nullptr);
    host->canShowVideoAd = false;
    tapNode("btn_watch");
    EXPECT_FALSE(host->wasCalled("showVideoAd"));
    EXPECT_NE(videoOffer(), nullptr);
    host->canShowVideoAd = true;
    tapNode("btn_watch");
    EXPECT_TRUE(host->wasCalled("showVideoAd"));
    advance(1);
    EXPECT_NE(videoOffer(), nullptr);  // it waits under the video
}

TEST_F(RoundStoreTest, APayingPlayerIsNeverOfferedTheVideo) {
    data()->setdeleteAdd5MovesTimes(1);
    data()->setTotalSpendMoney(3.0f);
    host->canShowVideoAd = true;
    round->onBoardLayerGameOver(1200);
    advance(0.5);
    EXPECT_EQ(videoOffer(), nullptr);
}

TEST_F(RoundStoreTest, DecliningTheVideoOfferLeadsToTheLoseDialog) {
    data()->setdeleteAdd5MovesTimes(1);
    host->canShowVideoAd = true;
    round->onBoardLayerGameOver(1200);
    advance(0.5);
    qv::RefPtr<WatchRadioLayer> offer(videoOffer());
    ASSERT_NE(offer.get(), nullptr);
    tapNode("btn_close");
    EXPECT_NE(dynamic_cast<LoseLayer*>(round->getChildByTag(GameFightScene::kLoseTag)), nullptr);
    advance(0.5);
    EXPECT_EQ(offer->getParent(), nullptr);
}

}  // namespace
