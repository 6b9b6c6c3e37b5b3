/*
 * Reports purchase answers, watched videos and social logins through the static host callbacks,
 * then checks which custom events come out, with what payload and on which thread. The fixture
 * listens for two event names and appends what it hears to one list, which the tests read back. A
 * report made on the test's own thread is heard before the call returns; one made on another
 * thread waits until a frame is advanced.
 */
#include "services/host_callbacks.h"

#include <gtest/gtest.h>

#include <thread>

#include "platform/runtime/director.h"
#include "services/user_data.h"
#include "support/test_support.h"

namespace {

struct Heard {
    std::string event;
    qv::Value payload;
    // Taken inside the listener, so it tells where the event was delivered, not where the report
    // was made.
    std::thread::id thread;
};

class HostCallbacksTest : public qv::test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        for (const char* name : {"checkpay", "watchvedio"}) {
            // The lambda copies the pointer name, which refers to a string literal and so stays
            // valid after the loop.
            qv::Director::getInstance()->getEventDispatcher()->addCustomEventListener(
                name, [this, name](qv::EventCustom* e) {
                    heard.push_back({name, e->getUserData(), std::this_thread::get_id()});
                });
        }
    }
    std::vector<Heard> heard;
};

TEST_F(HostCallbacksTest, CompletedPurchaseSendsTheProductId) {
    HostCallbacks::buyItemOk("com.quorvale.gems135");
    ASSERT_EQ(heard.size(), 1u);  // at once, on the calling (frame-loop) thread
    EXPECT_EQ(heard[0].event, "checkpay");
    EXPECT_EQ(heard[0].payload, qv::Value("com.quorvale.gems135"));
    EXPECT_TRUE(logged("BUY OK:com.quorvale.gems135"));
}

TEST_F(HostCallbacksTest, FailedPurchaseNeverSendsTheProductId) {
    HostCallbacks::buyItemFail("com.quorvale.gems135");
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, "checkpay");
    // Success and failure share one event name; only this fixed payload marks a failure, and the
    // product id goes to the log alone.
    EXPECT_EQ(heard[0].payload, qv::Value("pay_failed"));
    EXPECT_TRUE(logged("BUY F:com.quorvale.gems135"));
}

TEST_F(HostCallbacksTest, WatchedVideoClearsTheDeclinedOfferCountAndRewards) {
    // Starts at 2 because a fresh install already reads 0, which would hide a callback that resets
    // nothing.
    UserData::getInstance()->setdeleteAdd5MovesTimes(2);
    HostCallbacks::onVideoCompleteCallBack("done");
    EXPECT_EQ(UserData::getInstance()->getdeleteAdd5MovesTimes(), 0);
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard[0].event, "watchvedio");
    EXPECT_TRUE(heard[0].payload.isNull());
    EXPECT_TRUE(logged("vedio OK:done"));
}

TEST_F(HostCallbacksTest, ReportsFromAnotherThreadArriveOnTheFrameLoopThread) {
    UserData::getInstance()->setdeleteAdd5MovesTimes(2);
    std::thread uiThread([] {
        HostCallbacks::buyItemOk("com.quorvale.gems25");
        HostCallbacks::buyItemFail("cancelled");
        HostCallbacks::onVideoCompleteCallBack("done");
    });
    // Joining first means the three reports have already been made, so the empty list below shows
    // they are queued, not merely late.
    uiThread.join();
    EXPECT_TRUE(heard.empty());
    // The reset of the count waits as well: the whole video callback is deferred, not just its
    // event.
    EXPECT_EQ(UserData::getInstance()->getdeleteAdd5MovesTimes(), 2);

    advance(1.0 / 60);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].payload, qv::Value("com.quorvale.gems25"));
    EXPECT_EQ(heard[1].payload, qv::Value("pay_failed"));
    EXPECT_EQ(heard[2].event, "watchvedio");
    for (const Heard& h : heard) EXPECT_EQ(h.thread, std::this_thread::get_id());
    EXPECT_EQ(UserData::getInstance()->getdeleteAdd5MovesTimes(), 0);
}

TEST_F(HostCallbacksTest, APurchaseAnswerNobodyHearsWaitsForTheNextListenerAndReachesItOnce) {
    qv::EventDispatcher* events = qv::Director::getInstance()->getEventDispatcher();
    // Removes the fixture's own purchase listener; the answers below then have nobody to go to.
    events->removeCustomEventListeners("checkpay");  // between two scenes: nobody sells
    HostCallbacks::buyItemOk("com.quorvale.gems80");
    HostCallbacks::buyItemFail("cancelled");
    EXPECT_TRUE(logged("purchase answer com.quorvale.gems80 held until a scene listens"));
    // Lets time pass with no listener, which must not drop the held answers.
    advance(0.5);
    std::vector<std::string> answers;
    events->addCustomEventListener(
        "checkpay", [&](qv::EventCustom* e) { answers.push_back(e->getUserData().asString()); });
    EXPECT_TRUE(answers.empty());  // delivered at the start of the next frame, in the order they came
    advance(1.0 / 60);
    EXPECT_EQ(answers, (std::vector<std::string>{"com.quorvale.gems80", "pay_failed"}));
    advance(1);
    EXPECT_EQ(answers.size(), 2u);  // and never again

    HostCallbacks::buyItemOk("com.quorvale.gems25");  // someone listens: at once, not held
    EXPECT_EQ(answers.back(), "com.quorvale.gems25");
    advance(1);
    EXPECT_EQ(answers.size(), 3u);
}

TEST_F(HostCallbacksTest, SocialLoginReportsOnlyLog) {
    HostCallbacks::nativeRequestCallback("{\"id\":\"1\"}");
    HostCallbacks::loginSucessCallback();
    EXPECT_TRUE(logged("facebook OK:{\"id\":\"1\"}"));
    EXPECT_TRUE(logged("facebook OK"));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
