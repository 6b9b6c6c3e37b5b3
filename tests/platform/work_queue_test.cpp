#include "platform/runtime/work_queue.h"

#include <gtest/gtest.h>

#include <atomic>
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

}  // namespace
}  // namespace qv
