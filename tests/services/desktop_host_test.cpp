#include "services/desktop_host.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/io/settings_store.h"
#include "platform/runtime/director.h"
#include "platform/scene/label.h"
#include "platform/scene/scene.h"
#include "services/host_bridge.h"
#include "services/sandbox_video.h"
#include "support/test_support.h"

namespace {

class DesktopHostTest : public qv::test::EngineTest {
protected:
    // Each event is kept as its name, a colon and its payload, so one list shows the order, the
    // number and the content of the answers.
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"checkpay", "watchvedio"}) {
            qv::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](qv::EventCustom* e) {
                    heard.push_back(std::string(name).append(":").append(e->getUserData().asString()));
                });
        }
    }
    void setting(const char* key, bool value) {
        qv::SettingsStore::getInstance()->setBool(key, value);
        qv::SettingsStore::getInstance()->flush();
    }
    // Waits for the host to finish writing before the file is opened, since an earlier read could
    // miss the last lines. Without a file the result is empty text.
    std::string analytics() {
        host.waitForAnalytics();
        std::ifstream in(dataDir() + DesktopHost::kAnalyticsFile);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    DesktopHost host;
    std::vector<std::string> heard;
};

TEST_F(DesktopHostTest, SandboxStoreConfirmsAPurchaseAfterAShortWhileOfGameTime) {
    host.buyItem("com.quorvale.gems80");
    advance(DesktopHost::kPurchaseDelay - 0.1);
    EXPECT_TRUE(heard.empty());
    // The pause falls 0.1 s before the answer is due, and the next 0.2 s carries the clock past
    // it, so the wait has to go on while the director is paused.
    qv::Director::getInstance()->pause();  // the store answers over the pause dialog too
    advance(0.2);
    EXPECT_EQ(heard, std::vector<std::string>{"checkpay:com.quorvale.gems80"});
}

// A refusal comes through the same event as a sale, with pay_failed where the product id would be.
TEST_F(DesktopHostTest, SandboxStoreCanBeToldToRefuse) {
    setting("host.sandboxPurchaseFails", true);
    host.buyItem("com.quorvale.gems80");
    advance(DesktopHost::kPurchaseDelay + 0.1);
    EXPECT_EQ(heard, std::vector<std::string>{"checkpay:pay_failed"});
}

// The lines must come in call order, and the stars come before the level in commitLeaderBoard. The
// fixed time holds because the test clock does not move between the calls.
TEST_F(DesktopHostTest, AnalyticsAreOneJsonLineEach) {
    host.startLevel(3);
    host.failLevel(3);
    host.finishLevel(3);
    host.commitLeaderBoard(7, 3);
    EXPECT_EQ(analytics(),
              "{\"event\":\"startLevel\",\"level\":3,\"time\":1800000000}\n"
              "{\"event\":\"failLevel\",\"level\":3,\"time\":1800000000}\n"
              "{\"event\":\"finishLevel\",\"level\":3,\"time\":1800000000}\n"
              "{\"event\":\"commitLeaderBoard\",\"stars\":7,\"level\":3,\"time\":1800000000}\n");
}

TEST_F(DesktopHostTest, PagesTheDesktopCannotShowAreLogged) {
    host.showLeaderBoard();
    host.rate();
    host.more();
    EXPECT_TRUE(logged("leaderboard page"));
    EXPECT_TRUE(logged("rating page"));
    EXPECT_TRUE(logged("more-games page"));
}

TEST_F(DesktopHostTest, AVideoPlaysFullScreenTakingEveryTouchAndRewardsWhenItEnds) {
    EXPECT_FALSE(host.getIsShowNative());
    EXPECT_FALSE(host.isCanShowNewGame());
    EXPECT_TRUE(host.isCanShowVideoAd());
    qv::Scene* scene = qv::Scene::create();
    qv::Layer* game = qv::Layer::create();
    int touchesBelow = 0, keysBelow = 0;
    auto* touches = qv::EventListenerTouchOneByOne::create();
    // Returning true claims the touch, so the count rises whenever one gets through to the layer
    // below the video.
    touches->onTouchBegan = [&](qv::Touch*, qv::Event*) { return ++touchesBelow, true; };
    auto* keys = qv::EventListenerKeyboard::create();
    keys->onKeyReleased = [&](qv::KeyCode, qv::Event*) { ++keysBelow; };
    auto* events = qv::Director::getInstance()->getEventDispatcher();
    events->addEventListenerWithSceneGraphPriority(touches, game);
    events->addEventListenerWithSceneGraphPriority(keys, game);
    scene->addChild(game);
    // The scene has to be running before the video is asked for, because the video is looked up
    // below as that scene's last child.
    qv::Director::getInstance()->runWithScene(scene);

    host.showVideoAd();
    // The reference keeps the video alive after it leaves the scene, so its missing parent can
    // still be checked at the end.
    qv::RefPtr<SandboxVideo> video(
        dynamic_cast<SandboxVideo*>(scene->getChildren().back()));  // kept to look at
    ASSERT_NE(video.get(), nullptr);
    auto* countdown = dynamic_cast<qv::Label*>(video->findByName("countdown"));
    ASSERT_NE(countdown, nullptr);
    EXPECT_EQ(countdown->getString(), "Your reward in 3 s");
    tap(qv::Vec2(225, 400));
    pressBack();
    EXPECT_EQ(touchesBelow + keysBelow, 0);
    // With 0.1 s left the label still reads 1, so the remaining seconds are rounded up and the
    // countdown shows no 0 before the reward.
    advance(DesktopHost::kVideoLength - 0.1);
    EXPECT_EQ(countdown->getString(), "Your reward in 1 s");
    EXPECT_TRUE(heard.empty());
    advance(0.2);
    // The reward event has no payload, hence nothing after the colon.
    EXPECT_EQ(heard, std::vector<std::string>{"watchvedio:"});
    EXPECT_EQ(video->getParent(), nullptr);
    // The same touch now reaches the layer, which shows that the video's hold on input ended with
    // it.
    tap(qv::Vec2(225, 400));
    EXPECT_EQ(touchesBelow, 1);
}

TEST_F(DesktopHostTest, TheSandboxVideoCanBeSwitchedOff) {
    setting("host.sandboxVideo", false);
    EXPECT_FALSE(host.isCanShowVideoAd());
    host.showVideoAd();
    // Goes beyond a whole video's length, so a reward that was merely delayed would be heard too.
    advance(DesktopHost::kVideoLength + 1);
    EXPECT_TRUE(heard.empty());
    EXPECT_TRUE(logged("no video to show"));
}

TEST_F(DesktopHostTest, NativeAdvertisingIsASettingAndDrawsNothing) {
    EXPECT_FALSE(host.getIsShowNative());
    setting("host.sandboxNative", true);
    EXPECT_TRUE(host.getIsShowNative());
    // The arguments are width, height, x and y, already in pixels; the log line repeats them
    // unscaled.
    host.showNativeAD(760, 580, 70, 140);
    EXPECT_TRUE(logged("desktop host: a native advertisement of 760 x 580 pixels would show at (70, 140)"));
}

// With nothing stored the level is 20. A stored value counts from the next call on, without a new
// host.
TEST_F(DesktopHostTest, AppLevelIsASettingThatShowsTheEffectsByDefault) {
    EXPECT_EQ(host.getAppLevel(), 20);
    qv::SettingsStore::getInstance()->setInt("host.appLevel", 5);
    EXPECT_EQ(host.getAppLevel(), 5);
}

// The hook is handed over at construction. The fixture's own host has none, so its exitGame only
// logs and the test process runs on.
TEST_F(DesktopHostTest, ExitEndsTheApplicationThroughItsHook) {
    int ended = 0;
    DesktopHost withHook([&] { ++ended; });
    withHook.exitGame();
    EXPECT_EQ(ended, 1);
    host.exitGame();
    EXPECT_TRUE(logged("no way to end the application"));
}

}  // namespace
