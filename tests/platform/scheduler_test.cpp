#include <gtest/gtest.h>

#include <string>

#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

namespace qv {
namespace {

class SchedulerTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    void step(double dt) { Director::getInstance()->step(dt); }
    Scheduler* scheduler() { return Director::getInstance()->getScheduler(); }

    Scene* scene = nullptr;
    Node* node = nullptr;
    std::string trace;
};

TEST_F(SchedulerTest, UpdatesRunByPriorityThenTimersInScheduleOrder) {
    int a = 0, b = 0, c = 0;
    scheduler()->schedule([&](float) { trace += "t"; }, &c, 0, Scheduler::kRepeatForever, 0, false, "timer");
    scheduler()->scheduleUpdate([&](float) { trace += "2"; }, &a, 2, false);
    scheduler()->scheduleUpdate([&](float) { trace += "0"; }, &b, 0, false);
    scheduler()->scheduleUpdate([&](float) { trace += "-"; }, &c, -1, false);
    step(0.016);
    EXPECT_EQ(trace, "-02t");
}

TEST_F(SchedulerTest, IntervalsHonourDelayRepeatAndCatchUp) {
    std::vector<float> fires;
    node->schedule([&](float dt) { fires.push_back(dt); }, 0.1, 2, 0.5, "k");
    step(0.4);
    EXPECT_TRUE(fires.empty());
    step(0.1);  // the delay ends: first firing
    ASSERT_EQ(fires.size(), 1u);
    step(0.25);  // two intervals covered by one step: both fire, and that was the last repeat
    EXPECT_EQ(fires.size(), 3u);
    step(1);
    EXPECT_EQ(fires.size(), 3u);
    EXPECT_FALSE(node->isScheduled("k"));
}

TEST_F(SchedulerTest, OneShotsFireOnceAndTimersMayUnscheduleThemselves) {
    int once = 0, self = 0;
    node->scheduleOnce([&](float) { ++once; }, 0.3, "once");
    node->schedule(
        [&](float) {
            if (++self == 2) node->unschedule("self");
        },
        0.1, "self");
    for (int i = 0; i < 60; ++i) step(1.0 / 60);
    EXPECT_EQ(once, 1);
    EXPECT_EQ(self, 2);
}

TEST_F(SchedulerTest, WhatIsScheduledInACallbackStartsCountingNextFrame) {
    int inner = 0;
    node->scheduleOnce([&](float) { node->schedule([&](float) { ++inner; }, 0, "inner"); }, 0.1, "outer");
    step(0.1);
    EXPECT_EQ(inner, 0);
    step(0.016);
    EXPECT_EQ(inner, 1);
}

// An update that replaces itself and adds others ahead of it while it runs:
// its own call finishes with what it captured, the list re-sorted under it
// runs none of them twice, and the new ones start the frame after.
TEST_F(SchedulerTest, UpdatesThatReshapeTheListWhileTheyRun) {
    int a = 0, b = 0, c = 0;
    std::string tag = "old";
    scheduler()->scheduleUpdate([&](float) { trace += "b"; }, &b, 1, false);
    scheduler()->scheduleUpdate(
        [&, tag](float) {
            scheduler()->scheduleUpdate([&](float) { trace += "A"; }, &a, 0, false);
            scheduler()->scheduleUpdate([&](float) { trace += "C"; }, &c, -1, false);
            trace += tag;  // read after the list under it was replaced and re-sorted
        },
        &a, 0, false);
    step(0.016);
    EXPECT_EQ(trace, "oldb");
    trace.clear();
    step(0.016);
    EXPECT_EQ(trace, "CAb");
}

// A timer catching up over several intervals keeps firing while its callbacks
// grow the list past its capacity, stops once it replaces or removes itself,
// and a timer removed by an earlier one in the same frame does not fire.
TEST_F(SchedulerTest, CallbacksThatReshapeTheListDuringCatchUp) {
    int fires = 0;
    node->schedule(
        [&](float) {
            trace += "g";
            if (++fires > 1) return;
            for (int i = 0; i < 40; ++i) {
                node->schedule([&, i](float) { trace += i == 0 ? "n" : ""; }, 0.1,
                               "new timer number " + std::to_string(i));
            }
        },
        0.1, "grows the list of timers");
    node->schedule(
        [&](float) {
            trace += "r";
            node->schedule([&](float) { trace += "R"; }, 0.1, "replaces itself while catching up");
        },
        0.1, "replaces itself while catching up");
    node->schedule(
        [&](float) {
            trace += "k";
            node->unschedule("removed by an earlier timer");
        },
        0.1, "kills a later timer");
    node->schedule([&](float) { trace += "x"; }, 0.1, "removed by an earlier timer");
    step(0.35);
    EXPECT_EQ(trace, "gggrkkk");
    trace.clear();
    step(0.1);
    EXPECT_EQ(trace, "gknR");
}

// A delayed every-frame timer whose delay is covered by a long step fires
// once for the delay, then once per frame with the frame's length.
TEST_F(SchedulerTest, DelayedEveryFrameTimerSettlesToOncePerFrame) {
    std::vector<float> fires;
    node->schedule([&](float dt) { fires.push_back(dt); }, 0, Scheduler::kRepeatForever, 0.2, "k");
    step(0.5);
    step(0.05);
    step(0.05);
    EXPECT_EQ(fires, (std::vector<float>{0.2f, 0.05f, 0.05f}));
}

TEST_F(SchedulerTest, PausedTargetsWaitAndKeepTheirProgress) {
    int fired = 0;
    node->schedule([&](float) { ++fired; }, 0.5, "k");
    step(0.3);
    node->pause();
    step(1);
    EXPECT_EQ(fired, 0);
    node->resume();
    step(0.2);
    EXPECT_EQ(fired, 1);
}

TEST_F(SchedulerTest, BadTimersAreRefused) {
    node->schedule([](float) {}, -1, "neg");
    EXPECT_FALSE(node->isScheduled("neg"));
    EXPECT_TRUE(logged("negative interval"));
}

}  // namespace
}  // namespace qv
