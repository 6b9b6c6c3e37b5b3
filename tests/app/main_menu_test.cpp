// The main menu as a player meets it: what its construction starts and
// writes, each button by its tag, the switches, the promotion, the back key,
// and a layout that lacks a button.
#include "menus/main_menu_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.h"
#include "platform/scene/button.h"
#include "platform/scene/scene_order.h"
#include "services/user_data.h"
#include "ui/height_fit.h"

namespace {

using Call = qv::SilentAudioEngine::Call;
using ::testing::Contains;
using ::testing::Not;

// Shows the real main menu and checks what each press changes in the stored switches, the visible
// looks and the calls recorded by the host and audio doubles. Most tests show the scene, clear the
// calls its construction made, tap a node and compare what was recorded since; an exact list
// proves that nothing else was called. Lookups read the running scene, so show() has to come
// first.
class MainMenuTest : public GameTest {
protected:
    UserData& data = *UserData::getInstance();

    // Walks the running scene's draw list and gives the first node with the tag, or null when no
    // listed node has it.
    qv::Node* byTag(int tag) {
        for (const qv::DrawItem& item : qv::drawOrder(running(), true)) {
            if (item.node->getTag() == tag) return item.node;
        }
        return nullptr;
    }
    bool shown(const std::string& name) { return visible(name) != nullptr; }
};

// Relies on a player with no stored progress: the prop count and next level read here are the ones
// written while the menu is built.
TEST_F(MainMenuTest, BuildingItStartsTheMenuMusicAndWritesTheFirstRunDefaults) {
    show(MainMenuScene::scene());
    EXPECT_EQ(sceneName(), "MainMenuScene");
    EXPECT_FALSE(logged("LayoutReader")) << "the menu's layouts and timelines read without a complaint";
    EXPECT_EQ(audio->currentMusic(), "sounds/game_menu.ogg");
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    EXPECT_THAT(audio->calls(), Contains(Call{"preloadEffect", "sounds/6sound_no_swap.ogg", false}));
    EXPECT_EQ(data.getOnePropInfo(2003), 3);
    EXPECT_EQ(data.getNextLevel(), 1);
    EXPECT_TRUE(logged("rate null"));
    // The cast gives null both for a tag that is not found and for a node that is not a button, so
    // one check covers both.
    for (int tag : {16, 49, 55, 350, 356}) EXPECT_NE(dynamic_cast<qv::Button*>(byTag(tag)), nullptr) << tag;
    // Switches on: the "on" looks show.
    EXPECT_TRUE(shown("sound_on"));
    // Each switch is checked both ways, since both looks showing at once would pass a test of the
    // "on" one alone.
    EXPECT_FALSE(shown("sound_off"));
    EXPECT_TRUE(shown("music_on"));
    EXPECT_FALSE(shown("music_off"));
    // Without native advertising the menu asks for no banner.
    EXPECT_THAT(host->calls(), Not(Contains("ShowBannerAD")));
}

TEST_F(MainMenuTest, TheMusicButtonTwiceLeavesTheSwitchAndTheTrackAsTheyWere) {
    show(MainMenuScene::scene());
    // Drops the calls made by construction, so that the exact list at the end holds the two
    // presses alone.
    audio->clear();
    tapNode("btn_music");
    EXPECT_TRUE(data.getMusicIsOff());
    EXPECT_TRUE(shown("music_off"));
    EXPECT_FALSE(audio->isBackgroundMusicPlaying());
    tapNode("btn_music");
    EXPECT_FALSE(data.getMusicIsOff());
    EXPECT_TRUE(shown("music_on"));
    EXPECT_TRUE(audio->isBackgroundMusicPlaying());
    // Paused and resumed, never started again from its beginning; each press clicked first.
    EXPECT_EQ(audio->calls(), (std::vector<Call>{{"playEffect", "sounds/btn_click.ogg", false},
                                                 {"pauseMusic"},
                                                 {"playEffect", "sounds/btn_click.ogg", false},
                                                 {"resumeMusic"}}));
}

TEST_F(MainMenuTest, TheSoundButtonSilencesTheClicksOfEveryLaterPress) {
    show(MainMenuScene::scene());
    tapNode("btn_sound");
    EXPECT_TRUE(data.getSoundIsOff());
    EXPECT_TRUE(shown("sound_off"));
    // Cleared after the switch is pressed, because only the presses that follow it must be silent.
    audio->clear();
    tapNode("btn_leaderboard");
    EXPECT_EQ(audio->effectsPlayed(), std::vector<std::string>{});
    // Proves the tap reached its button; a missed tap would leave the list of effects empty too.
    EXPECT_THAT(host->calls(), Contains("showLeaderBoard"));
}

TEST_F(MainMenuTest, RateAndLeaderboardGoToTheHost) {
    show(MainMenuScene::scene());
    host->clear();
    tapNode("Button_1");
    tapNode("btn_leaderboard");
    EXPECT_EQ(host->calls(), (std::vector<std::string>{"Rate", "showLeaderBoard"}));
}

TEST_F(MainMenuTest, ThePromotionShowsOnlyWhenTheHostHasOne) {
    show(MainMenuScene::scene());
    EXPECT_EQ(byTag(MainMenuScene::kPromotionTag), nullptr);

    host->canShowNewGame = true;
    // The menu is built anew after the host's answer changes, so the two halves compare two
    // separate constructions.
    show(MainMenuScene::scene());
    advance(0.1);
    qv::Node* promotion = byTag(MainMenuScene::kPromotionTag);
    ASSERT_NE(promotion, nullptr);
    EXPECT_EQ(promotion->getLocalZOrder(), 999);
    EXPECT_FLOAT_EQ(promotion->getScaleX(), 0.6f * height_fit::factor());
    host->clear();
    // Found by tag, not by name, so the tap goes to the node's centre as worked out on the canvas.
    tap(scene_lookup::centreOnCanvas(promotion));
    EXPECT_EQ(host->calls(), std::vector<std::string>{"showNewGame"});
}

TEST_F(MainMenuTest, PlayGoesThroughTheLoadingScreenToTheMap) {
    show(MainMenuScene::scene());
    tapNode("btn_play");
    EXPECT_EQ(sceneName(), "LoadingShowScene");
    // Stays short of the loading screen's half second; the 0.2 seconds allowed next bring the
    // total to 0.65, enough to pass it.
    advance(0.45);
    EXPECT_EQ(sceneName(), "LoadingShowScene");
    EXPECT_TRUE(runUntilScene("MapScene", 0.2));
}

TEST_F(MainMenuTest, TheBackKeyEndsTheApplicationUnlessAPromptIsUp) {
    show(MainMenuScene::scene());
    // A bare node with this tag, placed on the scene's first child, is enough to count as an open
    // prompt; no real dialog is needed.
    running()->getChildren().front()->addChild(qv::Node::create(), 0, MainMenuScene::kKeepsBackTag);
    host->clear();
    pressBack();
    EXPECT_EQ(host->calls(), std::vector<std::string>{});
    running()->getChildren().front()->removeChildByTag(MainMenuScene::kKeepsBackTag);
    pressBack();
    EXPECT_EQ(host->calls(), std::vector<std::string>{"exitgame"});
}

TEST_F(MainMenuTest, ALayoutWithoutItsMusicButtonOpensNoMenu) {
    // A copy of the shipped layout whose music button is renamed away, found first.
    std::string folder = dataDir() + "content/";
    // An output stream does not create folders, so without this the altered copy would not be
    // written.
    std::filesystem::create_directories(folder + "res/ui");
    std::ifstream shipped(std::string(QV_SOURCE_DIR) + "/assets/game_ui/ui/mainmenu.json");
    std::string text((std::istreambuf_iterator<char>(shipped)), std::istreambuf_iterator<char>());
    auto at = text.find("\"btn_music\"");
    // Stops here if the shipped layout no longer has the name, as replace() throws when given
    // npos.
    ASSERT_NE(at, std::string::npos);
    // The 11 characters are the nine of the name and its two quotes; the quotes keep a longer name
    // that contains this one from matching.
    text.replace(at, 11, "\"btn_nusic\"");
    std::ofstream(folder + "res/ui/mainmenu.json") << text;
    qv::FileUtils* files = qv::FileUtils::getInstance();
    // The first path wins for the altered layout, while the other two still supply everything the
    // copy does not replace.
    files->setSearchPaths({folder + "res", "res", "game_ui"});

    EXPECT_EQ(MainMenuScene::create(), nullptr);
    EXPECT_TRUE(logged("MainMenuScene: ui/mainmenu.csb has no node 'btn_music'"));
}

}  // namespace
