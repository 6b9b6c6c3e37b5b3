// The scrolling container: offsets and their limits, dragging with inertia
// and bounce, animated offsets, and touches that become drags being taken
// away from the nodes inside.
#include <gtest/gtest.h>

#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "platform/scene/scroll_view.h"
#include "support/test_support.h"

namespace qv {
namespace {

struct CountingDelegate : ScrollViewDelegate {
    void scrollViewDidScroll(ScrollView*) override { ++calls; }
    int calls = 0;
};

// A 300 × 400 view at (50, 100) onto content 1200 high: offsets run from -800 (top) to 0 (bottom).
class ScrollViewTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        scene_ = Scene::create();
        Director::getInstance()->runWithScene(scene_);
        view_ = ScrollView::create(Size(300, 400));
        view_->setPosition(50, 100);
        view_->setInnerContainerSize(Size(300, 1200));
        view_->setDelegate(&delegate_);
        scene_->addChild(view_);
    }
    float offsetY() const { return view_->getContentOffset().y; }
    // Runs until the view is still (bounded).
    void settle() {
        runUntil([&] { return !view_->isScrolling(); }, 10);
    }

    Scene* scene_ = nullptr;
    ScrollView* view_ = nullptr;
    CountingDelegate delegate_;
};

TEST_F(ScrollViewTest, OffsetsStayWithinTheContent) {
    EXPECT_EQ(view_->minContainerOffset(), Vec2(0, -800));
    EXPECT_EQ(view_->maxContainerOffset(), Vec2(0, 0));
    view_->setContentOffset(Vec2(0, -2000));
    EXPECT_FLOAT_EQ(offsetY(), -800);
    view_->setContentOffset(Vec2(40, 300));
    EXPECT_EQ(view_->getContentOffset(), Vec2(0, 0));
    EXPECT_EQ(delegate_.calls, 2);

    // Content shorter than the view sits at its top.
    view_->setInnerContainerSize(Size(300, 100));
    EXPECT_FLOAT_EQ(offsetY(), 300);
}

TEST_F(ScrollViewTest, AnimatedOffsetGlidesThere) {
    view_->setContentOffset(Vec2(0, -600), true);
    advance(0.1);
    EXPECT_LT(offsetY(), 0);
    EXPECT_GT(offsetY(), -600);
    advance(0.4);
    EXPECT_FLOAT_EQ(offsetY(), -600);
    EXPECT_FALSE(view_->isScrolling());
}

TEST_F(ScrollViewTest, DraggingScrollsThenGlidesToAStop) {
    drag(Vec2(200, 450), Vec2(200, 350));  // finger down by 100: content follows
    EXPECT_NEAR(offsetY(), -100, 0.01);
    advance(0.2);
    float gliding = offsetY();
    EXPECT_LT(gliding, -110);  // inertia carries on the same way
    settle();
    EXPECT_FALSE(view_->isScrolling());
    EXPECT_LT(offsetY(), gliding);
    EXPECT_GE(offsetY(), -800);
}

TEST_F(ScrollViewTest, PulledPastAnEdgeItFollowsHalfwayThenSpringsBack) {
    touchBegin(Vec2(200, 200));
    touchMove(Vec2(200, 250));
    touchMove(Vec2(200, 300));  // pulling the bottom up past its edge
    EXPECT_NEAR(offsetY(), 50, 0.01);
    advance(0.5);  // still held: stays out
    EXPECT_NEAR(offsetY(), 50, 0.01);
    touchEnd(Vec2(200, 300));
    settle();
    EXPECT_FLOAT_EQ(offsetY(), 0);
}

TEST_F(ScrollViewTest, WithoutBounceItStopsAtTheEdges) {
    view_->setBounceable(false);
    drag(Vec2(200, 200), Vec2(200, 350));
    EXPECT_FLOAT_EQ(offsetY(), 0);
    drag(Vec2(200, 450), Vec2(200, 120));
    settle();
    EXPECT_GE(offsetY(), -800);
    EXPECT_LT(offsetY(), -300);
}

TEST_F(ScrollViewTest, SmallMovesSidewaysMovesAndOutsideTouchesDoNotScroll) {
    touchBegin(Vec2(200, 300));
    touchMove(Vec2(200, 293));  // within the drag threshold
    touchMove(Vec2(330, 300));  // sideways: a vertical view ignores it
    EXPECT_FALSE(view_->isTouchMoved());
    touchEnd(Vec2(330, 300));
    drag(Vec2(20, 300), Vec2(20, 100));    // left of the view
    drag(Vec2(200, 600), Vec2(200, 300));  // above it
    advance(0.5);
    EXPECT_FLOAT_EQ(offsetY(), 0);
    EXPECT_EQ(delegate_.calls, 0);
}

TEST_F(ScrollViewTest, ADragIsTakenFromTheNodesInsideATapIsNot) {
    Node* button = Node::create();
    button->setContentSize(Size(300, 1200));
    view_->getContainer()->addChild(button);
    std::vector<std::string> seen;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    listener->onTouchBegan = [&](Touch*, Event*) { return seen.push_back("began"), true; };
    listener->onTouchMoved = [&](Touch*, Event*) { seen.push_back("moved"); };
    listener->onTouchEnded = [&](Touch*, Event*) { seen.push_back("ended"); };
    listener->onTouchCancelled = [&](Touch*, Event*) { seen.push_back("cancelled"); };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);

    tap(Vec2(200, 300));
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "ended"}));
    EXPECT_FLOAT_EQ(offsetY(), 0);

    seen.clear();
    touchBegin(Vec2(200, 450));
    touchMove(Vec2(200, 445));
    touchMove(Vec2(200, 400));  // now a drag
    touchMove(Vec2(200, 350));
    touchEnd(Vec2(200, 350));
    EXPECT_EQ(seen, (std::vector<std::string>{"began", "moved", "cancelled"}));
    EXPECT_NEAR(offsetY(), -100, 0.01);  // the swallowing child did not keep the view from scrolling
}

TEST_F(ScrollViewTest, TouchesOnTheViewDoNotReachWhatLiesBeneathIt) {
    Node* below = Node::create();
    below->setContentSize(Size(450, 800));
    scene_->addChild(below, -1);
    int began = 0;
    auto* listener = EventListenerTouchOneByOne::create();
    listener->onTouchBegan = [&](Touch*, Event*) { return ++began, true; };
    Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, below);
    tap(Vec2(200, 300));
    EXPECT_EQ(began, 0);
    tap(Vec2(20, 300));  // beside the view
    EXPECT_EQ(began, 1);
}

TEST_F(ScrollViewTest, TheMouseWheelOverTheViewScrollsIt) {
    auto* events = Director::getInstance()->getEventDispatcher();
    events->dispatchCustomEvent(kMouseWheelEvent, Value("200 300 0 1"));  // away from the player: further up
    events->dispatchCustomEvent(kMouseWheelEvent, Value("200 300 0 1"));
    advance(0.5);
    EXPECT_FLOAT_EQ(offsetY(), -128);
    events->dispatchCustomEvent(kMouseWheelEvent, Value("20 300 0 -1"));  // beside the view
    events->dispatchCustomEvent(kMouseWheelEvent, Value("garbage"));
    advance(0.5);
    EXPECT_FLOAT_EQ(offsetY(), -128);
    events->dispatchCustomEvent(kMouseWheelEvent, Value("200 300 0 -5"));
    advance(0.5);
    EXPECT_FLOAT_EQ(offsetY(), 0);  // and never past the edge
}

TEST_F(ScrollViewTest, ATouchCatchesAGlidingView) {
    drag(Vec2(200, 450), Vec2(200, 300));
    advance(0.1);
    touchBegin(Vec2(200, 300));
    float caught = offsetY();
    advance(0.5);
    EXPECT_FLOAT_EQ(offsetY(), caught);
    touchEnd(Vec2(200, 300));
    advance(0.5);
    EXPECT_FLOAT_EQ(offsetY(), caught);
}

}  // namespace
}  // namespace qv
