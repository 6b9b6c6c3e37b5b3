#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/action/composite.h"
#include "platform/action/delayed_call.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

namespace qv {
namespace {

// A delayed call must be indistinguishable from the delay-then-callback
// sequence it replaces: boards replay games exactly, so every check here
// plays both forms side by side and compares what they did.
class DelayedCallTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    Node* addNode() {
        Node* node = Node::create();
        scene->addChild(node);
        return node;
    }
    // The two forms of "after `delay`, call `callback`".
    static FiniteTimeAction* delayed(double delay, std::function<void()> callback) {
        return DelayedCall::create(delay, std::move(callback));
    }
    static FiniteTimeAction* sequenced(double delay, std::function<void()> callback) {
        return Sequence::create({DelayTime::create(delay), CallFunc::create(std::move(callback))});
    }
    void step(double dt) { Director::getInstance()->step(dt); }

    Scene* scene = nullptr;
    std::string trace;
};

using Form = FiniteTimeAction* (*)(double, std::function<void()>);

// Each form runs inside an outer sequence that marks what follows it, so the
// time a form leaves over is checked too: a step that ends the delay and
// carries on must reach the mark in that same step, or not, alike.
TEST_F(DelayedCallTest, FiresInTheSameStepAndLeavesTheSameTimeAsADelayThenACallback) {
    std::mt19937 rng(11);
    std::uniform_real_distribution<double> odd(1e-4, 0.1);
    std::vector<double> random;
    for (int i = 0; i < 60; ++i) random.push_back(odd(rng));
    struct Case {
        double delay;
        std::vector<double> steps;
    };
    const std::vector<Case> cases = {
        {0.2, std::vector<double>(14, 1.0 / 60)},
        {0.2, {0.1, 0.1, 0.05}},
        {0.2, {0.19999999, 1e-8, 0.01}},
        {0, {0, 0.01}},
        {0.0666, {0.0222, 0.0222, 0.0222, 0.0001}},
        {static_cast<float>(0.85), random},
        {1.3, random},
    };
    for (const Case& c : cases) {
        std::string traces[2];
        std::vector<double> untilNext[2];
        Form forms[2] = {&DelayedCallTest::delayed, &DelayedCallTest::sequenced};
        RefPtr<FiniteTimeAction> running[2];
        for (int f = 0; f < 2; ++f) {
            std::string& out = traces[f];
            Node* node = addNode();
            running[f] = Sequence::create({forms[f](c.delay, [&out] { out += "call "; }),
                                           MoveBy::create(0.05, Vec2(1, 0)),
                                           CallFunc::create([&out] { out += "after "; })});
            node->runAction(running[f].get());
        }
        for (std::size_t i = 0; i < c.steps.size(); ++i) {
            step(c.steps[i]);
            for (int f = 0; f < 2; ++f) {
                traces[f] += std::to_string(i) + " ";
                untilNext[f].push_back(running[f]->timeToNextEvent());
            }
        }
        EXPECT_NE(traces[0].find("call"), std::string::npos) << "delay " << c.delay;
        EXPECT_EQ(traces[0], traces[1]) << "delay " << c.delay;
        EXPECT_EQ(untilNext[0], untilNext[1]) << "delay " << c.delay;
    }
}

// Callbacks that stop their own action, start new ones on the same node or
// remove the node behave alike in both forms, in the same order.
TEST_F(DelayedCallTest, CallbacksThatStopStartOrRemoveActionsBehaveAsInTheSequence) {
    struct Case {
        const char* name;
        std::function<void(Node*, std::string&, Form)> during;
    };
    const std::vector<Case> cases = {
        {"stops itself", [](Node* node, std::string&, Form) { node->stopAllActions(); }},
        {"starts another", [](Node* node, std::string& out,
                              Form form) { node->runAction(form(0.05, [&out] { out += "second "; })); }},
        {"removes its node", [](Node* node, std::string&, Form) { node->removeFromParent(); }},
    };
    for (const Case& c : cases) {
        std::string traces[2];
        std::size_t running[2] = {};
        Form forms[2] = {&DelayedCallTest::delayed, &DelayedCallTest::sequenced};
        for (int f = 0; f < 2; ++f) {
            std::string& out = traces[f];
            RefPtr<Node> kept(addNode());  // the node outlives its removal, to be asked about after
            Node* node = kept.get();
            Node* other = addNode();
            Form form = forms[f];
            node->runAction(Sequence::create({form(0.1,
                                                   [&out, node, form, during = c.during] {
                                                       out += "first ";
                                                       during(node, out, form);
                                                   }),
                                              CallFunc::create([&out] { out += "next "; })}));
            other->runAction(form(0.1, [&out] { out += "other "; }));
            for (int i = 0; i < 6; ++i) {
                step(0.04);
                out += "| ";
            }
            running[f] = kept->getNumberOfRunningActions();
        }
        EXPECT_NE(traces[0].find("first"), std::string::npos) << c.name;
        EXPECT_EQ(traces[0], traces[1]) << c.name;
        EXPECT_EQ(running[0], running[1]) << c.name;
    }
}

TEST_F(DelayedCallTest, TheNodeFormPassesItsTargetAndANegativeDelayIsRefused) {
    Node* node = addNode();
    Node* seen = nullptr;
    node->runAction(DelayedCall::create(0.1, [&seen](Node* target) { seen = target; }));
    step(0.1);
    EXPECT_EQ(seen, node);
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
    EXPECT_EQ(DelayedCall::create(-0.5, [] {}), nullptr);
    EXPECT_TRUE(logged("DelayedCall: refused a negative duration"));
}

}  // namespace
}  // namespace qv
