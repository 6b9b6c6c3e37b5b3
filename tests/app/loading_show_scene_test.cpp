// The loading screen: where each of its call forms leads, after how long,
// the caches it empties, the room it keeps for a native advertisement, and
// what happens when its layout or its destination is missing.
#include "ui/loading_show_scene.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "game_fixture.h"
#include "platform/render/sprite_frame_cache.h"
#include "platform/render/texture_cache.h"
#include "ui/scene_routes.h"

namespace {

using ::testing::Contains;
using ::testing::HasSubstr;
using ::testing::Not;

class LoadingShowSceneTest : public GameTest {};

TEST_F(LoadingShowSceneTest, EachCallFormLeadsToItsSceneJustAfterHalfASecond) {
    struct Case {
        int target, toMenu;
        const char* leadsTo;
    };
    for (Case c : {Case{0, 0, "MapScene"}, Case{1, 1, "MainMenuScene"}, Case{2, 0, "GameFightScene"},
                   Case{7, 1, "MainMenuScene"}}) {
        show(LoadingShowScene::scene(c.target, c.toMenu));
        EXPECT_EQ(sceneName(), "LoadingShowScene");
        EXPECT_FALSE(logged("LayoutReader"));
        advance(0.47);  // and the frame of show(): just under half a second
        EXPECT_EQ(sceneName(), "LoadingShowScene") << c.target << "," << c.toMenu;
        advance(0.05);
        EXPECT_EQ(sceneName(), c.leadsTo) << c.target << "," << c.toMenu;
        qv::Director::getInstance()->reset();
    }
}

TEST_F(LoadingShowSceneTest, LevelSevenOpensItsRound) {
    // Level 7 has no file yet: the round falls back to level 1, as a missing level does.
    show(LoadingShowScene::scene(7, 0));
    EXPECT_TRUE(runUntilScene("GameFightScene", 1));
}

TEST_F(LoadingShowSceneTest, PicturesNothingUsesAreDroppedOnTheWay) {
    qv::TextureCache* textures = qv::TextureCache::getInstance();
    ASSERT_NE(textures->addImage("images/map_bg_5.jpg"), nullptr);
    show(LoadingShowScene::scene(1, 1));
    EXPECT_NE(textures->getTextureForKey("images/map_bg_5.jpg"), nullptr);
    advance(0.55);
    EXPECT_EQ(textures->getTextureForKey("images/map_bg_5.jpg"), nullptr);
    EXPECT_NE(textures->getTextureForKey("images/mainmenu_bg.jpg"), nullptr);  // in use
}

TEST_F(LoadingShowSceneTest, OnTheWayToTheMapItsPicturesAreDecodedAheadAndKeptForIt) {
    qv::TextureCache* textures = qv::TextureCache::getInstance();
    bool readyWhenBuilt = false;
    SceneRoutes::setMap(
        [&](int) {
            readyWhenBuilt = textures->getTextureForKey("images/map_bg_7.jpg") != nullptr;
            return qv::Scene::create();
        },
        [] {
            return std::vector<std::string>{"images/map_bg_7.jpg", "images/map_bg_8.jpg"};
        });
    // Looked at before the first frame: a decoder thread may well have answered by the end of it.
    qv::Scene* loading = LoadingShowScene::scene(0, 0);
    EXPECT_EQ(textures->getTextureForKey("images/map_bg_7.jpg"), nullptr);  // not on the frame loop
    show(loading);
    ASSERT_TRUE(waitUntil([&] {
        return textures->getTextureForKey("images/map_bg_7.jpg") &&
               textures->getTextureForKey("images/map_bg_8.jpg");
    }));
    advance(0.55);  // the hand-over lets go of what nothing holds, but not of these
    EXPECT_TRUE(readyWhenBuilt);
}

TEST_F(LoadingShowSceneTest, TheHostGetsTheRoomForANativeAdvertisementInPixels) {
    host->showNative = true;
    qv::Director::getInstance()->setFrameSize(qv::Size(1080, 1920));  // 2.4 pixels a unit, H = 800
    show(LoadingShowScene::scene(0, 0));
    EXPECT_THAT(host->calls(), Contains("showNativeAD(1080,732,0,384)"));
    host->clear();
    host->showNative = false;
    show(LoadingShowScene::scene(0, 0));
    EXPECT_THAT(host->calls(), Not(Contains(HasSubstr("showNativeAD"))));
}

TEST_F(LoadingShowSceneTest, WithoutItsFrameTheScreenIsNotMade) {
    std::string folder = dataDir() + "content/res/ui/";
    std::filesystem::create_directories(folder);
    std::ofstream(folder + "loading_0.json") << R"({"root": {"children": [{"name": "element"}]}})";
    qv::FileUtils::getInstance()->setSearchPaths({dataDir() + "content/res", "res", "game_ui"});
    EXPECT_EQ(LoadingShowScene::scene(0, 0), nullptr);
    EXPECT_TRUE(logged("LoadingShowScene: ui/loading_0.csb has no node 'kuang'"));
}

TEST_F(LoadingShowSceneTest, ARoundThatCannotBeMadeLeadsBackToTheMenu) {
    SceneRoutes::setRound([](int) -> qv::Scene* { return nullptr; });
    show(LoadingShowScene::scene(3, 0));
    advance(0.55);
    EXPECT_EQ(sceneName(), "MainMenuScene");
    EXPECT_TRUE(logged("SceneRoutes: no round scene could be made"));
}

}  // namespace
