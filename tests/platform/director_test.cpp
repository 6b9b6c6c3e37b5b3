/*
 * Drives the Director by hand and checks what a frame does and in which order. A test gives it a
 * scene, steps the clock by chosen amounts and compares what callbacks, scenes or a recording
 * renderer noted down with the expected sequence. The tests cover scene changes, pausing, canvas
 * size, work handed over from other threads and draw order. Two of them play the same script with
 * different ways of stepping and require equal results. The Director is a single shared object, so
 * those plays call `reset` before they start.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <thread>

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/render/render_backend.h"
#include "platform/render/render_context.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/sprite.h"
#include "support/test_support.h"

namespace qv {
namespace {

using DirectorTest = test::EngineTest;

// Notes entering, leaving and destruction in a shared string. The destructor writes as well, so
// the string must outlive the scene.
class TracedScene : public Scene {
public:
    static TracedScene* create(std::string* trace, const std::string& name) {
        auto* s = createAutoreleased<TracedScene>();
        // The trace is set after construction, which is early enough because a scene is entered
        // only once it is handed to the Director.
        s->trace_ = trace;
        s->name_ = name;
        return s;
    }
    void onEnter() override {
        Scene::onEnter();
        *trace_ += "enter " + name_ + ";";
    }
    void onExit() override {
        Scene::onExit();
        *trace_ += "exit " + name_ + ";";
    }
    ~TracedScene() override { *trace_ += "gone " + name_ + ";"; }

private:
    std::string* trace_ = nullptr;
    std::string name_;
};

TEST_F(DirectorTest, ReplacedScenesExitAtTheEndOfTheFrameAndAreDestroyedAfterIt) {
    std::string trace;
    Director* director = Director::getInstance();
    director->runWithScene(TracedScene::create(&trace, "menu"));
    director->step(1.0 / 60);
    EXPECT_EQ(trace, "enter menu;");
    director->replaceScene(TracedScene::create(&trace, "map"));
    EXPECT_EQ(trace, "enter menu;");  // still the menu until the frame ends
    // At the end of this frame the menu exits before the map enters. The menu is destroyed last,
    // so it is still a valid object during the change.
    director->step(1.0 / 60);
    EXPECT_EQ(trace, "enter menu;exit menu;enter map;gone menu;");
    // Besides checking the final exit, this destroys the map while `trace` still exists.
    director->reset();
    EXPECT_EQ(trace, "enter menu;exit menu;enter map;gone menu;exit map;gone map;");
}

TEST_F(DirectorTest, PauseStopsActionsAndTimersButNotInput) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    Node* n = Node::create();
    scene->addChild(n);
    int ticks = 0, touches = 0;
    n->runAction(MoveBy::create(1, Vec2(60, 0)));
    n->schedule([&](float) { ++ticks; }, 0.1, "tick");
    auto* l = EventListenerTouchOneByOne::create();
    // Counts the touch and claims it, as the result is true from the first touch on.
    l->onTouchBegan = [&](Touch*, Event*) { return ++touches > 0; };
    director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(l, n);
    director->pause();
    advance(0.5);
    tap(Vec2(1, 1));
    EXPECT_EQ(n->getPositionX(), 0);
    EXPECT_EQ(ticks, 0);
    EXPECT_EQ(touches, 1);
    director->resume();
    // Half a second of a 60-unit move gives 30 units, and a 0.1 s timer ticks 5 times. Had the
    // paused half second been made up, it would be 60 and 10.
    advance(0.5);
    EXPECT_NEAR(n->getPositionX(), 30, 1e-3);
    EXPECT_EQ(ticks, 5);
}

TEST_F(DirectorTest, TheCanvasIs450WideAndAsTallAsTheWindowsAspect) {
    Director* director = Director::getInstance();
    // The height is 450 · 2160 / 1080 = 900; for 720 × 1280 it is 800. A frame without width has
    // no aspect to compute from, so the size remains 450 × 800.
    director->setFrameSize(Size(1080, 2160));
    EXPECT_EQ(director->getVisibleSize(), Size(450, 900));
    director->setFrameSize(Size(720, 1280));
    EXPECT_EQ(director->getVisibleSize(), Size(450, 800));
    director->setFrameSize(Size(0, 100));
    EXPECT_EQ(director->getVisibleSize(), Size(450, 800));
}

TEST_F(DirectorTest, WorkPostedFromOtherThreadsRunsOnTheFrameLoopInOrder) {
    Director* director = Director::getInstance();
    std::string trace;
    std::thread worker([&] {
        for (char c : std::string("abc")) director->performOnFrameThread([&trace, c] { trace += c; });
    });
    // Joining first means that the worker has queued everything and that `trace` is read without a
    // race. The string is still empty, which shows that posting does not run the work on the
    // worker; the next step does.
    worker.join();
    EXPECT_EQ(trace, "");
    director->step(0);
    EXPECT_EQ(trace, "abc");
}

TEST_F(DirectorTest, KnowsWhichThreadRunsTheFrameLoop) {
    Director* director = Director::getInstance();
    director->step(0);
    EXPECT_TRUE(director->isOnFrameThread());
    // Starts as true so that the check fails if the thread never writes its answer.
    bool onWorker = true;
    std::thread([&] { onWorker = director->isOnFrameThread(); }).join();
    EXPECT_FALSE(onWorker);
}

// Jumping from one due event to the next gives the same callbacks in the
// same order as stepping frame by frame (for events more than a frame apart;
// within one frame, actions run before timers).
TEST_F(DirectorTest, SteppingToTheNextEventKeepsTheOrderOfCallbacks) {
    auto play = [&](bool jump) {
        Director* director = Director::getInstance();
        // The second play must not inherit the first one's scene, timers or pending actions.
        director->reset();
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        std::string trace;
        Node* a = Node::create();
        Node* b = Node::create();
        scene->addChild(a);
        scene->addChild(b);
        a->runAction(
            Sequence::create({MoveBy::create(0.27, Vec2(1, 0)), CallFunc::create([&] { trace += "a1 "; }),
                              DelayTime::create(0.5), CallFunc::create([&] { trace += "a2 "; })}));
        // A repeat count of 3 makes four calls, at 0.2, 0.4, 0.6 and 0.8 s. Among them fall a1 at
        // 0.27, b at 0.65 and a2 at 0.27 + 0.5 = 0.77, which gives the expected string.
        b->schedule([&](float) { trace += "t "; }, 0.2, 3, 0, "t");
        b->runAction(Sequence::create({DelayTime::create(0.65), CallFunc::create([&] { trace += "b "; })}));
        // `stepToNextEvent` returns the time it moved forward, so both ways of stepping cover the
        // same 2 seconds in different numbers of steps.
        double t = 0;
        while (t < 2) t += jump ? director->stepToNextEvent(1e-4, 1.0) : (director->step(1.0 / 60), 1.0 / 60);
        return trace;
    };
    std::string framed = play(false);
    EXPECT_EQ(framed, "t a1 t t b a2 t ");
    EXPECT_EQ(play(true), framed);
    // The actions have finished and the timer has used up its repeats, so no event is due.
    EXPECT_TRUE(std::isinf(Director::getInstance()->timeToNextEvent()));
}

// Stepping past idle schedules gives the same callbacks, at the same
// times and seeing the same actions, as stepping from event to event: an
// idle tick still runs (and counts), a busy one sees a moving node where
// it is, and an update that turns busy starts its action on time.
TEST_F(DirectorTest, SteppingPastIdleSchedulesChangesNoCallbackOrTime) {
    struct Play {
        std::string trace;
        Vec2 moved;
        unsigned long long frames;
    };
    auto play = [](bool pastIdle) {
        Director* director = Director::getInstance();
        director->reset();
        Scene* scene = Scene::create();
        director->runWithScene(scene);
        Play out;
        auto note = [&](const std::string& what) {
            char at[32];
            // Four decimals make a callback that comes even a fraction of a millisecond late show
            // up as a different trace.
            std::snprintf(at, sizeof at, "@%.4f ", director->getTotalTime());
            out.trace += what + at;
        };
        Node* a = Node::create();
        Node* b = Node::create();
        scene->addChild(a);
        scene->addChild(b);
        bool done = false;
        // The last callback comes at 0.27 + 0.5 + 0.73 = 1.5 s and ends the loop below.
        a->runAction(
            Sequence::create({MoveBy::create(0.27, Vec2(100, 0)), CallFunc::create([&] { note("a1"); }),
                              DelayTime::create(0.5), CallFunc::create([&] { note("a2"); }),
                              DelayTime::create(0.73), CallFunc::create([&] { done = true; })}));
        int ticks = 0;
        // The last argument tells whether the coming tick will be idle, so it looks at `ticks +
        // 1`: after 9 ticks it returns false, and the tenth is treated as busy. That tick, at
        // about 0.2 s, falls inside the move of `a`, so the x it notes is right only if the action
        // was brought up to that moment.
        b->schedule(
            [&](float) {
                if (++ticks % 10 == 0)
                    note("tick " + std::to_string(ticks) + " x=" + std::to_string(a->getPositionX()));
            },
            0.02, "tick", [&] { return (ticks + 1) % 10 != 0; });
        float waited = 0;
        // True just for the step that carries `waited` past 0.3: with 0.28 waited and a step of
        // 0.04 it holds, and from 0.32 on it no longer does. It changes nothing, so the idle check
        // may ask it as often as it likes.
        auto crosses = [&](float dt) { return waited <= 0.3f && waited + dt > 0.3f; };
        director->getScheduler()->scheduleUpdate(
            [&](float dt) {
                // Asked before `waited` grows; afterwards the limit would already be passed and
                // the crossing missed.
                bool crossing = crosses(dt);
                waited += dt;
                if (!crossing) return;
                note("update");
                b->runAction(MoveBy::create(0.4, Vec2(0, 50)));
            },
            b, 0, false);
        // Uses the same test as the update itself, so the step that starts the move is never taken
        // for an idle one.
        b->setUpdateIdleWhile([&](float dt) { return !crosses(dt); });
        while (!done)
            pastIdle ? director->stepToNextBusyEvent(1e-4, 0.1) : director->stepToNextEvent(1e-4, 0.1);
        note("end");
        out.moved = b->getPosition();
        out.frames = director->getFrameCount();
        return out;
    };
    Play eventByEvent = play(false), pastIdle = play(true);
    EXPECT_EQ(pastIdle.trace, eventByEvent.trace);
    // Two traces without the update would be equal too, so make sure that it really ran.
    EXPECT_NE(eventByEvent.trace.find("update@"), std::string::npos);
    EXPECT_EQ(pastIdle.moved, eventByEvent.moved);
    // Equal results alone would not show that anything was skipped; fewer than a third of the
    // frames does.
    EXPECT_LT(pastIdle.frames * 3, eventByEvent.frames);
}

// Records the texture ids in the order they are drawn.
class RecordingBackend : public NullRenderBackend {
public:
    // One entry goes into both lists per draw call, so the same index in `order` and `alpha` means
    // the same draw.
    void drawTriangles(const Texture2D* texture, const Vertex* v, std::size_t n, const uint16_t* i,
                       std::size_t ni, BlendMode blend) override {
        NullRenderBackend::drawTriangles(texture, v, n, i, ni, blend);
        order.push_back(texture->id());
        alpha.push_back(v[0].color.a);
    }
    std::vector<uint64_t> order;
    std::vector<uint8_t> alpha;
};

TEST_F(DirectorTest, DrawingFollowsZOrderGlobalDepthAndCascadedOpacity) {
    Director* director = Director::getInstance();
    Scene* scene = Scene::create();
    director->runWithScene(scene);
    auto sprite = [](Node* parent, int z) {
        // A separate texture per sprite lets its id identify the sprite in the recorded order.
        Texture2D* t = Texture2D::create(1, 1, std::vector<uint8_t>(4, 255));
        Sprite* s = Sprite::createWithTexture(t);
        parent->addChild(s, z);
        return s;
    };
    Sprite* back = sprite(scene, 0);
    Sprite* front = sprite(scene, 1);
    Sprite* lifted = sprite(back, 0);
    // A global z of 1 draws it after everything at 0, even after `front`, although its parent
    // `back` comes first.
    lifted->setGlobalZOrder(1);
    Sprite* hidden = sprite(scene, 2);
    hidden->setVisible(false);
    front->setOpacity(128);
    Sprite* faded = sprite(front, 0);
    // Opacity multiplies down the tree: 128 · 128 / 255 is about 64, checked on the third draw.
    faded->setOpacity(128);
    RecordingBackend backend;
    director->setRenderer(&backend);
    director->step(0);
    // The backend is a local, so the Director must let go of it before the test returns.
    director->setRenderer(nullptr);
    std::vector<uint64_t> expected = {back->getTexture()->id(), front->getTexture()->id(),
                                      faded->getTexture()->id(), lifted->getTexture()->id()};
    EXPECT_EQ(backend.order, expected);
    EXPECT_EQ(backend.alpha[2], 64);
}

}  // namespace
}  // namespace qv
