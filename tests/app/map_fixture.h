// The fixture of the level map and the level-start dialog: the game's
// fixture with the social session on the fake agent (local time in UTC),
// the first-run defaults written as the main menu writes them, content that
// a test may replace file by file, and a map whose dialogs a test may
// replace with stand-ins.
#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "menus/map_scene.h"
#include "services/user_data.h"
#include "social/fake_social_agent.h"
#include "social/gamefacebook.h"
#include "ui/popup_layer.h"
#include "ui/scene_holding.h"
#include "ui/scene_routes.h"

// A dialog standing in for one that is not built here: modal like any
// other, and counting how often the map asks it to redraw its gem count.
class StandInDialog : public PopupLayer {
public:
    static StandInDialog* create() { return qv::createAutoreleased<StandInDialog>(); }
    bool init() override { return BaseLayer::init(); }
    void updateGoals() override { ++gemRedraws; }
    int gemRedraws = 0;
};

namespace map_under_test {

// The map the tests open, directly or through the loading screen. It keeps
// the map's own name, so that traces and taps find it as "MapScene". Each
// dialog it opens is the real one, unless the test has put a maker of its
// own in `makers` (a stand-in, or one that gives null for a dialog that
// cannot be made).
class MapScene : public ::MapScene {
public:
    struct Makers {
        std::function<qv::Node*(int mode)> shop;
        std::function<qv::Node*()> bestValue;
        std::function<qv::Node*(int propId)> confirmBuy;
        std::function<qv::Node*()> connect, noConnect, reward;
    };
    static inline Makers makers;

    static qv::Scene* scene(int mapId) { return sceneHolding(qv::createAutoreleased<MapScene>(mapId)); }

protected:
    qv::Node* makeShopLayer(int mode) override {
        return makers.shop ? makers.shop(mode) : ::MapScene::makeShopLayer(mode);
    }
    qv::Node* makeBestValueLayer() override {
        return makers.bestValue ? makers.bestValue() : ::MapScene::makeBestValueLayer();
    }
    qv::Node* makeConfirmBuyProp(int propId) override {
        return makers.confirmBuy ? makers.confirmBuy(propId) : ::MapScene::makeConfirmBuyProp(propId);
    }
    qv::Node* makeConnectFbLayer() override {
        return makers.connect ? makers.connect() : ::MapScene::makeConnectFbLayer();
    }
    qv::Node* makeNoConnect() override {
        return makers.noConnect ? makers.noConnect() : ::MapScene::makeNoConnect();
    }
    qv::Node* makeFbRewardLayer() override {
        return makers.reward ? makers.reward() : ::MapScene::makeFbRewardLayer();
    }
};

}  // namespace map_under_test

class MapTest : public GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ::setenv("TZ", "UTC", 1);
        ::tzset();
        GAMEFaceBook::deleteInstance();
        auto fake = std::make_unique<FakeSocialAgent>();
        agent = fake.get();
        GAMEFaceBook::getInstance()->setAgent(std::move(fake));
        UserData::getInstance()->initUserData();
        SceneRoutes::setMap(&TestMap::scene, &TestMap::pictures);
        // The social dialogs out: a new player would otherwise meet the real prompt to connect
        // over every map; a test of them puts in the ones it looks at.
        makers() = {};
        makers().connect = makers().noConnect = makers().reward = [] { return nullptr; };
    }
    void TearDown() override {
        makers() = {};
        GAMEFaceBook::deleteInstance();
        GameTest::TearDown();
    }

    using TestMap = map_under_test::MapScene;
    static TestMap::Makers& makers() { return TestMap::makers; }

    static UserData* data() { return UserData::getInstance(); }

    // The map scene running, as the loading screen opens it.
    MapScene* openMap() {
        show(TestMap::scene(0));
        return map();
    }
    static MapScene* map() {
        return running() ? dynamic_cast<MapScene*>(running()->getChildren().front()) : nullptr;
    }

    // The player has won levels 1 to `won` (with `stars` each) and plays the next.
    static void wonUpTo(int won, int stars = 3) {
        UserData::SaveTogether once;
        for (int level = 1; level <= won; ++level) {
            data()->setLevelOpen(level, true);
            data()->setLevelStar(level, stars);
        }
        data()->setNextLevel(won + 1);
    }

    // Makes `text` the content file `name`, found before the shipped one.
    void replaceContent(const std::string& name, const std::string& text) {
        std::string root = dataDir() + "content/";
        std::filesystem::create_directories(std::filesystem::path(root + name).parent_path());
        std::ofstream(root + name) << text;
        qv::FileUtils* files = qv::FileUtils::getInstance();
        std::vector<std::string> paths = files->getSearchPaths();
        if (paths.front() != root) paths.insert(paths.begin(), root);
        files->setSearchPaths(paths);
        qv::LayoutReader::purgeCache();
    }

    // Makes `maker` give stand-ins, and records them.
    template <typename... Args>
    static void standIn(std::function<qv::Node*(Args...)>& maker, std::vector<StandInDialog*>& made) {
        maker = [&made](Args...) -> qv::Node* {
            StandInDialog* dialog = StandInDialog::create();
            made.push_back(dialog);
            return dialog;
        };
    }

    FakeSocialAgent* agent = nullptr;
};
