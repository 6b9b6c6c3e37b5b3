// Gems and boosters in the round: a booster tapped with none left offers
// it for sale, with one or more it goes to the board (the count untouched);
// buying adds three to an in-round booster and sets a pre-round one to
// three, at the table's prices, or opens the gem store; store purchases are
// credited by the product table and refresh what shows gems; pre-round
// booster taps in the level-start dialog.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "round_fixture.h"
#include "services/user_data.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

class RoundPurchasesTest : public RoundTest {
protected:
    void SetUp() override {
        RoundTest::SetUp();
        round = play(threeInARowLevel(5, {{"num5", 10}}));
        // A fatal failure during set-up keeps the test body from running, so no test goes on with
        // a null round.
        ASSERT_NE(round, nullptr);
    }
    static UserData* data() { return UserData::getInstance(); }
    // Not owned here; a test that plays a second round must store the new pointer.
    TestRound* round = nullptr;
};

TEST_F(RoundPurchasesTest, ABoosterTappedGoesToTheBoardOrIsOfferedWhenNoneIsLeft) {
    data()->updatePropInfo(1002, 0);
    round->onPlayLayerPropClick(1002);
    EXPECT_THAT(round->asked, ElementsAre("ConfirmBuyProp 1002"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kConfirmBuyPropTag), 50);
    EXPECT_THAT(eventsNamed("event_users_use_prop"), IsEmpty());
    // Taken away at once so that the second tap starts with no confirmation on screen.
    round->dialog(GameFightScene::kConfirmBuyPropTag)->removeFromParent();

    data()->updatePropInfo(1002, 1);
    round->onPlayLayerPropClick(1002);
    EXPECT_THAT(eventsNamed("event_users_use_prop"), ElementsAre("event_users_use_prop 1002"));
    EXPECT_TRUE(round->playLayer->isPropMode);
    EXPECT_TRUE(round->boardLayer->isUseItemMode);
    EXPECT_EQ(data()->getOnePropInfo(1002), 1);  // taken off only when the target is confirmed
}

TEST_F(RoundPurchasesTest, BoostersAreNotUsedDuringTheTutorialOrTheBonus) {
    // One booster with none left and one with two, so the taps cover both the offer and the use.
    data()->updatePropInfo(1001, 0);
    data()->updatePropInfo(1003, 2);
    round->boardLayer->setIsGuideShow(true);
    round->onPlayLayerPropClick(1001);
    round->onPlayLayerPropClick(1003);
    round->boardLayer->setIsGuideShow(false);
    round = play(threeInARowLevel(5, {{"num5", 3}}));  // the one line of reds meets the goal
    // Fatal, because outside the bonus the tap below would be an ordinary one and would use the
    // booster.
    ASSERT_TRUE(swapIntoTheBonus(round, 1, 2, DRAG_RIGHT));
    round->onPlayLayerPropClick(1003);
    EXPECT_THAT(round->asked, IsEmpty());
    EXPECT_THAT(eventsNamed("event_users_use_prop"), IsEmpty());
    EXPECT_FALSE(round->playLayer->isPropMode);
}

TEST_F(RoundPurchasesTest, BuyingABoosterChargesItsPriceAndAddsThreeOrSetsThree) {
    struct Case {
        int propId, price, countBefore, countAfter;
    };
    // Starting counts above zero tell adding from setting: 2 becomes 5 and 1 becomes 4, where
    // setting would leave 3.
    for (Case c :
         {Case{1001, 50, 0, 3}, Case{1002, 100, 2, 5}, Case{1003, 70, 0, 3}, Case{1004, 250, 1, 4}}) {
        // Refilled for each case, so 300 covers even the dearest booster and leaves 50 after its
        // 250.
        data()->setUserGoals(300);
        data()->updatePropInfo(c.propId, c.countBefore);
        round->addChild(StandInDialog::create("ConfirmBuyProp", {c.propId}), 50,
                        GameFightScene::kConfirmBuyPropTag);
        // Drops whatever the preparation sent, so that only the purchase's own event is left to
        // compare.
        appEvents.clear();
        round->onConfirmBuyPropBuy(c.propId, round->getChildByTag(GameFightScene::kConfirmBuyPropTag));
        EXPECT_EQ(data()->getUserGoals(), 300 - c.price) << c.propId;
        EXPECT_EQ(data()->getOnePropInfo(c.propId), c.countAfter) << c.propId;
        EXPECT_THAT(appEvents, ElementsAre("event_update_user_prop_num")) << c.propId;
        EXPECT_TRUE(round->dialog(GameFightScene::kConfirmBuyPropTag)->isClosing()) << c.propId;
        // The next case looks its dialog up by the same tag, so this one has to be gone first.
        advance(0.3);  // it slides out and goes
    }
    // A pre-round booster is set to three and the level-start dialog opens again to show them.
    data()->setUserGoals(60);
    // The price equals the 60 gems held, so this also shows that an exact amount is enough.
    data()->updatePropInfo(2002, 0);
    auto* confirmation = StandInDialog::create("ConfirmBuyProp", {2002});
    round->addChild(confirmation, 50, GameFightScene::kConfirmBuyPropTag);
    round->onConfirmBuyPropBuy(2002, confirmation);
    EXPECT_EQ(data()->getUserGoals(), 0);
    EXPECT_EQ(data()->getOnePropInfo(2002), 3);
    EXPECT_TRUE(confirmation->isClosing());
    EXPECT_EQ(round->asked.back(), "SelectReadyLayer 7");
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kSelectReadyTag), 99);
}

TEST_F(RoundPurchasesTest, TooFewGemsOpenTheStoreAndChargeNothing) {
    // One gem short of the 100 that booster 1002 costs.
    data()->setUserGoals(99);
    data()->updatePropInfo(1002, 0);
    round->onConfirmBuyPropBuy(1002, nullptr);
    EXPECT_THAT(round->asked, ElementsAre("ShopLayer"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kShopTag), 99);
    EXPECT_EQ(data()->getUserGoals(), 99);
    EXPECT_EQ(data()->getOnePropInfo(1002), 0);
    round->onConfirmBuyAddGoldClick();
    EXPECT_EQ(round->asked.back(), "ShopLayer");
}

TEST_F(RoundPurchasesTest, PurchasesAreCreditedByTheProductTableAndEveryGemCounterIsRefreshed) {
    // Pressing buy only passes the product on to the host; gems come later, with the "checkpay"
    // event.
    round->onShopLayerBuyItem("com.quorvale.gems80");
    EXPECT_THAT(host->calls(), ::testing::Contains("buyItem(com.quorvale.gems80)"));
    auto* confirmation = StandInDialog::create("ConfirmBuyProp", {1001});
    auto* offer = StandInDialog::create("BuyLayer", {});
    round->addChild(confirmation, 50, GameFightScene::kConfirmBuyPropTag);
    round->addChild(offer, 98, GameFightScene::kBuyLayerTag);
    struct Case {
        const char* payload;
        int gemsAfter;
        float spentAfter;
    };
    data()->setUserGoals(10);
    // The totals run on from case to case: 10 + 80 = 90, then 90 + 25 = 115, then 115 + 1475 =
    // 1590. The failed payment and the unknown product change neither gems nor money spent.
    for (Case c : {Case{"com.quorvale.gems80", 90, 2.99f}, Case{"pay_failed", 90, 2.99f},
                   Case{"com.quorvale.gems999", 90, 2.99f}, Case{"com.quorvale.gems25", 115, 3.98f},
                   Case{"com.quorvale.gems1475.dis", 1590, 28.97f}}) {
        appEvents.clear();
        qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("checkpay", c.payload);
        EXPECT_EQ(data()->getUserGoals(), c.gemsAfter) << c.payload;
        // The amounts are sums of floats, so they are compared with a tolerance.
        EXPECT_NEAR(data()->getTotalSpendMoney(), c.spentAfter, 1e-4) << c.payload;
        EXPECT_EQ(appEvents.back(), "event_update_goals_num_of_shop") << c.payload;
    }
    // One refresh for each of the five payloads, including the two that credit nothing.
    EXPECT_EQ(confirmation->gemRefreshes, 5);
    EXPECT_EQ(offer->gemRefreshes, 5);
    EXPECT_TRUE(logged("pay ok"));
}

TEST_F(RoundPurchasesTest, APreRoundBoosterTapTogglesItOrOffersItForSale) {
    auto* levelStart = StandInDialog::create("SelectReadyLayer", {7});
    round->addChild(levelStart, 99, GameFightScene::kSelectReadyTag);
    data()->updatePropInfo(2001, 1);
    // With one in stock the tap only sends the event, and the dialog stays open for the second
    // half of the test.
    round->onSelectRLayerItemClick(2001, levelStart);
    EXPECT_THAT(eventsNamed("event_update_selectlayer_item_type"),
                ElementsAre("event_update_selectlayer_item_type 2001"));
    EXPECT_FALSE(levelStart->isClosing());

    // With none left the level-start dialog gives way to the confirmation.
    data()->updatePropInfo(2003, 0);
    round->onSelectRLayerItemClick(2003, levelStart);
    EXPECT_TRUE(levelStart->isClosing());
    EXPECT_THAT(round->asked, ElementsAre("ConfirmBuyProp 2003"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kConfirmBuyPropTag), 50);
    // Closing that confirmation leads back to the level-start dialog.
    round->onConfirmBuyCloseClick();
    EXPECT_EQ(round->asked.back(), "SelectReadyLayer 7");
}

}  // namespace
