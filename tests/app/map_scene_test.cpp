// The map scene: what it builds and asks the host, its frame's buttons, the
// back key (not while a dialog is open), the booster purchase from the
// level-start dialog (too few gems, enough gems, closing it), the answers
// of the host's store, the best-value offer's window and the social login.
#include "menus/map_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "map_fixture.h"
#include "platform/scene/bitmap_label.h"
#include "round/select_ready_layer.h"
#include "services/data_factory.h"
#include "services/host_callbacks.h"

namespace {

// The dialogs live as tagged children of the map, so these helpers look them up by tag on whatever
// map is open now. A test that opens the map again must look its nodes up again too.
class MapSceneTest : public MapTest {
protected:
    void tapButton(const std::string& name) {
        advance(0.6);  // the frame has come in
        tapNode(name);
    }
    // The open level-start dialog, or null.
    SelectReadyLayer* levelStart() const {
        // The cast also gives null when the child with this tag is of another class. A dialog that
        // is closing is still found here until its slide-out ends and it leaves the map.
        return dynamic_cast<SelectReadyLayer*>(map()->getChildByTag(MapScene::kSelectTag));
    }
    bool leftForTheMenu() { return runUntilScene("MainMenuScene", 2); }
    static qv::Node* child(int tag) { return map()->getChildByTag(tag); }

    // Plain pointers that keep nothing alive: once a test has removed an entry from its parent it
    // looks only at the size of the list or at a later entry.
    std::vector<StandInDialog*> made;
};

// The balance and the host's answer are set before openMap(), because the frame and the questions
// to the host come with the opening. No offer is running, so the discount button must be dim.
TEST_F(MapSceneTest, TheMapPlaysTheMenuMusicShowsTheGemsAndAsksTheHostInOrder) {
    data()->setUserGoals(430);
    host->showNative = true;
    openMap();
    EXPECT_EQ(audio->currentMusic(), "sounds/game_menu.ogg");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    qv::Node* gems = map()->uiRoot->findByName("text_gems_num");
    EXPECT_EQ(dynamic_cast<qv::BitmapLabel*>(gems)->getString(), "430");
    auto* discount = dynamic_cast<qv::Button*>(map()->uiRoot->findByName("btn_discount"));
    EXPECT_FALSE(discount->isBright());
    EXPECT_EQ(map()->scrollView->getLocalZOrder(), MapScene::kMapZ);
    EXPECT_EQ(map()->uiRoot->getLocalZOrder(), MapScene::kFrameZ);
    // The whole list is compared, so one more call to the host, or the same calls in another
    // order, fails the test.
    EXPECT_EQ(host->calls(), (std::vector<std::string>{"isCanShowNewGame", "getIsShowNative", "hideNativeAD",
                                                       "ShowBannerAD", "hideBaner"}));
    // The label found before the event is the one read after it, so the map has to redraw its
    // counter in place instead of building a new one.
    data()->setUserGoals(12);  // as a reward dialog would, before telling the map
    qv::Director::getInstance()->getEventDispatcher()->dispatchCustomEvent("event_update_goals_num");
    EXPECT_EQ(dynamic_cast<qv::BitmapLabel*>(gems)->getString(), "12");
}

TEST_F(MapSceneTest, APromotionStandsOnTheScreenWhenTheHostHasOne) {
    host->canShowNewGame = true;
    openMap();
    qv::Node* promotion = child(MapScene::kPromotionTag);
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(promotion->getLocalZOrder(), MapScene::kPromotionZ);
    // The box is checked against the 450 units of the screen's width, and its middle then serves
    // as the point to tap.
    qv::Rect box = promotion->getBoundingBox();
    EXPECT_GE(box.minX(), 0);
    EXPECT_LE(box.maxX(), 450);
    advance(0.6);
    tap(qv::Vec2(box.midX(), box.midY()));
    EXPECT_TRUE(host->wasCalled("showNewGame"));
}

TEST_F(MapSceneTest, TheBackButtonAndTheBackKeyGoToTheMainMenu) {
    openMap();
    tapButton("btn_back");
    EXPECT_TRUE(leftForTheMenu());
    openMap();
    pressBack();
    // Leaving by the key also writes this line to the log; for the button only the change of scene
    // is checked.
    EXPECT_TRUE(logged("replaceScene(MainMenuScene::scene())"));
    EXPECT_TRUE(leftForTheMenu());
}

TEST_F(MapSceneTest, TheBackKeyStaysOnTheMapWhileAnyOfItsDialogsIsOpen) {
    for (int tag :
         {MapScene::kSelectTag, MapScene::kConnectTag, MapScene::kNoConnectTag, MapScene::kBestValueTag,
          MapScene::kShopTag, MapScene::kRewardTag, MapScene::kConfirmBuyTag}) {
        openMap();
        // A dialog that does not take the back key itself, so only the map hears it.
        qv::Layer* dialog = qv::Layer::create();
        // The tag alone marks the layer as a dialog: it is a bare qv::Layer, and 99 is none of the
        // map's own z constants. A dialog added under a new tag needs its tag in the list above as
        // well.
        map()->addChild(dialog, 99, tag);
        pressBack();
        // Gives a change of scene, had the key started one, the time to show in sceneName().
        advance(1);
        EXPECT_EQ(sceneName(), "MapScene") << tag;
    }
}

TEST_F(MapSceneTest, TheShopButtonsOpenTheShopAndItsPurchasesGoToTheHost) {
    standIn(makers().shop, made);
    openMap();
    tapButton("btn_shop");
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(child(MapScene::kShopTag), made[0]);
    EXPECT_EQ(made[0]->getLocalZOrder(), MapScene::kShopZ);
    // Taken away so that the second button is tapped with no shop standing on the map.
    made[0]->removeFromParent();
    tapButton("btn_add_gems");
    EXPECT_EQ(made.size(), 2u);
    // The item's id must reach the host unchanged.
    map()->onShopLayerBuyItem("com.quorvale.gems80");
    EXPECT_TRUE(host->wasCalled("buyItem(com.quorvale.gems80)"));
}

// Follows one booster from the tick that cannot be made to its purchase. The order of steps
// matters: the map remembers the level clicked at the start and needs it again at the end, after
// the first level-start dialog is gone.
TEST_F(MapSceneTest, ABoosterWithNoneLeftIsSoldInsteadOfTicked) {
    standIn(makers().confirmBuy, made);
    std::vector<int> shopModes;
    // Written out instead of using standIn(), because the mode handed to the maker has to be
    // recorded.
    makers().shop = [&](int mode) -> qv::Node* {
        shopModes.push_back(mode);
        return StandInDialog::create();
    };
    data()->updatePropInfo(2002, 1);
    data()->updatePropInfo(2003, 0);
    openMap();
    map()->oniScrollViewItemClick(1);
    ASSERT_NE(levelStart(), nullptr);
    EXPECT_EQ(levelStart()->getLocalZOrder(), MapScene::kSelectZ);
    EXPECT_EQ(levelStart()->delegate, map());

    map()->onSelectRLayerItemClick(2002, levelStart());  // one left: ticked, nothing sold
    EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(2002), 1);
    EXPECT_TRUE(made.empty());

    // With a count of 0 the click opens the purchase and starts closing the level-start dialog in
    // the same call, before any frame has run.
    map()->onSelectRLayerItemClick(2003, levelStart());
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(child(MapScene::kConfirmBuyTag), made[0]);
    EXPECT_EQ(made[0]->getLocalZOrder(), MapScene::kConfirmBuyZ);
    EXPECT_TRUE(levelStart()->isClosing());
    advance(0.3);
    EXPECT_EQ(levelStart(), nullptr);
    EXPECT_EQ(DataFactoryC::getInstance()->getSelectedOne(2002), 0);  // its own close cleared the ticks

    // One gem short of the price of 60: the balance stays 59 and the purchase stays open beneath
    // the shop, ready for another try.
    data()->setUserGoals(59);
    map()->onConfirmBuyPropBuy(2003, made[0]);
    EXPECT_EQ(shopModes, std::vector<int>{1});  // too few gems: the shop over the purchase, without dimming
    EXPECT_EQ(data()->getUserGoals(), 59);
    EXPECT_FALSE(made[0]->isClosing());

    // Exactly the price is enough: 60 - 60 leaves 0 gems, and the count of 2003 goes from 0 to 3,
    // as one purchase gives three.
    data()->setUserGoals(60);
    map()->onConfirmBuyPropBuy(2003, made[0]);
    EXPECT_EQ(data()->getUserGoals(), 0);
    EXPECT_EQ(data()->getOnePropInfo(2003), 3);
    EXPECT_TRUE(made[0]->isClosing());
    ASSERT_NE(levelStart(), nullptr);  // the level-start dialog is back
    EXPECT_EQ(levelStart()->level, 1);
}

TEST_F(MapSceneTest, ClosingThePurchaseBringsBackTheLevelStartAndMoreGemsOpensTheShop) {
    std::vector<StandInDialog*> shops;
    standIn(makers().shop, shops);
    openMap();
    map()->oniScrollViewItemClick(1);
    // Removed by hand, so the dialog found after the close can only be a new one.
    levelStart()->removeFromParent();
    map()->onConfirmBuyCloseClick();
    EXPECT_NE(levelStart(), nullptr);
    map()->onConfirmBuyAddGoldClick();
    EXPECT_EQ(shops.size(), 1u);
}

TEST_F(MapSceneTest, ADialogThatIsNotThereIsNamedInTheLogAndTheMapGoesOn) {
    // The lambda's nullptr converts to the node pointer a maker returns. The map has to cope with
    // null from any maker, by logging it and going on.
    makers().confirmBuy = [](int) { return nullptr; };  // as if the purchase could not be made
    data()->updatePropInfo(2001, 0);
    openMap();  // no social connect prompt to open: the player is not logged in
    EXPECT_TRUE(logged("MapScene: there is no social connect prompt to open"));
    map()->oniScrollViewItemClick(1);
    map()->onSelectRLayerItemClick(2001, levelStart());
    EXPECT_TRUE(logged("MapScene: there is no booster purchase to open"));
    tapNode("MapScene");
    EXPECT_EQ(sceneName(), "MapScene");
}

// The purchase dialog is told of new gems directly, which gemRedraws counts, while the shop hears
// of them through a custom event. Both must follow each answer, whether the payment failed or went
// through.
TEST_F(MapSceneTest, EveryAnswerOfTheStoreClosesTheOfferAndRefreshesTheCounters) {
    openMap();
    StandInDialog* offer = StandInDialog::create();
    StandInDialog* purchase = StandInDialog::create();
    // Added under the map's own tags, since the answer reaches the dialogs without the map having
    // opened them itself.
    map()->addChild(offer, MapScene::kBestValueZ, MapScene::kBestValueTag);
    map()->addChild(purchase, MapScene::kConfirmBuyZ, MapScene::kConfirmBuyTag);
    int shopRedraws = 0;
    qv::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        "event_update_goals_num_of_shop", [&](qv::EventCustom*) { ++shopRedraws; });
    // No frame is run before the checks: the answer takes effect within the call. A failure logs
    // both lines, so "pay ok" in the log does not tell that a payment went through.
    HostCallbacks::buyItemFail("cancelled");
    EXPECT_TRUE(logged("pay ok"));
    EXPECT_TRUE(logged("pay PAY_FAILED"));
    EXPECT_TRUE(offer->isClosing());
    EXPECT_EQ(purchase->gemRedraws, 1);
    EXPECT_EQ(shopRedraws, 1);
    HostCallbacks::buyItemOk("com.quorvale.gems25");
    EXPECT_EQ(purchase->gemRedraws, 2);
    EXPECT_EQ(shopRedraws, 2);
}

TEST_F(MapSceneTest, LossesOpenTheOfferOnceADayForItsWindow) {
    standIn(makers().bestValue, made);
    // Read once, before the map opens; the start of the window stored by the map has to fall in
    // the same second.
    const int now = GAMEFaceBook::getTimeSecondsNow();
    // Three losses are enough for the offer. Opening it sets the count back to 0 and stores the
    // window's start.
    data()->setLoseTimes(3);
    openMap();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(child(MapScene::kBestValueTag), made[0]);
    EXPECT_EQ(made[0]->getLocalZOrder(), MapScene::kBestValueZ);
    EXPECT_EQ(data()->getLoseTimes(), 0);
    EXPECT_TRUE(data()->getShouldShowBestValue());
    EXPECT_EQ(data()->getStartShowBestValue(), now);
    // Looks the button up on every call, because openMap() builds a new map and a pointer to the
    // old frame's button would be stale.
    auto discount = [] { return dynamic_cast<qv::Button*>(map()->uiRoot->findByName("btn_discount")); };
    EXPECT_TRUE(discount()->isBright());
    made[0]->removeFromParent();
    tapButton("btn_discount");  // bright: opens the offer again, the stored window untouched
    EXPECT_EQ(made.size(), 2u);
    EXPECT_EQ(data()->getStartShowBestValue(), now);
    // Closing the offer dims the button, though a map opened later within the window shows it
    // bright again.
    map()->onBestValueLayerCloseBtnClick();
    EXPECT_FALSE(discount()->isBright());
    made[1]->removeFromParent();
    tapButton("btn_discount");  // dimmed: nothing
    EXPECT_EQ(made.size(), 2u);

    data()->setLoseTimes(3);  // the same day, the window still running: no new offer
    openMap();
    EXPECT_EQ(made.size(), 2u);
    EXPECT_TRUE(discount()->isBright());

    // 841 seconds back is past the end of the window, so this opening has to put the flag out and
    // dim the button.
    data()->setStartShowBestValue(now - 841);  // the window has run out
    // Set to 1 so that the 0 below can only come from the map clearing the count.
    data()->setLoseTimes(1);
    openMap();
    EXPECT_EQ(data()->getLoseTimes(), 0);
    EXPECT_FALSE(data()->getShouldShowBestValue());
    EXPECT_FALSE(discount()->isBright());
    EXPECT_EQ(made.size(), 2u);
}

// The losses and the flag may change only once the offer stands on the map. With the count still
// at 3, the next opening can try again.
TEST_F(MapSceneTest, AnOfferThatCannotOpenKeepsTheDaysChance) {
    makers().bestValue = [] { return nullptr; };  // broken
    data()->setLoseTimes(3);
    openMap();
    EXPECT_TRUE(logged("MapScene: there is no best-value offer to open"));
    EXPECT_EQ(data()->getLoseTimes(), 3);
    EXPECT_FALSE(data()->getShouldShowBestValue());
}

TEST_F(MapSceneTest, TheOfferBuysItsGoodsOncePerPress) {
    openMap();
    // Drops the calls made while the map opened, leaving only those of the offer.
    host->clear();
    map()->onBestValueLayerBuyBtnClick(3);
    EXPECT_EQ(host->calls(), std::vector<std::string>{"buyItem(com.quorvale.gems275.dis)"});
    map()->onBestValueLayerBuyBtnClick(6);  // no such goods: nothing bought
    EXPECT_EQ(host->calls().size(), 1u);
}

TEST_F(MapSceneTest, TheConnectPromptOpensForAPlayerNotLoggedInToday) {
    standIn(makers().connect, made);
    openMap();
    ASSERT_EQ(made.size(), 1u);
    EXPECT_EQ(child(MapScene::kConnectTag), made[0]);
    EXPECT_EQ(made[0]->getLocalZOrder(), MapScene::kConnectZ);
    // A login 60 seconds ago counts as today's, so the second opening makes no prompt and the
    // count stays 1.
    data()->setFaceBookLoginTime(GAMEFaceBook::getTimeSecondsNow() - 60);
    openMap();
    EXPECT_EQ(made.size(), 1u);
}

TEST_F(MapSceneTest, ShownToALoggedInPlayerTheMapAsksForTheFriendsScores) {
    openMap();
    EXPECT_TRUE(agent->requests().empty());
    agent->loggedIn = true;
    openMap();
    ASSERT_EQ(agent->requests().size(), 1u);
    EXPECT_THAT(agent->requests()[0].path, ::testing::EndsWith("/scores"));
}

TEST_F(MapSceneTest, TheDaysFirstLoginRewardsThePlayerAndALaterOneDoesNot) {
    std::vector<StandInDialog*> rewards, prompts;
    standIn(makers().reward, rewards);
    standIn(makers().connect, prompts);
    openMap();
    // Opened so that the login can be seen to close it.
    map()->oniScrollViewItemClick(1);
    // Collects the value sent with each login event: 1 after logging in, 0 after logging out.
    std::vector<int> redraws;
    qv::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        SelectReadyLayer::kLoginEvent,
        [&](qv::EventCustom* e) { redraws.push_back(e->getUserData().asInt()); });
    map()->onConnectFbClick();
    EXPECT_TRUE(logged("login"));
    agent->answerLogin(0, "ok");
    // One frame is run after the agent's answer before its effects are checked.
    advance(1.0 / 60);
    EXPECT_TRUE(logged("connect ok"));
    EXPECT_EQ(redraws, std::vector<int>{1});
    EXPECT_TRUE(prompts[0]->isClosing());
    ASSERT_EQ(rewards.size(), 1u);
    EXPECT_EQ(child(MapScene::kRewardTag), rewards[0]);
    EXPECT_EQ(rewards[0]->getLocalZOrder(), MapScene::kRewardZ);
    EXPECT_TRUE(levelStart()->isClosing());

    map()->onConnectFbClick();  // logged in: logs out
    EXPECT_TRUE(logged("logout"));
    EXPECT_FALSE(agent->loggedIn);
    EXPECT_EQ(redraws, (std::vector<int>{1, 0}));
    // Logged out again, so this press starts a second login; it succeeds, but the reward count
    // must stay 1.
    map()->onConnectFbClick();
    agent->answerLogin(0, "ok");
    advance(1.0 / 60);
    EXPECT_EQ(rewards.size(), 1u);  // already logged in today
}

TEST_F(MapSceneTest, AFailedLoginClosesThePromptsAndSaysThereIsNoConnection) {
    std::vector<StandInDialog*> notices, prompts;
    standIn(makers().noConnect, notices);
    standIn(makers().connect, prompts);
    openMap();
    map()->oniScrollViewItemClick(1);
    map()->onConnectFbClick();
    // A code other than 0 is a failure; the successful logins answer with 0.
    agent->answerLogin(1, "no network");
    advance(1.0 / 60);
    EXPECT_TRUE(prompts[0]->isClosing());
    EXPECT_TRUE(levelStart()->isClosing());
    ASSERT_EQ(notices.size(), 1u);
    EXPECT_EQ(child(MapScene::kNoConnectTag), notices[0]);
    EXPECT_EQ(notices[0]->getLocalZOrder(), MapScene::kNoConnectZ);
}

// The login is still unanswered when the map goes away. The answer must not reach into the
// destroyed scene, and the missing log line is the sign that the map's handler did not run.
TEST_F(MapSceneTest, ALoginAnsweredAfterThePlayerLeftTheMapTouchesNothing) {
    openMap();
    map()->onConnectFbClick();
    pressBack();
    ASSERT_TRUE(leftForTheMenu());
    agent->answerLogin(0, "ok");
    advance(1.0 / 60);
    EXPECT_FALSE(logged("connect ok"));
}

}  // namespace
