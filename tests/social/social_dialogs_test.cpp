// The three social dialogs over a scene of their own, on their shipped
// layouts: how each panel comes in, connect telling its opener and staying
// open, the day's gems given once and never by the back key, the notice's
// two buttons doing the same, the back key telling nobody, and a layout
// without a button the dialog needs.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "platform/io/file_utils.h"
#include "platform/io/layout_reader.h"
#include "platform/runtime/director.h"
#include "platform/runtime/event_dispatcher.h"
#include "platform/scene/button.h"
#include "services/user_data.h"
#include "social/connect_fb_layer.h"
#include "social/fb_reward_layer.h"
#include "social/no_connect.h"
#include "support/test_support.h"

namespace {

// Hears all three dialogs; `dialog` is the one told, to see how it stood when it told.
struct Opener : ConnectFbLayerDelegate, FbRewardLayerDelegate, NoConnectDelegate {
    void onConnectFbClick() override { heard.push_back("connect"); }
    void onFbRewardLayerClick() override { heard.push_back("reward"); }
    void onNoConnectBtnClick() override {
        heard.push_back("noConnect");
        closingWhenTold = dialog && dialog->isClosing();
    }
    std::vector<std::string> heard;
    PopupLayer* dialog = nullptr;
    bool closingWhenTold = false;
};

class SocialDialogsTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        qv::Director::getInstance()->runWithScene(qv::Scene::create());
        advance(1.0 / 60);
        events()->addCustomEventListener(FbRewardLayer::kGemsChangedEvent,
                                         [this](qv::EventCustom*) { ++gemEvents; });
    }
    void TearDown() override {
        qv::LayoutReader::purgeCache();
        EngineTest::TearDown();
    }
    static qv::EventDispatcher* events() { return qv::Director::getInstance()->getEventDispatcher(); }

    // Adds the dialog to the running scene as its opener would and lets it come in. The dialog is
    // held, to be looked at after it has gone.
    template <typename Dialog>
    Dialog* open(Dialog* dialog) {
        if (!dialog) return nullptr;
        dialog->delegate = &opener;
        opener.dialog = dialog;
        held.emplace_back(dialog);
        qv::Director::getInstance()->getRunningScene()->addChild(dialog, 99, 4242);
        advance(0.5);
        return dialog;
    }
    static bool dimmed(qv::Node* dialog) {
        return dialog->getChildByTag(PopupLayer::kBackdropTag) != nullptr;
    }
    static bool gone(qv::Node* dialog) { return dialog->getParent() == nullptr; }

    Opener opener;
    int gemEvents = 0;
    std::vector<qv::RefPtr<PopupLayer>> held;
};

TEST_F(SocialDialogsTest, EachPanelComesInItsWayWithItsButtonsTagged) {
    struct Case {
        std::function<PopupLayer*()> make;
        bool bounces;
        std::vector<std::pair<std::string, int>> buttons;
    };
    std::vector<Case> cases = {
        {[] { return ConnectFbLayer::createLayer(0); }, true, {{"btn_connect", 9}, {"btn_close", 7}}},
        {[] { return FbRewardLayer::createLayer(0); }, true, {{"btn_get", 117}}},
        {[] { return NoConnect::create(); }, false, {{"btn_ok", 1365}, {"btn_close", 7}}},
    };
    for (const Case& c : cases) {
        qv::RefPtr<PopupLayer> dialog = c.make();
        ASSERT_TRUE(dialog);
        EXPECT_TRUE(dimmed(dialog.get()));
        qv::Node* panel = dialog->findByName("bg");
        ASSERT_NE(panel, nullptr);
        constexpr float home = 420;                   // where the layouts put every panel
        EXPECT_FLOAT_EQ(panel->getPositionY(), 800);  // from the top edge
        qv::Director::getInstance()->getRunningScene()->addChild(dialog.get(), 99);
        advance(0.2);
        EXPECT_NEAR(panel->getPositionY(), home, 0.01);
        advance(0.1);
        EXPECT_NEAR(panel->getPositionY(), c.bounces ? home - 10 : home, 0.01);
        advance(0.07);
        EXPECT_NEAR(panel->getPositionY(), home, 0.01);
        for (const auto& [name, tag] : c.buttons) {
            auto* button = dynamic_cast<qv::Button*>(panel->findByName(name));
            ASSERT_NE(button, nullptr) << name;
            EXPECT_EQ(button->getTag(), tag) << name;
        }
        dialog->removeFromParent();
    }
}

TEST_F(SocialDialogsTest, ConnectTellsTheOpenerAndStaysOpenUntilClosed) {
    ConnectFbLayer* prompt = open(ConnectFbLayer::createLayer(0));
    ASSERT_NE(prompt, nullptr);
    tapNamed(prompt, "btn_connect");
    tapNamed(prompt, "btn_connect");
    EXPECT_EQ(opener.heard, (std::vector<std::string>{"connect", "connect"}));
    advance(1);
    EXPECT_FALSE(prompt->isClosing());

    tapNamed(prompt, "btn_close");
    EXPECT_FALSE(dimmed(prompt));  // at once
    EXPECT_EQ(opener.heard.size(), 2u);
    advance(0.2);
    EXPECT_TRUE(gone(prompt));
}

TEST_F(SocialDialogsTest, TheRewardGivesFiveGemsOnceAndTellsTheCountersAndTheOpener) {
    UserData::getInstance()->setUserGoals(10);
    FbRewardLayer* reward = open(FbRewardLayer::createLayer(0));
    ASSERT_NE(reward, nullptr);
    tapNamed(reward, "btn_get");
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 15);
    EXPECT_EQ(gemEvents, 1);
    EXPECT_EQ(opener.heard, std::vector<std::string>{"reward"});
    EXPECT_TRUE(reward->isClosing());
    EXPECT_TRUE(dimmed(reward));  // the dimming leaves with the dialog
    tapNamed(reward, "btn_get");  // a second touch while it slides out
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 15);
    advance(0.2);
    EXPECT_TRUE(gone(reward));
}

TEST_F(SocialDialogsTest, TheBackKeyClosesEachDialogTellingNobodyAndTheRewardGivesNothing) {
    UserData::getInstance()->setUserGoals(10);
    std::vector<PopupLayer*> dialogs = {open(ConnectFbLayer::createLayer(0)),
                                        open(FbRewardLayer::createLayer(0)), open(NoConnect::create())};
    for (PopupLayer* dialog : dialogs) {
        ASSERT_NE(dialog, nullptr);
        pressBack();  // the topmost hears it first
        advance(0.2);
    }
    for (PopupLayer* dialog : dialogs) EXPECT_TRUE(gone(dialog));
    EXPECT_TRUE(logged("buy layer"));
    EXPECT_TRUE(opener.heard.empty());
    EXPECT_EQ(UserData::getInstance()->getUserGoals(), 10);
    EXPECT_EQ(gemEvents, 0);
}

TEST_F(SocialDialogsTest, TheNoticesOkAndCloseBothCloseItAndThenTellTheOpener) {
    for (const char* button : {"btn_ok", "btn_close"}) {
        opener.heard.clear();
        NoConnect* notice = open(NoConnect::create());
        ASSERT_NE(notice, nullptr);
        tapNamed(notice, button);
        EXPECT_FALSE(dimmed(notice)) << button;
        EXPECT_EQ(opener.heard, std::vector<std::string>{"noConnect"}) << button;
        EXPECT_TRUE(opener.closingWhenTold) << button;
        tapNamed(notice, button);
        EXPECT_EQ(opener.heard.size(), 1u) << button;
        advance(0.2);
        EXPECT_TRUE(gone(notice)) << button;
    }
}

TEST_F(SocialDialogsTest, WithoutItsButtonsInTheLayoutADialogIsNotMade) {
    // A layout of the same name first on the search path, with its panel but no buttons.
    qv::FileUtils* files = qv::FileUtils::getInstance();
    files->setSearchPaths({dataDir(), "res", "game_ui"});
    std::filesystem::create_directories(dataDir() + "ui");
    for (const char* layout : {"ui_connect_facebook", "ui_rewards_diamond", "ui_nowifi"}) {
        std::ofstream(dataDir() + "ui/" + layout + ".json")
            << R"({"root": {"name": "root", "children": [{"name": "bg"}]}})";
    }
    EXPECT_EQ(ConnectFbLayer::createLayer(0), nullptr);
    EXPECT_TRUE(logged("ConnectFbLayer: ui/ui_connect_facebook.csb has no node 'btn_connect'"));
    EXPECT_EQ(FbRewardLayer::createLayer(0), nullptr);
    EXPECT_TRUE(logged("FbRewardLayer: ui/ui_rewards_diamond.csb has no node 'btn_get'"));
    EXPECT_EQ(NoConnect::create(), nullptr);
    EXPECT_TRUE(logged("NoConnect: ui/ui_nowifi.csb has no node 'btn_ok'"));
}

}  // namespace
