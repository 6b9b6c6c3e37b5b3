#include "platform/runtime/work_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

namespace qv {
namespace {

TEST(WorkQueueTest, RunsTasksInOrderOffTheCallingThread) {
    std::vector<int> order;
    std::thread::id caller = std::this_thread::get_id(), worker;
    WorkQueue queue;
    for (int i = 0; i < 5; ++i) {
        queue.post([&, i] {
            worker = std::this_thread::get_id();
            order.push_back(i);
        });
    }
    queue.waitUntilIdle();
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_NE(worker, caller);
}

TEST(WorkQueueTest, DestructionRunsWhatIsStillQueued) {
    std::atomic<int> ran{0};
    {
        WorkQueue queue;
        for (int i = 0; i < 20; ++i) queue.post([&] { ++ran; });
    }
    EXPECT_EQ(ran.load(), 20);
}

// Each task holds its thread until all three have started (or a few seconds pass), so they only all
// see the others start when the queue's three threads run them side by side.
TEST(WorkQueueTest, SeveralThreadsRunTasksSideBySideAndIdleWaitsForThemAll) {
    std::atomic<int> started{0}, sawAllStart{0}, finished{0};
    WorkQueue queue(3);
    for (int i = 0; i < 3; ++i) {
        queue.post([&] {
            ++started;
            auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(5);
            while (started.load() < 3 && std::chrono::steady_clock::now() < giveUp) std::this_thread::yield();
            if (started.load() == 3) ++sawAllStart;
            ++finished;
        });
    }
    queue.waitUntilIdle();
    EXPECT_EQ(finished.load(), 3);
    EXPECT_EQ(sawAllStart.load(), 3);
}

}  // namespace
}  // namespace qv
