// The browser build's work queue, compiled natively in place of the engine's
// threaded one: a page has no threads of its own, so its tasks run on the
// frame loop, between the turn that posts them and the next. The browser
// test runs apart from the rest (scripts/test-web); this keeps the queue's
// ordering and lifetime checked with every build.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/runtime/director.h"
#include "platform/runtime/work_queue.h"
#include "support/test_support.h"

namespace qv {
namespace {

class WebWorkQueueTest : public test::EngineTest {
protected:
    static void nextTurn() { Director::getInstance()->step(0); }
};

TEST_F(WebWorkQueueTest, RunsTasksInOrderOnTheFrameLoopAtItsNextTurn) {
    std::string trace;
    bool onFrameThread = false;
    WorkQueue queue;
    queue.post([&] { trace += 'a'; });
    queue.post([&] {
        trace += 'b';
        onFrameThread = Director::getInstance()->isOnFrameThread();
        queue.post([&] { trace += 'c'; });  // a task's own follow-up runs in the same turn
    });
    queue.post(nullptr);
    EXPECT_EQ(trace, "");
    nextTurn();
    EXPECT_EQ(trace, "abc");
    EXPECT_TRUE(onFrameThread);
    nextTurn();
    EXPECT_EQ(trace, "abc");
}

TEST_F(WebWorkQueueTest, WaitingRunsWhatIsQueuedThereAndThenAndOnlyOnce) {
    std::string trace;
    WorkQueue queue;
    queue.post([&] { trace += 'a'; });
    queue.post([&] { trace += 'b'; });
    queue.waitUntilIdle();
    EXPECT_EQ(trace, "ab");
    nextTurn();
    EXPECT_EQ(trace, "ab");
    queue.post([&] { trace += 'c'; });  // a later task still gets its turn
    nextTurn();
    EXPECT_EQ(trace, "abc");
}

TEST_F(WebWorkQueueTest, AQueueGoneBeforeItsTurnRanItsTasksAndItsTurnFindsNothing) {
    std::string trace;
    {
        auto queue = std::make_unique<WorkQueue>();
        queue->post([&] { trace += 'a'; });
    }
    EXPECT_EQ(trace, "a");
    nextTurn();  // the turn handed to the frame loop for the queue that is gone
    EXPECT_EQ(trace, "a");
}

}  // namespace
}  // namespace qv
