/*
 * Checks the free functions the game calls to reach its host: that each passes its arguments on,
 * that queries return the host's answer, and that some calls are changed or held back on the way.
 * A recording host stands behind them and lists what arrives, so a call the bridge swallows shows
 * up as a gap in that list. Spending and offer counts come from UserData.
 */
#include "services/host_bridge.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "host_test_support.h"
#include "platform/runtime/director.h"
#include "services/desktop_host.h"
#include "services/user_data.h"

namespace {

class HostBridgeTest : public RecordingHostTest {};

TEST_F(HostBridgeTest, PlainCallsReachTheHostWithTheirArguments) {
    struct Case {
        std::function<void()> call;
        const char* recorded;
    };
    const Case cases[] = {
        {[] { more(); }, "More"},
        {[] { rate(); }, "Rate"},
        {[] { HideBannerAD(); }, "hideBaner"},
        {[] { startLevel(12); }, "startLevel(12)"},
        {[] { failLevel(13); }, "failLevel(13)"},
        {[] { finishLevel(14); }, "finishLevel(14)"},
        {[] { showLeaderBoard(); }, "showLeaderBoard"},
        {[] { commitLeaderBoard(40, 15); }, "commitLeaderBoard(40,15)"},
        {[] { hideNativeAD(); }, "hideNativeAD"},
        {[] { showNewGame(); }, "showNewGame"},
        {[] { showVedioAD(); }, "showVideoAd"},
        {[] { exitgame(); }, "exitgame"},
        {[] { isCanShowNewGame(); }, "isCanShowNewGame"},
    };
    // The list is cleared for each case and compared whole, so a call that reaches the host twice,
    // or brings another with it, fails as well.
    for (const Case& c : cases) {
        host->clear();
        c.call();
        EXPECT_EQ(host->calls(), std::vector<std::string>{c.recorded});
    }
}

TEST_F(HostBridgeTest, QueriesAnswerWhatTheHostSays) {
    host->appLevel = 7;
    host->showNative = true;
    host->canShowNewGame = true;
    host->canShowVideoAd = true;
    EXPECT_EQ(getAppLevel(), 7);
    EXPECT_TRUE(getIsShowNative());
    EXPECT_TRUE(isCanShowNewGame());
    EXPECT_TRUE(isCanShowVedioAd());
    // The second round with the answers turned to false rules out a bridge that says yes whatever
    // the host says.
    host->showNative = host->canShowNewGame = host->canShowVideoAd = false;
    EXPECT_FALSE(getIsShowNative());
    EXPECT_FALSE(isCanShowNewGame());
    EXPECT_FALSE(isCanShowVedioAd());
}

TEST_F(HostBridgeTest, PayingPlayersSeeNoAdvertising) {
    host->showNative = host->canShowVideoAd = host->canShowNewGame = true;
    // The order of these calls is the order expected in the host's list below.
    auto everyAdvertisingCall = [] {
        ShowBannerAD();
        showPopAD(0, 22);
        showPopAD(1, 22);
        bool native = getIsShowNative();
        bool video = isCanShowVedioAd();
        HideBannerAD();
        bool promotion = isCanShowNewGame();
        return std::vector<bool>{native, video, promotion};
    };
    UserData::getInstance()->setTotalSpendMoney(2.99f);
    EXPECT_EQ(everyAdvertisingCall(), (std::vector<bool>{true, true, true}));
    EXPECT_EQ(host->calls(), (std::vector<std::string>{"ShowBannerAD", "showPopAD(0,22)", "showPopAD(1,22)",
                                                       "getIsShowNative", "isCanShowVideoAd", "hideBaner",
                                                       "isCanShowNewGame"}));
    host->clear();
    // The limit is reached at exactly 3.0, while 2.99 is still below it. From there the banner,
    // the interstitials, the native and the video queries stop at the bridge, and both queries
    // answer false without asking the host. Hiding the banner and asking for the new-game
    // promotion still go through.
    UserData::getInstance()->setTotalSpendMoney(3.0f);
    EXPECT_EQ(everyAdvertisingCall(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(host->calls(), (std::vector<std::string>{"hideBaner", "isCanShowNewGame"}));
}

TEST_F(HostBridgeTest, BuyingClearsTheDeclinedOfferCountFirst) {
    UserData::getInstance()->setdeleteAdd5MovesTimes(4);
    buyItem("com.quorvale.gems80");
    EXPECT_EQ(UserData::getInstance()->getdeleteAdd5MovesTimes(), 0);
    EXPECT_TRUE(logged("product id:com.quorvale.gems80"));
    EXPECT_EQ(host->calls(), std::vector<std::string>{"buyItem(com.quorvale.gems80)"});
    // A null product id reaches the host as an empty one.
    buyItem(nullptr);
    EXPECT_TRUE(host->wasCalled("buyItem()"));
}

TEST_F(HostBridgeTest, NativeAdRectangleIsScaledToScreenPixels) {
    qv::Director::getInstance()->setFrameSize(qv::Size(1080, 1920));  // 2.4 pixels per unit
    showNativeAD(450, 305.15f, 0, 160);
    EXPECT_EQ(host->calls(), std::vector<std::string>{"showNativeAD(1080,732,0,384)"});
    EXPECT_TRUE(logged("sx:2.400000  sx:2.400000"));
    EXPECT_TRUE(logged("xx:0  yy:384  ww:1080  hh:732"));

    host->clear();
    qv::Director::getInstance()->setFrameSize(qv::Size(720, 1280));
    showNativeAD(NAN, INFINITY, -10.9f, 1e30f);  // nonsense in, no undefined behaviour out
    ASSERT_EQ(host->calls().size(), 1u);
    // At 720 pixels the scale is 1.6, so -10.9 gives -17.44 and is cut towards zero to -17. NaN
    // and infinity become 0. Only the start of the text is compared, which leaves the value for
    // 1e30 open.
    EXPECT_EQ(host->calls()[0].rfind("showNativeAD(0,0,-17,", 0), 0u) << host->calls()[0];
}

TEST_F(HostBridgeTest, TheDesktopSandboxIsTheHostUntilAnotherIsInstalled) {
    // Installing null takes the recording host out of use, so the fixture's pointer is cleared
    // along with it. The current host is then a DesktopHost, not null.
    Host::install(nullptr);
    host = nullptr;
    EXPECT_NE(dynamic_cast<DesktopHost*>(Host::current()), nullptr);
}

}  // namespace
