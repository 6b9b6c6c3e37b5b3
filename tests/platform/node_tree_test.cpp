/*
 * Checks the node tree inside a running scene: drawing order, lookup by tag and name, refusal of
 * misuse, removal, coordinate conversion and the enter and exit hooks. The fixture makes an empty
 * scene the running one, so a node added to it enters at once and its actions and timers start to
 * count. Tests then change the tree, let time pass with advance where needed, and look at the
 * order, the log or the node's state. A node that must outlive its removal is held by a RefPtr or
 * an explicit retain.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "platform/action/composite.h"
#include "platform/action/instant.h"
#include "platform/action/tweens.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

namespace qv {
namespace {

class NodeTreeTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene = Scene::create();
        Director::getInstance()->runWithScene(scene);
    }
    // The pointer handed back is not counted; the scene is what keeps the child. Tests that go on
    // using a removed child hold a reference of their own.
    Node* child(const std::string& name, int z) {
        Node* n = Node::create();
        scene->addChild(n, z, name);
        return n;
    }
    // With one-letter names the result spells the drawing order, such as "dbeac". Reading the
    // children also makes the parent sort what is not yet sorted.
    std::string childNames(Node* parent) {
        std::string names;
        for (Node* c : parent->getChildren()) names += c->getName();
        return names;
    }
    Scene* scene = nullptr;
};

TEST_F(NodeTreeTest, ChildrenSortByZOrderAndKeepInsertionOrderOnTies) {
    child("a", 1);
    child("b", 0);
    child("c", 1);
    child("d", -1);
    Node* e = child("e", 0);
    // z -1 gives d, z 0 gives b and e, z 1 gives a and c, each pair in the order it was added.
    EXPECT_EQ(childNames(scene), "dbeac");
    // Reordering to an existing z puts the node last among its equals.
    e->setLocalZOrder(1);
    EXPECT_EQ(childNames(scene), "dbace");
    // Children added to a sorted list find their places among the others.
    child("f", 0);
    child("g", -2);
    child("h", 1);
    // g with -2 goes to the front, f follows b, the last of the zeros, and h follows e, which had
    // joined the ones by being moved.
    EXPECT_EQ(childNames(scene), "gdbfaceh");
}

// Children added, removed and reordered in any mix, with the order looked
// at now and then (each look sorts what came since), are always found for
// removal and always listed by z-order, then by when they came or last moved.
TEST_F(NodeTreeTest, ChildrenKeepTheirDrawingOrderThroughAnyMixOfChanges) {
    // The test's own record of one child, with since holding the clock value of its arrival or
    // last move. The reference keeps a removed node alive until its record is erased.
    struct Kept {
        RefPtr<Node> node;
        int z;
        int since;
    };
    Node* parent = child("parent", 0);
    std::vector<Kept> kept;
    // A fixed seed repeats the same run each time, so a failing step number can be reproduced.
    std::mt19937 random(7);
    // Must not be called while kept is empty, as that would divide by zero. The first branch below
    // sees to it by adding a child in that case.
    auto pick = [&] { return static_cast<std::size_t>(random() % kept.size()); };
    int clock = 0;
    for (int step = 0; step < 3000; ++step) {
        // Of eight values, three add, two remove, one reorders, one compares and one does nothing.
        // Additions outnumber removals, so the list grows over the run.
        unsigned what = random() % 8;
        if (kept.empty() || what < 3) {
            Kept k{Node::create(), static_cast<int>(random() % 4), clock++};
            parent->addChild(k.node.get(), k.z);
            kept.push_back(k);
        } else if (what < 5) {
            std::size_t i = pick();
            // The list may hold changes not yet sorted at this point, so removal must find the
            // child without relying on a finished order.
            ASSERT_TRUE(parent->removeChild(kept[i].node.get())) << "step " << step;
            kept.erase(kept.begin() + static_cast<std::ptrdiff_t>(i));
        } else if (what < 6) {
            Kept& k = kept[pick()];
            k.z = static_cast<int>(random() % 4);
            // The new z can equal the old one, and the clock still moves on: setting the same z
            // again is expected to put the node behind its equals.
            k.since = clock++;
            k.node->setLocalZOrder(k.z);
        } else if (what < 7) {
            std::vector<Kept> expected = kept;
            // Clock values are unique, so no two records compare equal and an unstable sort gives
            // one definite result.
            std::sort(expected.begin(), expected.end(), [](const Kept& a, const Kept& b) {
                return a.z != b.z ? a.z < b.z : a.since < b.since;
            });
            const std::vector<Node*>& children = parent->getChildren();
            ASSERT_EQ(children.size(), expected.size()) << "step " << step;
            for (std::size_t i = 0; i < expected.size(); ++i)
                ASSERT_EQ(children[i], expected[i].node.get()) << "step " << step << ", place " << i;
        }
    }
    // Empties the parent from the newest record backwards, with no look at the order between
    // removals.
    while (!kept.empty()) {
        ASSERT_TRUE(parent->removeChild(kept.back().node.get()));
        kept.pop_back();
    }
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, MisuseIsRefusedWithALogLine) {
    Node* a = child("a", 0);
    Node* b = child("b", 0);
    a->addChild(b);  // b already has a parent
    EXPECT_EQ(b->getParent(), scene);
    EXPECT_TRUE(logged("already has a parent"));
    EXPECT_FALSE(a->removeChild(b));
    EXPECT_TRUE(logged("not a child"));
    Node* grandchild = Node::create();
    a->addChild(grandchild);
    // Without a parent, a can't be refused for already having one, so the next call tests the
    // check for cycles.
    a->removeFromParent();
    grandchild->addChild(a);  // a cycle
    EXPECT_EQ(a->getParent(), nullptr);
    a->addChild(a);
    EXPECT_EQ(a->getParent(), nullptr);
}

TEST_F(NodeTreeTest, LookupByTagNameAndRecursiveName) {
    Node* panel = child("panel", 0);
    Node* button = Node::create();
    button->setName("btn_close");
    // A number as the third argument sets the tag, where the fixture's helper passes a name there.
    panel->addChild(button, 0, 7);
    EXPECT_EQ(panel->getChildByTag(7), button);
    EXPECT_EQ(scene->getChildByName("btn_close"), nullptr);
    EXPECT_EQ(scene->findByName("btn_close"), button);
    EXPECT_EQ(scene->findByName("missing"), nullptr);
}

// A tag given, changed or taken back while the node has its parent, or a
// tagged child leaving, is seen by the parent's lookup; of two children with
// one tag the first in drawing order answers.
TEST_F(NodeTreeTest, LookupByTagFollowsTagsChangedInPlace) {
    Node* a = child("a", 1);
    // b is removed from the scene and added back later, so the test holds its own reference.
    RefPtr<Node> b = child("b", 0);
    EXPECT_EQ(scene->getChildByTag(5), nullptr);
    a->setTag(5);
    EXPECT_EQ(scene->getChildByTag(5), a);
    b->setTag(5);
    EXPECT_EQ(scene->getChildByTag(5), b.get()) << "b is drawn first";
    b->setTag(6);
    EXPECT_EQ(scene->getChildByTag(5), a);
    EXPECT_EQ(scene->getChildByTag(6), b.get());
    a->setTag(Node::kInvalidTag);
    EXPECT_EQ(scene->getChildByTag(5), nullptr);
    // b has tag 6 by now, so a is the one child without a tag.
    EXPECT_EQ(scene->getChildByTag(Node::kInvalidTag), a) << "untagged children answer to the invalid tag";
    scene->removeChildByTag(6);
    EXPECT_EQ(scene->getChildByTag(6), nullptr);
    // A tagged node that left answers again where it is added back.
    b->setTag(8);
    // The tag was changed while b had no parent, so the parent has to take it up when the node is
    // added.
    scene->addChild(b.get());
    EXPECT_EQ(scene->getChildByTag(8), b.get());
}

TEST_F(NodeTreeTest, RemovalWithCleanupStopsTheWholeSubtree) {
    Node* parent = child("parent", 0);
    Node* kid = Node::create();
    parent->addChild(kid);
    int fired = 0;
    kid->runAction(MoveBy::create(1, Vec2(10, 0)));
    kid->schedule([&](float) { ++fired; }, 0.1, "tick");
    auto* listener = EventListenerTouchOneByOne::create();
    // Counts the touch and gives true, so this one counter would show a timer or a touch that
    // still got through.
    listener->onTouchBegan = [&](Touch*, Event*) { return ++fired > 0; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, kid);
    RefPtr<Node> keep(kid);
    // The parent is removed and not the kid itself, so the cleanup has to reach down to its
    // children.
    parent->removeFromParent();
    advance(0.5);
    tap(Vec2(1, 1));
    EXPECT_EQ(fired, 0);
    EXPECT_EQ(kid->getNumberOfRunningActions(), 0u);
    EXPECT_FALSE(kid->isScheduled("tick"));
    EXPECT_FALSE(kid->isRunning());
}

TEST_F(NodeTreeTest, ActionsOfANodeOutsideTheSceneWaitUntilItEnters) {
    Node* n = Node::create();
    n->runAction(MoveTo::create(0.5, Vec2(100, 0)));
    // Nothing else owns the node while time passes, so it is retained until the scene takes it
    // over.
    n->retain();
    advance(1);
    EXPECT_EQ(n->getPosition(), Vec2());
    scene->addChild(n);
    n->release();
    // Exactly the action's full length. Reaching the end shows that the second spent outside the
    // scene was not counted, and that the action still ran once the node had entered.
    advance(0.5);
    EXPECT_EQ(n->getPosition(), Vec2(100, 0));
}

TEST_F(NodeTreeTest, NodesRemoveThemselvesAndSiblingsFromTheirOwnCallbacks) {
    Node* a = child("a", 0);
    Node* b = child("b", 0);
    // Both sequences come due at 0.1 seconds, so a's callback takes away b, whose own removal is
    // due in the same step, and then the node whose action is running.
    a->runAction(Sequence::create({DelayTime::create(0.1), CallFunc::create([&] {
                                       b->removeFromParent();
                                       a->removeFromParent();
                                   })}));
    b->runAction(Sequence::create({DelayTime::create(0.1), RemoveSelf::create()}));
    advance(0.2);
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(NodeTreeTest, TransformsConvertBetweenSpaces) {
    Node* outer = child("outer", 0);
    outer->setContentSize(Size(100, 50));
    outer->setAnchorPoint(Vec2(0.5f, 0.5f));
    outer->setPosition(200, 300);
    outer->setRotation(90);  // clockwise
    outer->setScale(2, 1);
    // The node's centre is at its position.
    Vec2 centre = outer->convertToWorldSpace(Vec2(50, 25));
    EXPECT_NEAR(centre.x, 200, 1e-3);
    EXPECT_NEAR(centre.y, 300, 1e-3);
    // One unit along the node's x: doubled by the scale, then turned clockwise to point down.
    Vec2 right = outer->convertToWorldSpace(Vec2(51, 25));
    // The offset of 1 becomes 2 by the scale, and a quarter turn clockwise points it down: 300 - 2
    // = 298.
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 298, 1e-3);
    Vec2 back = outer->convertToNodeSpace(right);
    EXPECT_NEAR(back.x, 51, 1e-3);
    EXPECT_NEAR(back.y, 25, 1e-3);
    // Measured from the anchor and not from the bottom left corner, the node's own position comes
    // out as 0.
    EXPECT_NEAR(outer->convertToNodeSpaceAR(Vec2(200, 300)).x, 0, 1e-3);
    // Scaling makes the node 200 × 50 and the quarter turn swaps the sides.
    Rect box = outer->getBoundingBox();
    EXPECT_NEAR(box.size.width, 50, 1e-3);
    EXPECT_NEAR(box.size.height, 200, 1e-3);
}

TEST_F(NodeTreeTest, EnterAndExitHooksFollowTheRunningScene) {
    // Calls the base hook first in each override and then notes its name, so the log spells the
    // order of the hooks.
    struct Hooked : Node {
        static Hooked* create() { return createAutoreleased<Hooked>(); }
        void onEnter() override {
            Node::onEnter();
            log += "enter;";
        }
        void onEnterTransitionDidFinish() override {
            Node::onEnterTransitionDidFinish();
            log += "finished;";
        }
        void onExit() override {
            Node::onExit();
            log += "exit;";
        }
        std::string log;
    };
    Hooked* h = Hooked::create();
    RefPtr<Hooked> keep(h);
    Node* holder = Node::create();
    holder->addChild(h);
    EXPECT_EQ(h->log, "");
    scene->addChild(holder);
    // The scene is already running with no transition under way, so both hooks follow at once, and
    // they reach the node through its holder.
    EXPECT_EQ(h->log, "enter;finished;");
    holder->removeFromParent();
    EXPECT_EQ(h->log, "enter;finished;exit;");
}

}  // namespace
}  // namespace qv
