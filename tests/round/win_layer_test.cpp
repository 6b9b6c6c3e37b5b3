// The win dialog: the win kept first and in one save (best stars, the level
// completed, the next one open and posted to the social session, again
// while it is not completed), the host's reports and the interstitial
// around the entry, the loss streak ended above level 10, the rate prompt
// counted and opened over it in the plain layout, the stars popping in (and
// a broken star animation), the buttons and the back key giving the screen
// back to the banner, and a layout without a node; a win in a round kept
// through a kill right after the dialog shows.
#include "round/win_layer.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "dialog_fixture.h"
#include "platform/io/settings_store.h"
#include "round/rate_layer.h"
#include "services/user_data.h"
#include "social/fake_social_agent.h"
#include "social/gamefacebook.h"
#include "support/child_process.h"

namespace {

using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using ::testing::Not;

UserData* data() {
    return UserData::getInstance();
}

std::string fileText(const std::string& path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

class WinLayerTest : public DialogTest {
protected:
    // The social session, logged in; its posted scores are `scoresPosted()`.
    void logIn() {
        auto agent = std::make_unique<FakeSocialAgent>();
        social = agent.get();
        social->loggedIn = true;
        GAMEFaceBook::getInstance()->setAgent(std::move(agent));
    }
    std::vector<std::string> scoresPosted() const {
        std::vector<std::string> posted;
        for (const auto& request : social->requests()) {
            if (request.path == "me/scores") posted.push_back(request.parameters.at("score"));
        }
        return posted;
    }
    // A rate prompt within the win dialog, or null.
    static RateLayer* promptOf(WinLayer* win) {
        for (qv::Node* child : win->getChildren()) {
            if (auto* prompt = dynamic_cast<RateLayer*>(child)) return prompt;
        }
        return nullptr;
    }

    FakeSocialAgent* social = nullptr;
};

TEST_F(WinLayerTest, TheWinIsKeptFirstInOneSaveWithTheBestStars) {
    struct Case {
        int level, stored, won, kept;
    };
    for (Case c : {Case{7, 3, 1, 3}, Case{8, 1, 2, 2}, Case{9, 0, 3, 3}}) {
        SCOPED_TRACE(c.level);
        data()->setLevelStar(c.level, c.stored);
        data()->setNextLevel(c.level);
        std::string before = fileText(dataDir() + "settings.txt");
        WinLayer* win = show(WinLayer::create(4321, c.level, c.won));
        ASSERT_NE(win, nullptr);
        EXPECT_EQ(data()->getLevelStar(c.level), c.kept);
        EXPECT_TRUE(data()->getLevelIsOpen(c.level));
        EXPECT_EQ(data()->getNextLevel(), c.level + 1);
        // Everything the win writes went to disk in one save: the one before it left the file as it was.
        EXPECT_EQ(fileText(dataDir() + "settings.txt.bak"), before);
    }
    // The dialog grants nothing.
    EXPECT_EQ(data()->getUserGoals(), 0);
}

TEST_F(WinLayerTest, TheNextLevelIsOpenedAndPostedUntilItIsCompleted) {
    logIn();
    show(WinLayer::create(4321, 7, 2));
    show(WinLayer::create(4321, 7, 3));  // again before level 8 is won
    EXPECT_EQ(data()->getNextLevel(), 8);
    EXPECT_THAT(scoresPosted(), ElementsAre("8", "8"));

    data()->setLevelOpen(8, true);
    data()->setNextLevel(9);
    show(WinLayer::create(4321, 7, 1));
    EXPECT_EQ(data()->getNextLevel(), 9);
    EXPECT_THAT(scoresPosted(), ElementsAre("8", "8"));
}

TEST_F(WinLayerTest, TheHostHearsOfTheWinAndTheInterstitialFramesTheEntry) {
    data()->setLevelStar(1, 3);
    data()->setLevelStar(2, 2);
    data()->setLevelOpen(1, true);
    data()->setLevelOpen(2, true);
    data()->setNextLevel(3);
    data()->setPauseTimes(5);
    WinLayer* win = show(WinLayer::create(4321, 3, 1));
    EXPECT_THAT(host->calls(), ElementsAre("showPopAD(0,22)", "getIsShowNative", "commitLeaderBoard(6,3)",
                                           "finishLevel(3)"));
    EXPECT_EQ(data()->getPauseTimes(), 0);
    EXPECT_TRUE(win->popAdPending());
    // The panel drops in for 0.24 s, waits 0.16 s, bounces for 0.17 s: then the interstitial shows.
    advance(0.5);
    EXPECT_FALSE(host->wasCalled("showPopAD(1,22)"));
    advance(0.1);
    EXPECT_TRUE(host->wasCalled("showPopAD(1,22)"));
    EXPECT_FALSE(win->popAdPending());
}

TEST_F(WinLayerTest, AWinAboveLevelTenEndsTheLossStreak) {
    for (int level : {10, 11}) {
        data()->setLoseTimes(4);
        show(WinLayer::create(100, level, 1));
        EXPECT_EQ(data()->getLoseTimes(), level > 10 ? 0 : 4) << level;
    }
}

TEST_F(WinLayerTest, WinsAreCountedAndTheRatePromptIsDueEveryThirdOrEveryTenthAboveLevelThree) {
    // A new player: the first three levels count but never ask; the fourth level asks at once.
    for (int level : {1, 2, 3}) EXPECT_FALSE(RateLayer::countWin(level));
    EXPECT_EQ(data()->getRateTimes(), 3);
    EXPECT_TRUE(RateLayer::countWin(4));
    EXPECT_EQ(data()->getRateTimes(), 0);
    // Then every third win.
    std::vector<bool> due;
    for (int win = 0; win < 6; ++win) due.push_back(RateLayer::countWin(5));
    EXPECT_EQ(due, (std::vector<bool>{false, false, true, false, false, true}));
    // Once the store says the player rated, every tenth.
    qv::SettingsStore::getInstance()->setBool("setIsRate", true);
    due.clear();
    for (int win = 0; win < 10; ++win) due.push_back(RateLayer::countWin(5));
    std::vector<bool> tenth(10, false);
    tenth.back() = true;
    EXPECT_EQ(due, tenth);
}

TEST_F(WinLayerTest, ADueRatePromptOpensOverThePlainLayoutHalfASecondAfterThePanelSettles) {
    host->showNative = true;
    data()->setRateTimes(2);
    WinLayer* win = show(WinLayer::create(4321, 5, 2));
    EXPECT_TRUE(win->showRate);
    EXPECT_FALSE(win->usesNativeLayout());
    advance(1.0);  // 0.57 s of entry and 0.5 s more
    EXPECT_EQ(promptOf(win), nullptr);
    advance(0.1);
    RateLayer* prompt = promptOf(win);
    ASSERT_NE(prompt, nullptr);
    EXPECT_EQ(prompt->getLocalZOrder(), WinLayer::kRatePromptZ);
    EXPECT_TRUE(host->wasCalled("hideNativeAD"));
    EXPECT_EQ(data()->getRateTimes(), 0);
    advance(0.3);

    host->clear();
    press("btn_rate");
    press("btn_rate");
    EXPECT_THAT(host->calls(), ElementsAre("Rate", "Rate"));
    EXPECT_EQ(promptOf(win), prompt);
    press("btn_close");  // the prompt's, above the win dialog's
    advance(0.25);
    EXPECT_EQ(promptOf(win), nullptr);
    EXPECT_THAT(answers.told, IsEmpty());

    // The back key takes the prompt away more slowly, and only the prompt.
    data()->setRateTimes(2);
    win = show(WinLayer::create(4321, 5, 2));
    advance(1.5);
    pressBack();
    advance(0.3);
    EXPECT_NE(promptOf(win), nullptr);
    advance(0.15);
    EXPECT_EQ(promptOf(win), nullptr);
    EXPECT_FALSE(win->isClosing());

    // A win that is not due opens none.
    win = show(WinLayer::create(4321, 5, 2));
    advance(2);
    EXPECT_EQ(promptOf(win), nullptr);
}

TEST_F(WinLayerTest, EachWayOutTellsTheRoundAndGivesTheScreenBackToTheBanner) {
    host->showNative = true;
    struct Case {
        const char* button;  // null: the back key
        const char* told;
    };
    for (Case c : {Case{"btn_next", "win next"}, Case{"btn_retry", "win retry"},
                   Case{"btn_close", "win exit"}, Case{nullptr, "win exit"}}) {
        SCOPED_TRACE(c.told);
        answers.told.clear();
        qv::RefPtr<WinLayer> win(show(WinLayer::create(100, 7, 1)));
        advance(1);
        host->clear();
        c.button ? press(c.button) : pressBack();
        EXPECT_THAT(answers.told, ElementsAre(c.told));
        EXPECT_THAT(host->calls(), ElementsAre("getIsShowNative", "hideNativeAD", "ShowBannerAD"));
        EXPECT_TRUE(win->isClosing());
        advance(0.25);
        EXPECT_EQ(win->getParent(), nullptr);
    }
    EXPECT_THAT(effectsPlayed(), Contains("sounds/btn_click.ogg"));
}

TEST_F(WinLayerTest, TheStarsPopIntoTheirPlacesOneAfterTheOther) {
    WinLayer* win = show(WinLayer::create(100, 7, 3));
    EXPECT_FALSE(onScreen("ui_win_xingxing03"));
    advance(0.25);  // the panel is in
    qv::Node* stars = win->findByName("ui_win_xingxing03");
    ASSERT_NE(stars, nullptr);
    EXPECT_EQ(stars->getParent(), win->findByName("bg"));
    EXPECT_EQ(stars->getPosition(), win->findByName("get_star_node")->getPosition());
    qv::Node* first = stars->getChildByName("star1");
    qv::Node* last = stars->getChildByName("star3");
    advance(0.3);
    EXPECT_EQ(first->getOpacity(), 255);
    EXPECT_EQ(last->getOpacity(), 0);
    advance(1);
    EXPECT_EQ(last->getOpacity(), 255);
    EXPECT_FLOAT_EQ(last->getScale(), win->findByName("place3")->getScale());
}

TEST_F(WinLayerTest, WithoutItsStarAnimationTheDialogStillWorks) {
    replaceContent("ui/ui_win_xingxing02.json", "{ not a layout");
    show(WinLayer::create(100, 7, 2));
    advance(1.5);
    EXPECT_TRUE(logged("LayoutReader: ui/ui_win_xingxing02.csb"));
    EXPECT_FALSE(onScreen("ui_win_xingxing02"));
    press("btn_next");
    EXPECT_THAT(answers.told, ElementsAre("win next"));

    // Without its timeline the stars simply stand in their places.
    replaceContent("ui/ui_win_xingxing01.json",
                   R"({"root": {"name": "ui_win_xingxing01", "children": [
                        {"type": "sprite", "name": "star1", "picture": "ui/common/star_big.png"}]}})");
    show(WinLayer::create(100, 8, 1));
    advance(1.5);
    EXPECT_TRUE(onScreen("star1"));
}

TEST_F(WinLayerTest, ADialogThatCannotOpenStillKeepsTheWinAndReportsIt) {
    replaceContent("ui/ui_win.json", shippedWith("ui/ui_win.json", "\"btn_next\"", "\"btn_later\""));
    EXPECT_EQ(WinLayer::create(100, 7, 2), nullptr);
    EXPECT_EQ(data()->getLevelStar(7), 2);
    EXPECT_EQ(data()->getNextLevel(), 8);
    EXPECT_TRUE(host->wasCalled("finishLevel(7)"));
}

TEST_F(WinLayerTest, AKillRightAfterTheWinShowsKeepsTheLevelCompletedAndTheNextOpen) {
    TestRound::real().insert("WinLayer");
    qv::test::ChildProcess child([&](const qv::test::ChildProcess::Report& report) {
        TestRound* round = play(threeInARowLevel(5, {{"num5", 3}}));
        swap(round, 1, 2, DRAG_RIGHT);
        report(dynamic_cast<WinLayer*>(round->getChildByTag(GameFightScene::kWinTag)) ? 1 : 0);
        for (;;) ::pause();
    });
    ASSERT_TRUE(child.started());
    ASSERT_EQ(child.next(), 1);
    child.kill();
    qv::SettingsStore::resetInstance();  // the disk, as the next start reads it
    EXPECT_TRUE(data()->getLevelIsOpen(kLevel));
    EXPECT_EQ(data()->getNextLevel(), kLevel + 1);
    EXPECT_EQ(data()->getLevelStar(kLevel), 3);
}

}  // namespace
