/*
 * Scrolls a container node by changing its position inside the clipped view. Touches, the wheel
 * and setContentOffset feed it, and position changes go through moveTo, which tells the delegate.
 * A drag moves the content directly and records a velocity; after release, update turns that
 * velocity into a glide and pulls content back from beyond an edge. An animated move takes
 * precedence in update, so starting one clears the velocity, and a new touch clears both. The
 * allowed range comes from the view and container sizes each time it is needed.
 */
#include "platform/scene/scroll_view.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>

#include "platform/runtime/director.h"

namespace qv {
namespace {
constexpr double kAnimationSeconds = 1.0 / 3;
constexpr float kInertiaDecay = 3.5f;      // per second: the glide fades to 3% in a second
constexpr float kOverscrollDecay = 18.0f;  // past an edge the glide stops quickly
constexpr float kBounceRate = 12.0f;       // how fast content pulled past an edge springs back
constexpr float kStopSpeed = 8.0f;         // units per second below which a glide ends
constexpr double kFrame = 1.0 / 60;
constexpr float kWheelNotch = 64;  // units scrolled by one notch of the mouse wheel

double now() {
    return Director::getInstance()->getTotalTime();
}
}  // namespace

ScrollView* ScrollView::create(Size viewSize, Node* container) {
    return createAutoreleased<ScrollView>(viewSize, container);
}

bool ScrollView::init(Size viewSize, Node* container) {
    // The view size has to be set before the container, because setContainer clamps the
    // container's position against it.
    setContentSize(viewSize);
    setClippingToBounds(true);
    setContainer(container ? container : Node::create());

    touchGuard_ = Node::create();
    addChild(touchGuard_, INT_MAX);
    listener_ = EventListenerTouchOneByOne::create();
    listener_->onTouchBegan = [this](Touch* t, Event* e) { return onTouchBegan(t, e); };
    listener_->onTouchMoved = [this](Touch* t, Event* e) { onTouchMoved(t, e); };
    listener_->onTouchEnded = [this](Touch* t, Event* e) { onTouchEnded(t, e); };
    listener_->onTouchCancelled = [this](Touch* t, Event* e) { onTouchCancelled(t, e); };
    EventDispatcher* events = Director::getInstance()->getEventDispatcher();
    events->addEventListenerWithSceneGraphPriority(listener_.get(), touchGuard_);
    // Asked after the content: a touch on the view that nothing inside took stops here, so the
    // nodes beneath the view never see it.
    auto* backstop = EventListenerTouchOneByOne::create();
    backstop->setSwallowTouches(true);
    backstop->onTouchBegan = [this](Touch* t, Event*) {
        return touchEnabled_ && shownOnScreen() && insideView(t->getLocation());
    };
    events->addEventListenerWithSceneGraphPriority(backstop, this);
    events->addEventListenerWithSceneGraphPriority(
        EventListenerCustom::create(kMouseWheelEvent, [this](EventCustom* e) { onWheel(e); }), this);
    scheduleUpdate();
    return true;
}

void ScrollView::setContainer(Node* container) {
    // Ignoring null keeps container_ valid after init; the other methods use it without checking.
    if (!container || container == container_) return;
    if (container_) removeChild(container_);
    container_ = container;
    container_->setAnchorPoint(Vec2(0, 0));
    container_->setIgnoreAnchorPointForPosition(true);
    addChild(container_, 0);
    // The new container may arrive with a position outside the range, so it is brought inside,
    // which can already notify the delegate.
    moveTo(clamped(container_->getPosition()));
}

void ScrollView::setInnerContainerSize(Size size) {
    container_->setContentSize(size);
    moveTo(clamped(getContentOffset()));
}

Size ScrollView::getInnerContainerSize() const {
    return container_->getContentSize();
}

Vec2 ScrollView::minContainerOffset() const {
    Size view = getViewSize(), inner = getInnerContainerSize();
    // Content shorter than the view sits at its top; narrower content at its left.
    return Vec2(std::min(0.0f, view.width - inner.width), view.height - inner.height);
}

Vec2 ScrollView::maxContainerOffset() const {
    Size view = getViewSize(), inner = getInnerContainerSize();
    return Vec2(0, std::max(0.0f, view.height - inner.height));
}

Vec2 ScrollView::clamped(Vec2 offset) const {
    Vec2 lo = minContainerOffset(), hi = maxContainerOffset();
    return Vec2(std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y));
}

Vec2 ScrollView::masked(Vec2 delta) const {
    if (direction_ == Direction::Vertical) delta.x = 0;
    if (direction_ == Direction::Horizontal) delta.y = 0;
    return delta;
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

void ScrollView::moveTo(Vec2 offset) {
    // Returning early here keeps the delegate from being called when nothing moved.
    if (offset == container_->getPosition()) return;
    container_->setPosition(offset);
    if (delegate_) delegate_->scrollViewDidScroll(this);
}

void ScrollView::setContentOffset(Vec2 offset, bool animated) {
    velocity_ = Vec2();
    Vec2 target = clamped(offset);
    if (!animated) {
        animating_ = false;
        moveTo(target);
        return;
    }
    animating_ = true;
    animFrom_ = getContentOffset();
    animTo_ = target;
    animTime_ = 0;
}

bool ScrollView::isScrolling() const {
    // A finger resting below the drag threshold does not count as scrolling, but content still
    // lying past an edge does.
    return touchMoved_ || animating_ || velocity_ != Vec2() ||
           clamped(getContentOffset()) != getContentOffset();
}

bool ScrollView::shownOnScreen() const {
    // Ancestors are checked too, since a node keeps its own visible flag when a parent is hidden.
    for (const Node* n = this; n; n = n->getParent()) {
        if (!n->isVisible()) return false;
    }
    return true;
}

bool ScrollView::insideView(Vec2 worldPoint) const {
    Vec2 local = convertToNodeSpace(worldPoint);
    Size view = getViewSize();
    return local.x >= 0 && local.y >= 0 && local.x <= view.width && local.y <= view.height;
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    // While one finger holds the view, a second one is refused, so a single touch id is enough to
    // follow the drag.
    if (!touchEnabled_ || dragging_ || !shownOnScreen() || !insideView(touch->getLocation())) return false;
    dragging_ = true;
    touchMoved_ = false;
    touchId_ = touch->getId();
    touchStart_ = convertToNodeSpace(touch->getLocation());
    // Doubling the overshoot undoes the halving in onTouchMoved: content caught 30 past an edge
    // gets a finger path 60 past it, which maps back to 30.
    Vec2 inside = clamped(getContentOffset());
    dragOffset_ = inside + (getContentOffset() - inside) * 2.0f;  // caught mid-bounce: no jump
    lastMoveTime_ = now();
    velocity_ = Vec2();  // a touch catches a gliding view
    animating_ = false;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!dragging_ || touch->getId() != touchId_) return;
    Vec2 local = convertToNodeSpace(touch->getLocation());
    Vec2 delta;
    if (!touchMoved_) {
        // Only travel along the scrolling direction counts: in a vertical view with threshold 10,
        // moving 50 sideways and 5 up is not yet a drag.
        if (masked(local - touchStart_).length() < dragThreshold_) return;
        touchMoved_ = true;
        Director::getInstance()->getEventDispatcher()->cancelTouchForOtherListeners(touchId_,
                                                                                    listener_.get());
        // The first step covers the whole way from the touch's start, so the distance used up by
        // the threshold is not lost.
        delta = masked(local - touchStart_);
    } else {
        delta = masked(local - convertToNodeSpace(touch->getPreviousLocation()));
    }
    // The finger's own path; past an edge the content follows it at half the distance.
    dragOffset_ += delta;
    Vec2 inside = clamped(dragOffset_);
    Vec2 target = bounceable_ ? inside + (dragOffset_ - inside) * 0.5f : inside;
    moveTo(target);
    double t = now();
    // At least one frame's time is assumed, as two moves at the same clock reading would otherwise
    // divide by zero.
    double dt = std::max(t - lastMoveTime_, kFrame);
    Vec2 instant = delta / static_cast<float>(dt);
    // Blending in the previous velocity smooths uneven finger steps, with the latest one weighing
    // 70%.
    velocity_ = velocity_ * 0.3f + instant * 0.7f;
    lastMoveTime_ = t;
}

void ScrollView::releaseTouch(bool glide) {
    // A finger that rested before lifting throws nothing.
    if (!glide || !touchMoved_ || now() - lastMoveTime_ > 0.1) velocity_ = Vec2();
    dragging_ = false;
    touchMoved_ = false;
    touchId_ = -1;
}

void ScrollView::onTouchEnded(Touch* touch, Event*) {
    if (touch->getId() == touchId_) releaseTouch(true);
}

void ScrollView::onTouchCancelled(Touch* touch, Event*) {
    if (touch->getId() == touchId_) releaseTouch(false);
}

void ScrollView::onWheel(EventCustom* event) {
    float x = 0, y = 0, dx = 0, dy = 0;
    // The event carries its pointer position and wheel movement as four numbers in text; anything
    // shorter or malformed is ignored.
    if (std::sscanf(event->getUserData().asString().c_str(), "%f %f %f %f", &x, &y, &dx, &dy) != 4) return;
    if (!touchEnabled_ || dragging_ || !shownOnScreen() || !insideView(Vec2(x, y))) return;
    // Turning the wheel away from the player shows what lies further up (or to the right).
    Vec2 base = animating_ ? animTo_ : getContentOffset();
    setContentOffset(base + masked(Vec2(-dx, -dy) * kWheelNotch), true);
    event->stopPropagation();  // the top-most view under the pointer scrolls, not the ones beneath
}

void ScrollView::update(float dt) {
    if (dt <= 0) return;
    if (animating_) {
        animTime_ += dt;
        float f = static_cast<float>(std::min(1.0, animTime_ / kAnimationSeconds));
        // Most of the way is covered early: at half the time eased is 1 - 0.125 = 0.875. At f = 1
        // it is exactly 1, so the move ends on its target.
        float eased = 1 - (1 - f) * (1 - f) * (1 - f);  // cubic ease-out
        moveTo(animFrom_ + (animTo_ - animFrom_) * eased);
        if (f >= 1) animating_ = false;
        return;
    }
    if (dragging_) return;
    Vec2 offset = getContentOffset();
    Vec2 inside = clamped(offset);
    bool outside = inside != offset;
    if (velocity_ != Vec2()) {
        offset += velocity_ * dt;
        float decay = outside || !bounceable_ ? kOverscrollDecay : kInertiaDecay;
        // Exponential decay makes the slowdown independent of the frame rate.
        velocity_ = velocity_ * std::exp(-decay * dt);
        if (velocity_.length() < kStopSpeed) velocity_ = Vec2();
        if (!bounceable_) {
            // Without bounce the glide ends at the edge, and its velocity is dropped so that it
            // does not keep pushing there.
            Vec2 kept = clamped(offset);
            if (kept != offset) velocity_ = Vec2();
            offset = kept;
        }
        // The glide may just have crossed an edge, so the earlier result no longer holds.
        inside = clamped(offset);
        outside = inside != offset;
    }
    if (outside && bounceable_) {
        Vec2 back = inside - offset;
        // Each step closes a share of the remaining gap, about 18% in a 60th of a second. That
        // alone would never quite arrive, hence the snap below half a unit.
        offset += back * (1 - std::exp(-kBounceRate * dt));
        if ((inside - offset).length() < 0.5f) offset = inside, velocity_ = Vec2();
    }
    moveTo(offset);
}

}  // namespace qv
