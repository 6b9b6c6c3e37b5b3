/*
 * Checks in which order the event dispatcher offers touches, keys and named events to listeners,
 * and which of them hear the rest of a touch. The fixture starts a new scene before each test, and
 * its helpers hang nodes in that scene and give them listeners that write to one shared trace
 * string. A simulated gesture then runs through the dispatcher, and the test compares the trace
 * with the exact sequence expected. Most touch listeners decline the touch, so that the whole
 * order of asking becomes visible.
 */
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>
#include <vector>

#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/scene_order.h"
#include "support/test_support.h"

namespace qv {
namespace {

// The trace is what the tests judge by, so a listener must add its text in the order it is called
// and end it with a space. Tests that look at a second gesture on its own clear the trace first.
class EventDispatchTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    EventDispatcher* events() { return Director::getInstance()->getEventDispatcher(); }

    // A node whose listener records its name on every phase and claims touches when `claims`.
    EventListenerTouchOneByOne* listen(Node* node, const std::string& name, bool claims, bool swallows) {
        // The callbacks run long after this method has returned, so they capture by value: name is
        // a reference parameter and the copy in the closure is what they read. Only the fixture
        // itself is reached through a pointer.
        auto* l = EventListenerTouchOneByOne::create();
        l->setSwallowTouches(swallows);
        l->onTouchBegan = [=, this](Touch*, Event*) {
            // The letter tells the phase, so a listener named "low" writes "lowb " when asked,
            // "lowm " for a move and "lowe " for the end.
            trace += name + "b ";
            // The answer decides the rest of the touch: a listener that returns false here gets no
            // moves and no end.
            return claims;
        };
        l->onTouchMoved = [=, this](Touch*, Event*) { trace += name + "m "; };
        l->onTouchEnded = [=, this](Touch*, Event*) { trace += name + "e "; };
        // Tying the listener to a node lets the node's place in the scene decide its turn, and
        // removes the listener when the node is removed.
        events()->addEventListenerWithSceneGraphPriority(l, node);
        return l;
    }
    Node* add(Node* parent, int z) {
        Node* n = Node::create();
        parent->addChild(n, z);
        return n;
    }

    Scene* scene = nullptr;
    std::string trace;
};

TEST_F(EventDispatchTest, TouchesAskTheTopMostNodeFirst) {
    Node* low = add(scene, 0);
    Node* high = add(scene, 5);
    Node* highChild = add(high, -1);  // drawn below its parent, above `low`
    Node* sibling = add(scene, 5);    // same z as `high`, added later: above it
    listen(low, "low", false, false);
    listen(high, "high", false, false);
    listen(highChild, "child", false, false);
    listen(sibling, "sib", false, false);
    tap(Vec2(1, 1));
    // Drawing goes low (z 0), child (z -1, so before its parent), high, sib. Nobody claims, so all
    // four are asked, and in exactly the reverse of that order.
    EXPECT_EQ(trace, "sibb highb childb lowb ");
}

TEST_F(EventDispatchTest, GlobalDepthComesBeforeTreeOrderForTheWholeSubtree) {
    // The parent's z of -10 puts this branch far below top at z 100, so tree order alone would ask
    // top first.
    Node* deep = add(add(scene, -10), 0);
    Node* deepChild = add(deep, 0);
    Node* top = add(scene, 100);
    // Only deep gets a global depth, yet deepChild must come before top as well: the depth counts
    // for what hangs below the node. Inside the branch the usual order holds, child before parent.
    deep->setGlobalZOrder(1);
    listen(top, "top", false, false);
    listen(deep, "deep", false, false);
    listen(deepChild, "deepchild", false, false);
    tap(Vec2(1, 1));
    EXPECT_EQ(trace, "deepchildb deepb topb ");
}

// On any tree, touches ask nodes in the reverse of the order they are drawn
// in, hidden ones included, and a node's listeners in the order they were
// added: random trees of z orders, global depths, reorders and hidden nodes.
TEST_F(EventDispatchTest, TouchOrderIsTheReverseOfTheDrawingOrder) {
    // Fixed seeds make the trees repeatable, and the scoped trace names the seed in a failure, so
    // one bad tree can be run again on its own.
    for (unsigned seed : {1u, 2u, 3u, 4u}) {
        SCOPED_TRACE(seed);
        std::mt19937 rng(seed);
        // Gives a number from 0 to n - 1, so n must be above zero. The modulus is slightly uneven,
        // which does not matter for building test trees.
        auto pick = [&](int n) { return static_cast<int>(rng() % static_cast<unsigned>(n)); };
        Node* root = add(scene, 0);
        std::vector<Node*> nodes{root};
        for (int i = 0; i < 60; ++i) {
            // The parent is picked from the nodes made so far, which gives both deep and wide
            // trees. The z lies between -2 and 2, a range small enough that siblings often tie and
            // the order of adding has to decide.
            Node* n = add(nodes[static_cast<std::size_t>(pick(static_cast<int>(nodes.size())))], pick(5) - 2);
            // About one node in five gets a global depth of -1, 0 or 1, and the next line hides
            // about one in ten.
            if (pick(5) == 0) n->setGlobalZOrder(static_cast<float>(pick(3) - 1));
            if (pick(10) == 0) n->setVisible(false);
            nodes.push_back(n);
        }
        // The index runs from 1 to 60, so the root at 0 is left alone. Changing z after the tree
        // is built checks that the order follows later changes too.
        for (int i = 0; i < 10; ++i)
            nodes[static_cast<std::size_t>(pick(60) + 1)]->setLocalZOrder(pick(5) - 2);
        std::map<const Node*, std::vector<std::string>> names;
        // Fifty listeners fall on 61 nodes at random, so some nodes hold several and others none.
        // The list kept for a node stays in the order of adding, which is the order expected
        // within it.
        for (int i = 0; i < 50; ++i) {
            Node* n = nodes[static_cast<std::size_t>(pick(61))];
            names[n].push_back(std::to_string(i));
            listen(n, std::to_string(i), false, false);
        }
        std::string expected;
        std::vector<DrawItem> drawn = drawOrder(scene, true);
        for (auto it = drawn.rbegin(); it != drawn.rend(); ++it) {
            // Looking up a node without listeners creates an empty list, which adds nothing to the
            // expected text.
            for (const std::string& name : names[it->node]) expected += name + "b ";
        }
        trace.clear();
        tap(Vec2(1, 1));
        EXPECT_EQ(trace, expected);
        // Takes this seed's tree out together with its listeners. Left in place, they would write
        // to the trace of the next seed, whose map of names does not know them.
        root->removeFromParent();
    }
}

TEST_F(EventDispatchTest, ASwallowingClaimerKeepsTheTouchToItself) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 1);
    // The back listener would claim the touch too, so its absence from the trace shows that it was
    // never asked.
    listen(back, "back", true, false);
    listen(front, "front", true, true);
    drag(Vec2(1, 1), Vec2(5, 5));
    EXPECT_EQ(trace, "frontb frontm frontm frontm frontm fronte ");
}

TEST_F(EventDispatchTest, ClaimedTouchesGoOnlyToTheirClaimers) {
    Node* back = add(scene, 0);
    Node* front = add(scene, 1);
    listen(back, "back", true, false);
    listen(front, "front", false, false);  // declines: gets no moves or end
    touchBegin(Vec2(1, 1));
    touchMove(Vec2(2, 2));
    touchEnd(Vec2(2, 2));
    EXPECT_EQ(trace, "frontb backb backm backe ");
    // A move for a touch that never began reaches nobody.
    trace.clear();
    touchMove(Vec2(3, 3), 9);
    EXPECT_EQ(trace, "");
}

TEST_F(EventDispatchTest, ClaimersThatLetTheTouchThroughHearItGoOnInTheirOrder) {
    Node* back = add(scene, 0);
    Node* middle = add(scene, 1);
    Node* front = add(scene, 2);
    // The listeners are added as middle, front, back, but heard as front, middle, back in all
    // three phases: the nodes decide, not the order of adding.
    listen(middle, "middle", true, false);
    listen(front, "front", true, false);
    listen(back, "back", true, false);
    touchBegin(Vec2(1, 1));
    touchMove(Vec2(2, 2));
    touchEnd(Vec2(2, 2));
    EXPECT_EQ(trace, "frontb middleb backb frontm middlem backm fronte middlee backe ");
}

TEST_F(EventDispatchTest, ListenersAndNodesRemovedDuringADispatchAreNotCalledAgain) {
    Node* a = add(scene, 2);
    Node* b = add(scene, 1);
    Node* c = add(scene, 0);
    auto* la = EventListenerTouchOneByOne::create();
    la->onTouchBegan = [&](Touch*, Event*) {
        trace += "a ";
        b->removeFromParent();  // its listener goes with it
        // The listener removes itself while its own callback is running, so the dispatcher has to
        // cope with its list changing in mid-dispatch.
        events()->removeEventListener(la);
        return false;
    };
    events()->addEventListenerWithSceneGraphPriority(la, a);
    listen(b, "b", false, false);
    listen(c, "c", false, false);
    tap(Vec2(1, 1));
    tap(Vec2(1, 1));
    // The first tap gives "a cb ": b is gone before its turn, and c is still asked. The second
    // gives only "cb ".
    EXPECT_EQ(trace, "a cb cb ");
}

TEST_F(EventDispatchTest, ListenersAddedDuringADispatchJoinAfterIt) {
    Node* a = add(scene, 0);
    auto* l = EventListenerTouchOneByOne::create();
    l->onTouchBegan = [&](Touch*, Event*) {
        trace += "a ";
        // The condition holds on the first call only, so one listener is added and not one per
        // tap. Its node has z 9, above a, which is why "newb" comes before "a" on the second tap.
        if (trace == "a ") listen(add(scene, 9), "new", false, false);
        return false;
    };
    events()->addEventListenerWithSceneGraphPriority(l, a);
    tap(Vec2(1, 1));
    EXPECT_EQ(trace, "a ");
    tap(Vec2(1, 1));
    EXPECT_EQ(trace, "a newb a ");
}

TEST_F(EventDispatchTest, ListenersOfNodesOutsideTheRunningSceneAreInactive) {
    Node* detached = Node::create();
    // Holds the node while it has no parent to keep it, until it joins the scene below.
    RefPtr<Node> keep(detached);
    listen(detached, "off", true, true);
    // The callback may be null here because the event is never sent; the test only asks whether an
    // active listener exists.
    events()->addEventListenerWithSceneGraphPriority(EventListenerCustom::create("e", nullptr), detached);
    EXPECT_FALSE(events()->hasCustomEventListeners("e"));
    Node* paused = add(scene, 0);
    listen(paused, "paused", true, true);
    // This node is in the running scene, so here it is the pause alone that must silence the
    // listener.
    paused->pause();
    tap(Vec2(1, 1));
    EXPECT_EQ(trace, "");
    scene->addChild(detached);
    tap(Vec2(1, 1));
    // Entering the scene wakes the listeners without adding them again. A tap has no moves, so a
    // claimer hears just the beginning and the end.
    EXPECT_EQ(trace, "offb offe ");
    EXPECT_TRUE(events()->hasCustomEventListeners("e"));
}

TEST_F(EventDispatchTest, KeysAndNamedEventsReachTheirListeners) {
    auto* keys = EventListenerKeyboard::create();
    keys->onKeyReleased = [&](KeyCode key, Event*) { trace += key == KeyCode::Back ? "back " : "other "; };
    events()->addEventListenerWithSceneGraphPriority(keys, add(scene, 0));
    pressBack();
    EXPECT_EQ(trace, "back ");

    Value got;
    EXPECT_FALSE(events()->hasCustomEventListeners("checkpay"));
    events()->addCustomEventListener("checkpay", [&](EventCustom* e) { got = e->getUserData(); });
    EXPECT_TRUE(events()->hasCustomEventListeners("checkpay"));
    // This listener must stay silent. Were names mixed up, "wrong " would show in the last check
    // of the trace.
    events()->addCustomEventListener("other", [&](EventCustom*) { trace += "wrong "; });
    events()->dispatchCustomEvent("checkpay", Value("gems_100"));
    EXPECT_EQ(got.asString(), "gems_100");
    events()->dispatchCustomEvent("checkpay", Value(1001));
    EXPECT_EQ(got.asInt(), 1001);
    events()->removeCustomEventListeners("checkpay");
    EXPECT_FALSE(events()->hasCustomEventListeners("checkpay"));
    events()->dispatchCustomEvent("checkpay", Value(5));
    // The value is still 1001 and not 5, so the last event reached nobody.
    EXPECT_EQ(got.asInt(), 1001);
    EXPECT_EQ(trace, "back ");
}

TEST_F(EventDispatchTest, ADisabledDispatcherDropsEverything) {
    listen(add(scene, 0), "n", true, true);
    int custom = 0;
    events()->addCustomEventListener("e", [&](EventCustom*) { ++custom; });
    events()->setEnabled(false);
    tap(Vec2(1, 1));
    events()->dispatchCustomEvent("e");
    // Switched on again before the checks, so they would also notice events that had been held
    // back and not dropped.
    events()->setEnabled(true);
    EXPECT_EQ(trace, "");
    EXPECT_EQ(custom, 0);
}

TEST_F(EventDispatchTest, FixedPrioritiesWrapTheSceneGraph) {
    auto fixed = [&](int priority, const std::string& name) {
        auto* l = EventListenerTouchOneByOne::create();
        l->onTouchBegan = [=, this](Touch*, Event*) {
            trace += name + " ";
            return false;
        };
        events()->addEventListenerWithFixedPriority(l, priority);
    };
    fixed(5, "late");
    fixed(-5, "early");
    listen(add(scene, 0), "graph", false, false);
    tap(Vec2(1, 1));
    // Negative priorities come before the listeners tied to nodes and positive ones after them,
    // whatever the order of adding: "late" was added first and is asked last.
    EXPECT_EQ(trace, "early graphb late ");
}

}  // namespace
}  // namespace qv
