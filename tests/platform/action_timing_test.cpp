/*
 * Drives a node's actions with chosen frame lengths and checks when callbacks fire, where the node
 * ends up and which actions are still running. The fixture makes one running scene with one node;
 * the tests queue actions, push time forward through the director and read the result from the
 * node and from a shared string. Callbacks made by mark append to that string, so it records both
 * which ones ran and in what order.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "platform/action/composite.h"
#include "platform/action/ease.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

namespace qv {
namespace {

class ActionTimingTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
        node = Node::create();
        scene->addChild(node);
    }
    // Gives an instant action that appends the text to trace when it runs. The lambda has its own
    // copy of the text but reaches trace through the fixture, so it must not run after the test
    // object is gone.
    CallFunc* mark(const std::string& what) {
        return CallFunc::create([this, what] { trace += what; });
    }
    void step(double dt) { Director::getInstance()->step(dt); }

    Scene* scene = nullptr;
    Node* node = nullptr;
    std::string trace;
};

// Whatever the frame lengths, the callback after a 0.2 s move fires in the
// first step at whose end 0.2 s have passed, and the move has then arrived.
TEST_F(ActionTimingTest, CallbackAfterAMoveFiresInTheStepThatReachesItsEnd) {
    // The fixed seed repeats the same engine output on each run. Forty draws average about 0.045 s
    // each, well beyond the 0.2 s needed in total.
    std::mt19937 rng(7);
    std::uniform_real_distribution<double> odd(0.001, 0.09);
    std::vector<double> random;
    for (int i = 0; i < 40; ++i) random.push_back(odd(rng));
    // Twelve frames of 1/60 s make 0.2 s and the thirteenth covers rounding; seven of 0.03 s pass
    // the end between 0.18 and 0.21. The others land on it, overshoot in one step, fall a hair
    // short first, or begin with frames of no length.
    const std::vector<std::vector<double>> cases = {
        std::vector<double>(13, 1.0 / 60),
        {0.05, 0.07, 0.08},
        {0.1, 0.1},
        {0.2},
        {0.35},
        {0.19999999, 0.00000001},
        {0.0, 0.0, 0.2},
        {0.03, 0.03, 0.03, 0.03, 0.03, 0.03, 0.03},
        random,
    };
    for (const auto& steps : cases) {
        // The cases share the node and MoveBy is relative, so without this reset a later case
        // would start at 100 and end at 200.
        node->stopAllActions();
        node->setPosition(0, 0);
        double firedAt = -1, elapsed = 0, firingStep = 0;
        node->runAction(Sequence::create(
            {MoveBy::create(0.2, Vec2(100, 0)), CallFunc::create([&] { firedAt = elapsed; })}));
        for (double dt : steps) {
            elapsed += dt;
            firingStep = dt;
            step(dt);
            if (firedAt >= 0) break;
        }
        ASSERT_GE(firedAt, 0) << "never fired; steps sum to " << elapsed;
        // Both bounds together pin the frame: it must end at or after 0.2 s and start before it.
        // For steps of 0.03 s that is the seventh, from 0.18 to 0.21; the tolerance absorbs
        // rounding in the sums.
        EXPECT_GE(firedAt, 0.2 - 1e-6);
        EXPECT_LT(firedAt - firingStep, 0.2 - 1e-6) << "fired a step late";
        EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    }
}

TEST_F(ActionTimingTest, OneLargeStepRunsEveryFinishedElementInOrder) {
    node->runAction(
        Sequence::create({mark("a"), DelayTime::create(0.1), mark("b"), MoveBy::create(0.3, Vec2(30, 0)),
                          mark("c"), DelayTime::create(5), mark("d")}));
    step(0.45);
    EXPECT_EQ(trace, "abc");
    EXPECT_FLOAT_EQ(node->getPositionX(), 30);
    // 0.05 s of the long delay are already behind: 4.95 s more end it, no less.
    step(4.9);
    EXPECT_EQ(trace, "abc");
    step(0.05);
    EXPECT_EQ(trace, "abcd");
}

TEST_F(ActionTimingTest, ZeroLengthActionsCompleteInTheStepTheyStart) {
    node->runAction(Sequence::create({MoveTo::create(0, Vec2(5, 5)), mark("x")}));
    // A frame of no length is enough for the move, the mark and the end of the sequence.
    step(0);
    EXPECT_EQ(trace, "x");
    EXPECT_EQ(node->getPosition(), Vec2(5, 5));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, SpawnEndsWithItsLongestElementAndPassesTheRemainderOn) {
    node->runAction(
        Sequence::create({Spawn::create({MoveBy::create(0.1, Vec2(10, 0)), ScaleTo::create(0.3, 2, 3)}),
                          mark("after"), MoveBy::create(0.2, Vec2(0, 20))}));
    step(0.2);
    EXPECT_EQ(trace, "");
    EXPECT_FLOAT_EQ(node->getPositionX(), 10);
    step(0.2);  // 0.1 s past the spawn's end
    EXPECT_EQ(trace, "after");
    EXPECT_FLOAT_EQ(node->getScaleX(), 2);
    EXPECT_FLOAT_EQ(node->getScaleY(), 3);
    // The 0.1 s left over is half of the 0.2 s move, hence 10 of its 20 units.
    EXPECT_FLOAT_EQ(node->getPositionY(), 10);
}

TEST_F(ActionTimingTest, RepeatsCountExactlyAndRepeatForeverKeepsGoing) {
    node->runAction(Repeat::create(Sequence::create({DelayTime::create(0.1), mark("r")}), 3));
    auto* forever = RepeatForever::create(Sequence::create({DelayTime::create(0.25), mark("f")}));
    node->runAction(forever);
    // Three rounds of 0.1 s end the Repeat early, while 0.25 s fits four times into 1 s; the
    // endless action alone remains.
    step(1.0);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), 'r'), 3);
    EXPECT_EQ(std::count(trace.begin(), trace.end(), 'f'), 4);
    EXPECT_EQ(node->getNumberOfRunningActions(), 1u);
}

TEST_F(ActionTimingTest, TagsFindAndStopActions) {
    Action* a = node->runAction(MoveBy::create(1, Vec2(10, 0)));
    a->setTag(3);
    Action* b = node->runAction(Sequence::create({DelayTime::create(0.5), mark("b")}));
    b->setTag(3);
    node->runAction(Sequence::create({DelayTime::create(0.5), mark("c")}))->setTag(4);
    EXPECT_EQ(node->getActionByTag(3), a);
    EXPECT_EQ(node->getNumberOfRunningActions(), 3u);
    // Stops the first match alone, so b with the same tag is found next; stopAllActionsByTag then
    // clears the rest of that tag.
    node->stopActionByTag(3);
    EXPECT_EQ(node->getActionByTag(3), b);
    node->stopAllActionsByTag(3);
    step(1);
    EXPECT_EQ(trace, "c");
    EXPECT_EQ(node->getPositionX(), 0);
}

TEST_F(ActionTimingTest, ACallbackThatStopsItsOwnSequenceEndsIt) {
    node->runAction(
        Sequence::create({mark("a"), CallFunc::create([this] { node->stopAllActions(); }), mark("b")}));
    // The mark b is instant and would run in this same step if the stop took effect later.
    step(0.1);
    EXPECT_EQ(trace, "a");
}

// Targets step in the order they got their first action; one whose actions
// have all ended leaves that order and joins at the end with its next action.
// A target dropped at the end of a frame may, as it dies, stop other nodes'
// actions; those never step again.
TEST_F(ActionTimingTest, TargetsStepInTheOrderTheyGotTheirFirstAction) {
    Node* a = Node::create();
    Node* b = Node::create();
    Node* c = Node::create();
    for (Node* n : {a, b, c}) scene->addChild(n);
    auto tick = [&](const std::string& what) {
        return RepeatForever::create(Sequence::create({mark(what), DelayTime::create(0.1)}));
    };
    a->runAction(tick("a"));
    b->runAction(Sequence::create({mark("b"), DelayTime::create(0.1)}));
    c->runAction(tick("c"));
    step(0.1);  // b's sequence ends: it leaves the order
    step(0.1);
    b->runAction(tick("b"));
    step(0.1);
    // A loop marks at the start of its round, and a delay that ends exactly with a step starts the
    // next round in the following one, so the three steps give abc, ac and acb.
    EXPECT_EQ(trace, "abcacacb");

    // A node kept alive only by its running action, whose destructor stops c.
    struct Stopper : Node {
        Node* other = nullptr;
        ~Stopper() override { other->stopAllActions(); }
    };
    auto* stopper = new Stopper;
    stopper->other = c;
    stopper->runAction(Sequence::create({mark("s"), RemoveSelf::create()}));
    scene->addChild(stopper);
    stopper->release();
    trace.clear();
    step(0.1);
    step(0.1);
    // The first step runs a, c, b and s in that order; then the stopper dies and stops c, which
    // leaves a and b for the second.
    EXPECT_EQ(trace, "acbsab");
}

// The manager keeps what it held for a target whose actions all ended and
// hands it to the next new target: that target starts afresh, paused only
// if it is itself, and holds no reference to the one before.
TEST_F(ActionTimingTest, ATargetTakingOverAnEndedTargetsPlaceStartsAfresh) {
    Node* paused = Node::create();
    scene->addChild(paused);
    paused->runAction(RepeatForever::create(Sequence::create({mark("p"), DelayTime::create(0.1)})));
    paused->pause();
    step(0.1);
    // This handle should be the one reference left once the node is out of the scene and a step
    // has passed, so a count of 1 rules out another holder.
    RefPtr<Node> gone(paused);
    paused->removeFromParent();
    step(0.1);
    EXPECT_EQ(gone->referenceCount(), 1) << "the manager still holds the node it let go of";
    gone.reset();
    Node* fresh = Node::create();
    scene->addChild(fresh);
    fresh->runAction(Sequence::create({mark("a"), DelayTime::create(0.1), mark("b")}));
    step(0.1);
    step(0.1);
    // If the paused state carried over, trace would stay empty; p is absent because its node was
    // paused before its first step.
    EXPECT_EQ(trace, "ab");
    EXPECT_EQ(fresh->getNumberOfRunningActions(), 0u);
}

TEST_F(ActionTimingTest, TweensReachTheirTargets) {
    node->setOpacity(255);
    node->setRotation(350);
    node->runAction(FadeTo::create(0.2, 51));
    node->runAction(RotateTo::create(0.2, 10));  // the short way: through 360
    node->runAction(TintTo::create(0.2, 10, 20, 30));
    node->runAction(BezierTo::create(0.2, BezierConfig{Vec2(0, 100), Vec2(100, 100), Vec2(100, 0)}));
    step(0.1);
    EXPECT_GT(node->getRotation(), 350);
    EXPECT_GT(node->getPositionY(), 0);  // the curve bulges upwards
    step(0.1);
    EXPECT_EQ(node->getOpacity(), 51);
    // 350 plus the 20 degrees of the short way: the angle is not wrapped back to 10.
    EXPECT_FLOAT_EQ(node->getRotation(), 370);
    EXPECT_EQ(node->getColor(), (Color3B{10, 20, 30}));
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
    EXPECT_NEAR(node->getPositionY(), 0, 1e-4);
}

TEST_F(ActionTimingTest, EasingsShapeProgressButKeepTheEnds) {
    for (Easing e : {Easing::SineIn, Easing::SineOut, Easing::SineInOut, Easing::BackOut, Easing::QuadIn,
                     Easing::QuadOut, Easing::ExponentialIn, Easing::ExponentialOut, Easing::BounceOut}) {
        EXPECT_NEAR(ease(e, 0), 0, 1e-3);
        EXPECT_NEAR(ease(e, 1), 1, 1e-3);
    }
    EXPECT_LT(ease(Easing::SineIn, 0.5f), 0.5f);
    EXPECT_GT(ease(Easing::SineOut, 0.5f), 0.5f);
    EXPECT_GT(ease(Easing::BackOut, 0.8f), 1.0f);  // overshoots before settling
    node->runAction(Ease::create(MoveTo::create(1, Vec2(100, 0)), Easing::SineOut));
    step(0.5);
    // The sine of 45 degrees is 0.7071, which puts the halfway point at 70.71 of 100.
    EXPECT_NEAR(node->getPositionX(), 70.71, 0.01);
    step(0.5);
    EXPECT_FLOAT_EQ(node->getPositionX(), 100);
}

TEST_F(ActionTimingTest, BadActionsAreRefusedWithALogLine) {
    EXPECT_EQ(MoveBy::create(-0.1, Vec2()), nullptr);
    EXPECT_TRUE(logged("negative duration"));
    EXPECT_EQ(DelayTime::create(-1), nullptr);
    EXPECT_EQ(Sequence::create({mark("a"), nullptr}), nullptr);
    EXPECT_TRUE(logged("null element"));
    EXPECT_FALSE(easingFromName("wobbly").has_value());
    EXPECT_TRUE(logged("unknown easing 'wobbly'"));
    EXPECT_EQ(easingFromName("backOut"), Easing::BackOut);
    EXPECT_EQ(node->runAction(nullptr), nullptr);
    EXPECT_TRUE(logged("null action"));
}

}  // namespace
}  // namespace qv
