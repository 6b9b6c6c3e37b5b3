// The store's dialogs on the real level map (the recording host): the
// shop's purchases credited and shown on the shop and the map's frame; a
// purchase answered during the loading screen credited once by the map
// that comes next; the best-value offer the map opens after three losses,
// its goods bought, closed by any answer (a failure credits nothing), and a
// window the clock was set back on ended.
#include <gtest/gtest.h>

#include "app/map_fixture.h"
#include "platform/base/clock.h"
#include "services/host_callbacks.h"
#include "store/best_value_layer.h"
#include "store/shop_layer.h"
#include "store_fixture.h"
#include "ui/loading_show_scene.h"

namespace {

class MapStoreTest : public MapTest {
protected:
    // The map on screen with its frame come in.
    MapScene* mapShown() {
        MapScene* scene = openMap();
        advance(0.6);
        return scene;
    }
    static std::string frameGems() { return textOf(map()->uiRoot, "text_gems_num"); }
    static ShopLayer* shop() { return dynamic_cast<ShopLayer*>(map()->getChildByTag(MapScene::kShopTag)); }
    static BestValueLayer* offer() {
        return dynamic_cast<BestValueLayer*>(map()->getChildByTag(MapScene::kBestValueTag));
    }
    static qv::Button* discount() {
        return dynamic_cast<qv::Button*>(map()->uiRoot->findByName("btn_discount"));
    }
};

TEST_F(MapStoreTest, APurchaseFromTheShopRaisesTheBalanceOnTheShopAndTheFrame) {
    data()->setUserGoals(10);
    mapShown();
    EXPECT_EQ(frameGems(), "10");
    tapNode("btn_shop");
    advance(0.5);
    ASSERT_NE(shop(), nullptr);
    EXPECT_TRUE(shop()->getChildByTag(PopupLayer::kBackdropTag)->isVisible());
    host->clear();
    tapNode("btn_buy_2");
    EXPECT_EQ(host->calls(), std::vector<std::string>{"buyItem(com.quorvale.gems80)"});
    HostCallbacks::buyItemOk("com.quorvale.gems80");
    EXPECT_EQ(data()->getUserGoals(), 90);
    EXPECT_FLOAT_EQ(data()->getTotalSpendMoney(), 2.99f);
    EXPECT_EQ(textOf(shop(), "text_gems_num"), "90");
    EXPECT_EQ(frameGems(), "90");
    HostCallbacks::buyItemOk("com.quorvale.gems1475.dis");
    EXPECT_EQ(frameGems(), "1565");
    EXPECT_FLOAT_EQ(data()->getTotalSpendMoney(), 27.98f);
}

TEST_F(MapStoreTest, AnAnswerDuringTheLoadingScreenIsCreditedOnceByTheMapThatComesNext) {
    data()->setUserGoals(10);
    qv::Director::getInstance()->runWithScene(LoadingShowScene::scene(0, 0));
    advance(0.1);
    HostCallbacks::buyItemOk("com.quorvale.gems80");
    EXPECT_TRUE(logged("purchase answer com.quorvale.gems80 held until a scene listens"));
    EXPECT_EQ(data()->getUserGoals(), 10);
    ASSERT_TRUE(runUntilScene("MapScene"));
    advance(0.5);
    EXPECT_EQ(data()->getUserGoals(), 90);
    EXPECT_EQ(frameGems(), "90");
    advance(2);
    EXPECT_EQ(data()->getUserGoals(), 90);  // once
    EXPECT_EQ(std::count(logLines().begin(), logLines().end(), "BUY OK:com.quorvale.gems80"), 1);
}

TEST_F(MapStoreTest, ThreeLossesOpenTheOfferWhoseGoodsAreBoughtAndAnyAnswerClosesIt) {
    data()->setUserGoals(10);
    data()->setLoseTimes(3);
    mapShown();
    qv::RefPtr<BestValueLayer> shown(offer());
    ASSERT_NE(shown.get(), nullptr);
    EXPECT_EQ(textOf(shown.get(), "time_text"), "14:00");
    EXPECT_TRUE(discount()->isBright());
    host->clear();
    tapNode("btn_buy");
    EXPECT_EQ(host->calls(), std::vector<std::string>{std::string("buyItem(") +
                                                      best_value::productOfGoods(shown->goods) + ")"});
    HostCallbacks::buyItemFail("cancelled");
    EXPECT_TRUE(logged("pay PAY_FAILED"));
    EXPECT_EQ(data()->getUserGoals(), 10);
    EXPECT_TRUE(shown->isClosing());
    advance(0.5);
    EXPECT_EQ(shown->getParent(), nullptr);
    EXPECT_TRUE(data()->getShouldShowBestValue());  // the window goes on
    EXPECT_TRUE(discount()->isBright());

    tapNode("btn_discount");  // reopened with the time left
    advance(0.5);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(textOf(offer(), "time_text"), "14:00");
}

TEST_F(MapStoreTest, TheOffersCountdownEndingDimsTheMapsDiscountButton) {
    data()->setShouldShowBestValue(true);
    data()->setStartShowBestValue(GAMEFaceBook::getTimeSecondsNow() - 835);
    mapShown();
    ASSERT_TRUE(discount()->isBright());
    tapNode("btn_discount");
    advance(0.5);
    ASSERT_NE(offer(), nullptr);
    EXPECT_EQ(textOf(offer(), "time_text"), "00:05");
    qv::Clock::freezeAt(GAMEFaceBook::getTimeSecondsNow() + 6);
    advance(1.5);
    EXPECT_FALSE(discount()->isBright());
    EXPECT_FALSE(data()->getShouldShowBestValue());
    advance(0.5);
    EXPECT_EQ(offer(), nullptr);
}

TEST_F(MapStoreTest, AWindowWhoseClockWasSetBackIsOverWhenTheMapOpens) {
    data()->setLoseTimes(1);
    data()->setShouldShowBestValue(true);
    data()->setStartShowBestValue(GAMEFaceBook::getTimeSecondsNow() + 3600);
    mapShown();
    EXPECT_FALSE(data()->getShouldShowBestValue());
    EXPECT_EQ(data()->getLoseTimes(), 0);
    EXPECT_FALSE(discount()->isBright());
    EXPECT_EQ(offer(), nullptr);
}

}  // namespace
