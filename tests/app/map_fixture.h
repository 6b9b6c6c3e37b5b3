// The fixture of the level map and the level-start dialog: the game's
// fixture with the social session on the fake agent (local time in UTC),
// the first-run defaults written as the main menu writes them, content that
// a test may replace file by file, and stand-ins for the dialogs the map
// opens through their factories.
#pragma once

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "game_fixture.h"
#include "menus/map_scene.h"
#include "round/confirm_buy_prop_factory.h"
#include "services/user_data.h"
#include "social/connect_fb_layer_factory.h"
#include "social/fake_social_agent.h"
#include "social/fb_reward_layer_factory.h"
#include "social/gamefacebook.h"
#include "social/no_connect_factory.h"
#include "store/best_value_layer_factory.h"
#include "store/shop_layer_factory.h"

// A dialog standing in for one that is not built here: modal like any
// other, and counting how often the map asks it to redraw its gem count.
class StandInDialog : public PopupLayer {
public:
    static StandInDialog* create() { return qv::createAutoreleased<StandInDialog>(); }
    bool init() override { return BaseLayer::init(); }
    void updateGoals() override { ++gemRedraws; }
    int gemRedraws = 0;
};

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
    }
    void TearDown() override {
        ShopLayerFactory::install(nullptr);
        BestValueLayerFactory::install(nullptr);
        ConfirmBuyPropFactory::install(nullptr);
        ConnectFbLayerFactory::install(nullptr);
        NoConnectFactory::install(nullptr);
        FbRewardLayerFactory::install(nullptr);
        GAMEFaceBook::deleteInstance();
        GameTest::TearDown();
    }

    static UserData* data() { return UserData::getInstance(); }

    // The map scene running, as the loading screen opens it.
    MapScene* openMap() {
        show(MapScene::scene(0));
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

    // Installs a stand-in maker and records what it was asked for.
    template <typename Factory, typename... Args>
    void standIn(std::vector<StandInDialog*>& made) {
        Factory::install([&made](Args...) {
            StandInDialog* dialog = StandInDialog::create();
            made.push_back(dialog);
            return dialog;
        });
    }

    FakeSocialAgent* agent = nullptr;
};
