// The offer of five more moves: the balance it shows and refreshes, buy
// leaving it open for the round, giving up by the button (the backdrop
// slides out with it) and by the back key (the backdrop goes at once), its
// panel's entry; and in a round, too few gems opening the store over it and
// the balance it shows once gems have been bought.
#include "round/buy_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "dialog_fixture.h"
#include "services/host_callbacks.h"
#include "services/user_data.h"

namespace {

using ::testing::ElementsAre;

class BuyLayerTest : public DialogTest {};

TEST_F(BuyLayerTest, ItShowsTheBalanceAndBuyingLeavesItOpenForTheRound) {
    UserData::getInstance()->setUserGoals(65);
    BuyLayer* offer = show(BuyLayer::create());
    EXPECT_EQ(textOf("text_gems_num"), "65");
    // The panel comes down from the top edge to its place in the layout in a quarter of a second.
    const qv::Vec2 home(225, 420);
    EXPECT_EQ(offer->findByName("bg")->getPositionY(), 800);
    advance(0.2);
    EXPECT_GT(offer->findByName("bg")->getPositionY(), home.y);
    advance(0.06);
    EXPECT_EQ(offer->findByName("bg")->getPosition(), home);

    press("btn_play");
    EXPECT_THAT(answers.told, ElementsAre("buy"));
    EXPECT_FALSE(offer->isClosing());
    UserData::getInstance()->setUserGoals(145);
    offer->updateGoals();
    EXPECT_EQ(textOf("text_gems_num"), "145");
}

TEST_F(BuyLayerTest, GivingUpByTheButtonSlidesTheBackdropOutWithItByTheBackKeyNot) {
    for (bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "back key" : "button");
        answers.told.clear();
        qv::RefPtr<BuyLayer> offer(show(BuyLayer::create()));
        advance(0.5);
        byKey ? pressBack() : press("btn_giveup");
        EXPECT_THAT(answers.told, ElementsAre("give up"));
        EXPECT_EQ(offer->getChildByTag(BuyLayer::kBackdropTag) != nullptr, !byKey);
        advance(0.25);
        EXPECT_EQ(offer->getParent(), nullptr);
    }
    EXPECT_FALSE(logged("buy layer"));
}

TEST_F(BuyLayerTest, InARoundTooFewGemsOpenTheStoreOverItAndTheGemsBoughtShowOnIt) {
    TestRound::real().insert("BuyLayer");
    TestRound* round = play(threeInARowLevel(1, {{"num5", 50}}));
    swap(round, 1, 2, DRAG_RIGHT);
    auto* offer = dynamic_cast<BuyLayer*>(round->getChildByTag(GameFightScene::kBuyLayerTag));
    ASSERT_NE(offer, nullptr);
    advance(0.5);
    press("btn_play");
    EXPECT_EQ(round->asked.back(), "ShopLayer");
    EXPECT_FALSE(offer->isClosing());
    HostCallbacks::buyItemOk("com.quorvale.gems80");
    EXPECT_EQ(textOf("text_gems_num"), std::to_string(UserData::getInstance()->getUserGoals()));
    EXPECT_GE(UserData::getInstance()->getUserGoals(), 70);
}

}  // namespace
