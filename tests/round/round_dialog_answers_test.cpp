// The dialogs' answers through the round: the next level (159 to 160, 160
// to the map), retry and exit, the pause dialog from its button and from
// the back key with its list of dialogs that keep the key, a round whose
// pause dialog cannot open, any other dialog that cannot open, the social
// button of the level-start dialog, and the tutorial's reward and end.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

#include "platform/runtime/director.h"
#include "round_fixture.h"
#include "services/user_data.h"
#include "social/fake_social_agent.h"
#include "social/gamefacebook.h"
#include "ui/loading_show_scene.h"

namespace {

using ::testing::ElementsAre;
using ::testing::IsEmpty;

// Every test starts on a fresh level 7 with five moves and a goal of ten on num5, which the one
// line of three reds cannot meet by itself, so the round is still open when the test body begins.
class RoundDialogAnswersTest : public RoundTest {
protected:
    // The base goes first because it installs the recording host and empties the lists of missing
    // and real dialogs. A fatal assertion here keeps the test body from running, so the tests use
    // `round` without checking it.
    void SetUp() override {
        RoundTest::SetUp();
        round = play(threeInARowLevel(5, {{"num5", 10}}));
        ASSERT_NE(round, nullptr);
    }
    // The social singleton outlives a single test, so it is deleted here; otherwise the agent one
    // test installed would still be in place for the next.
    void TearDown() override {
        GAMEFaceBook::deleteInstance();
        RoundTest::TearDown();
    }
    // Where the round has gone once a frame has passed: the loading screen's target, or -1 when still here.
    int leftFor() {
        // A scene change is only requested by the round's answer, so one frame has to pass before
        // the running scene is read.
        advance(1.0 / 60);
        qv::Scene* running = qv::Director::getInstance()->getRunningScene();
        // The loading screen is looked for as the scene's first child. A scene without children is
        // not indexed, and a first child of another type gives null, so both end in -1.
        auto* loading = running->getChildrenCount()
                            ? dynamic_cast<LoadingShowScene*>(running->getChildren()[0])
                            : nullptr;
        return loading ? loading->target : -1;
    }
    // Not owned: the scene holds the round. Playing another round replaces the running scene, so a
    // test that does so has to store the new pointer here.
    TestRound* round = nullptr;
};

TEST_F(RoundDialogAnswersTest, NextLevelOpensTheLevelStartOfTheNextUntilTheLastLeadsToTheMap) {
    // Only the number changes; the board is still the one played as level 7.
    round->level = 159;
    auto* win = StandInDialog::create("WinLayer", {});
    round->addChild(win, 3, GameFightScene::kWinTag);
    round->onWinLayerNextCopy(win);
    EXPECT_EQ(round->level, 160);
    EXPECT_TRUE(win->isClosing());
    // The recorded number is the round's level at the moment the dialog is made, so 160 here shows
    // that the level was raised before the dialog was asked for, not after.
    EXPECT_THAT(round->asked, ElementsAre("SelectReadyLayer 160"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kSelectReadyTag), 99);
    EXPECT_EQ(leftFor(), -1);  // the old board stays behind the dialogs

    // The answer also has to work without a dialog to close. From 160 the level is not raised
    // again, and the round leaves with target 0, the map.
    round->onWinLayerNextCopy(nullptr);
    EXPECT_EQ(round->level, 160);
    EXPECT_EQ(leftFor(), 0);
}

TEST_F(RoundDialogAnswersTest, EveryWayOutLeadsThroughTheLoadingScreenToTheMap) {
    using Answer = void (GameFightScene::*)();
    for (Answer answer : {&GameFightScene::onWinLayerExitCopy, &GameFightScene::onLoseLayerExitCopy,
                          &GameFightScene::onPauseLayerHomeCopy, &GameFightScene::onSelectRLayerCloseClick}) {
        // Each answer needs a round of its own, since the one before has already given way to the
        // loading screen.
        round = play(threeInARowLevel(5, {{"num5", 10}}));
        (round->*answer)();
        EXPECT_EQ(leftFor(), 0);
    }
}

TEST_F(RoundDialogAnswersTest, RetriesAndNoticesLeadBackToTheLevelStart) {
    using Answer = void (GameFightScene::*)();
    for (Answer answer : {&GameFightScene::onWinLayerRetryCopy, &GameFightScene::onLoseLayerRetryCopy,
                          &GameFightScene::onNoConnectBtnClick, &GameFightScene::onFbRewardLayerClick}) {
        // The list is emptied for each answer, so that exactly one level-start dialog per answer
        // is proved, with the 7 that the round was played as.
        round->asked.clear();
        (round->*answer)();
        EXPECT_THAT(round->asked, ElementsAre("SelectReadyLayer 7"));
        // Taken out at once, so that the next answer again starts from a round with no level-start
        // dialog open.
        round->getChildByTag(GameFightScene::kSelectReadyTag)->removeFromParent();
    }
    // Retry from the pause dialog ends the board first.
    round->onPauseLayerRetryCopy();
    EXPECT_FALSE(round->boardLayer->isGameStart);
    EXPECT_EQ(round->asked.back(), "SelectReadyLayer 7");
}

TEST_F(RoundDialogAnswersTest, TheBackKeyPausesUnlessADialogOrTheRoundKeepsIt) {
    for (int tag :
         {GameFightScene::kWatchRadioTag, GameFightScene::kLoseTag, GameFightScene::kWinTag,
          GameFightScene::kBuyLayerTag, GameFightScene::kPauseTag, GameFightScene::kConfirmBuyPropTag,
          GameFightScene::kShopTag, GameFightScene::kGuideRewardTag, GameFightScene::kFbRewardTag}) {
        auto* open = StandInDialog::create("open", {});
        round->addChild(open, 99, tag);
        pressBack();
        EXPECT_THAT(round->asked, IsEmpty()) << tag;
        EXPECT_TRUE(open->isClosing()) << tag;  // that dialog had the key, the round did nothing
        // Removed without waiting for its closing to finish, so that the next tag is tried with no
        // other dialog on the round.
        open->removeFromParent();
    }
    // Two states of the round itself hold the key back with no dialog open: the tutorial on
    // screen, and a prop that has been picked but not yet used.
    round->boardLayer->setIsGuideShow(true);
    pressBack();
    round->boardLayer->setIsGuideShow(false);
    // One prop has to be in stock. With none, the click would open the purchase dialog instead of
    // picking the prop.
    UserData::getInstance()->updatePropInfo(1001, 1);
    round->onPlayLayerPropClick(1001);
    pressBack();
    EXPECT_THAT(round->asked, IsEmpty());
    // Ends the use of the prop, which would otherwise go on keeping the key from the press below.
    round->playLayer->EndUserUseProp(0);

    // The same press with nothing in the way opens the pause, which shows that the silence before
    // came from the dialogs and states and not from a key that never arrived.
    pressBack();
    EXPECT_THAT(round->asked, ElementsAre("PauseLayer"));
    // The back key opens the pause at 99, while the pause button opens it at 101.
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kPauseTag), 99);
    round->getChildByTag(GameFightScene::kPauseTag)->removeFromParent();

    // Over the level-start dialog the key closes that dialog and pauses.
    auto* levelStart = StandInDialog::create("SelectReadyLayer", {7});
    round->addChild(levelStart, 99, GameFightScene::kSelectReadyTag);
    pressBack();
    EXPECT_EQ(round->asked.back(), "PauseLayer");
    EXPECT_TRUE(levelStart->isClosing());
}

TEST_F(RoundDialogAnswersTest, TheBackKeyDoesNothingDuringTheBonus) {
    round = play(threeInARowLevel(5, {{"num5", 3}}));  // the one line of reds meets the goal
    // Rows count from the bottom, so (1, 2) is the blue in "r r b r p". Dragging it right brings
    // the red from column 3 beside the two at columns 0 and 1, and three reds meet the goal of 3.
    // The call returns while the bonus is still running.
    ASSERT_TRUE(swapIntoTheBonus(round, 1, 2, DRAG_RIGHT));
    pressBack();
    EXPECT_THAT(round->asked, IsEmpty());
    ASSERT_TRUE(runUntilDecided(round));
    // The win is the one dialog asked for in the whole round, so the key pressed during the bonus
    // was not kept and answered later. Only the start is compared, because the score follows in
    // the same string.
    EXPECT_THAT(round->asked, ElementsAre(testing::StartsWith("WinLayer")));
}

TEST_F(RoundDialogAnswersTest, ThePauseButtonOpensThePauseAboveEverythingButNotDuringTheTutorial) {
    round->boardLayer->setIsGuideShow(true);
    round->onPlayLayerPauseButtonClick();
    EXPECT_THAT(round->asked, IsEmpty());
    round->boardLayer->setIsGuideShow(false);
    round->onPlayLayerPauseButtonClick();
    EXPECT_THAT(round->asked, ElementsAre("PauseLayer"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kPauseTag), 101);
}

TEST_F(RoundDialogAnswersTest, WithoutAPauseDialogTheBackKeyLeavesForTheMap) {
    // The factory still records the request but returns null. The player pressed the key to get
    // out, so without a pause dialog the round leads to the map instead of staying open.
    TestRound::missing().insert("PauseLayer");
    pressBack();
    EXPECT_TRUE(logged("GameFightScene: no PauseLayer could be opened; the round goes on without it"));
    EXPECT_EQ(leftFor(), 0);
}

TEST_F(RoundDialogAnswersTest, ADialogThatCannotOpenIsLoggedOnceAndTheRoundPlaysOnWithItsBackKey) {
    // With none of prop 1001 in stock, the click on it has to ask for the purchase dialog.
    UserData::getInstance()->updatePropInfo(1001, 0);
    struct Case {
        const char* dialog;
        std::function<void()> ask;
    };
    const Case cases[] = {
        {"ConfirmBuyProp", [&] { round->onPlayLayerPropClick(1001); }},
        {"ShopLayer", [&] { round->onConfirmBuyAddGoldClick(); }},
        {"SelectReadyLayer", [&] { round->onLoseLayerRetryCopy(); }},
        {"GuideRewardLayer", [&] { round->onGuideLayerReward(); }},
        {"WinLayer", [&] { round->onBoardLayerGameWin(5000, 2); }},  // last: the round is over then
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dialog);
        // The assignment replaces the whole set, so only this case's dialog fails and the
        // PauseLayer asked for further down can open.
        TestRound::missing() = {c.dialog};
        // The log keeps growing through the cases, so lines are counted from this point on; an
        // equal line from earlier cannot be mistaken for a new one.
        const std::size_t before = logLines().size();
        const std::size_t children = round->getChildrenCount();
        c.ask();
        const std::string line =
            std::string("GameFightScene: no ") + c.dialog + " could be opened; the round goes on without it";
        EXPECT_EQ(std::count(logLines().begin() + before, logLines().end(), line), 1);
        // A dialog that failed must leave nothing behind on the round, not even an empty layer.
        EXPECT_EQ(round->getChildrenCount(), children);
        if (std::string(c.dialog) != "WinLayer") {
            // Anything but Ignored will do. The same two cells need not make a line again after
            // the first case has changed the board, but the board must still take the drag.
            EXPECT_NE(swap(round, 1, 2, DRAG_RIGHT), SwapOutcome::Ignored);  // the board still plays
        }
        // A dialog that could not open is recorded too, so its entry is cleared before the key's
        // own request is checked.
        round->asked.clear();
        pressBack();
        EXPECT_THAT(round->asked, ElementsAre("PauseLayer"));  // and the player can leave from there
        round->getChildByTag(GameFightScene::kPauseTag)->removeFromParent();
    }
}

TEST_F(RoundDialogAnswersTest, TheSocialButtonLogsInOrOutAndTheLoginDecidesWhatFollows) {
    auto agent = std::make_unique<FakeSocialAgent>();
    // The agent is moved into the singleton on the next line, so this plain pointer is what the
    // test answers logins through. It is valid for as long as the singleton keeps the agent.
    FakeSocialAgent* fake = agent.get();
    GAMEFaceBook::getInstance()->setAgent(std::move(agent));
    auto levelStart = [this] {
        auto* dialog = StandInDialog::create("SelectReadyLayer", {7});
        round->addChild(dialog, 99, GameFightScene::kSelectReadyTag);
        return dialog;
    };

    // A first login today: the level-start dialog makes way for the day's gems.
    StandInDialog* shown = levelStart();
    round->onConnectFbClick();
    // Code 0 answers the login as a success; the failed login further down uses 1.
    fake->answerLogin(0, "");
    advance(1.0 / 60);
    // The event carries the login state as its payload: 1 after a login, 0 after the logout below.
    EXPECT_THAT(eventsNamed("event_update_selectlayer_type"), ElementsAre("event_update_selectlayer_type 1"));
    EXPECT_TRUE(shown->isClosing());
    EXPECT_THAT(round->asked, ElementsAre("FbRewardLayer"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kFbRewardTag), 99);
    // Gives the closing level-start dialog time to go before another is put under the same key.
    advance(0.3);

    round->onConnectFbClick();  // logged in: out
    EXPECT_FALSE(fake->isLoggedIn());
    EXPECT_EQ(eventsNamed("event_update_selectlayer_type").back(), "event_update_selectlayer_type 0");

    // Logged in once today already: no second reward.
    shown = levelStart();
    round->onConnectFbClick();
    fake->answerLogin(0, "");
    advance(1.0 / 60);
    EXPECT_FALSE(shown->isClosing());
    // The list was not cleared, so a single entry means that the second login of the day asked for
    // no further reward.
    EXPECT_THAT(round->asked, ElementsAre("FbRewardLayer"));
    // Logs out once more, so that the next click is a login again.
    round->onConnectFbClick();

    // A failed login: the no-connection notice takes the level-start dialog's key, above everything.
    round->onConnectFbClick();
    fake->answerLogin(1, "no network");
    advance(1.0 / 60);
    EXPECT_TRUE(shown->isClosing());
    EXPECT_EQ(round->asked.back(), "NoConnect");
    // The notice stands under the key the closing dialog held, so its draw order is looked up only
    // after that dialog has had time to go.
    advance(0.3);
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kNoConnectTag), 1001);
}

TEST_F(RoundDialogAnswersTest, AnAnswerToALoginFromARoundThatHasGoneTellsNoOne) {
    auto agent = std::make_unique<FakeSocialAgent>();
    FakeSocialAgent* fake = agent.get();
    GAMEFaceBook::getInstance()->setAgent(std::move(agent));
    round->onConnectFbClick();
    // The login is still unanswered when the scene is replaced, so its answer comes after the
    // round that asked for it is gone and must not reach into it.
    qv::Director::getInstance()->replaceScene(qv::Scene::create());
    advance(0.1);  // the round is destroyed
    fake->answerLogin(1, "no network");
    advance(1.0 / 60);
    EXPECT_THAT(eventsNamed("event_update_selectlayer_type"), IsEmpty());
}

TEST_F(RoundDialogAnswersTest, TheTutorialsRewardOpensAndItsEndFreesTheBoard) {
    // Turned on by hand, so that the flag being off at the end can only come from the end of the
    // tutorial.
    round->boardLayer->setIsGuideShow(true);
    round->onGuideLayerReward();
    EXPECT_THAT(round->asked, ElementsAre("GuideRewardLayer"));
    EXPECT_EQ(round->drawOrderOf(GameFightScene::kGuideRewardTag), 100);
    round->onGuideLayerEnd();
    EXPECT_FALSE(round->boardLayer->getIsGuideShow());
}

}  // namespace
