// A scrolling container: a view of a fixed size showing part of a larger
// content node, clipped to the view. Dragging scrolls it; on release it
// glides on and slows down (inertia), and content pulled past an edge
// springs back (bounce). The content offset is the content node's position
// in the view: (0, 0) shows its bottom-left corner at the view's bottom-left,
// and scrolling towards its top makes the offset's y negative.
// Touches: the view sees every touch that begins inside it before the nodes
// inside it do, without taking it from them; once a touch has moved further
// than the drag threshold it becomes a drag and is cancelled for every other
// listener, so a drag never also presses a button inside. A touch on the
// view that nothing inside takes goes no further down. The mouse wheel over
// the view scrolls it too. Subclasses may
// override the touch handlers and call these to keep the scrolling.
// Limits: no zoom, no paging. Depends on Node and the event dispatcher.
#pragma once

#include "platform/base/ref.h"
#include "platform/runtime/events.h"
#include "platform/scene/node.h"

namespace qv {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // The content moved (by a drag, inertia, a bounce or setContentOffset).
    virtual void scrollViewDidScroll(ScrollView*) {}
};

class ScrollView : public Node {
public:
    enum class Direction { Vertical, Horizontal, Both };

    // Null `container` makes an empty content node.
    static ScrollView* create(Size viewSize, Node* container = nullptr);
    using Node::init;
    bool init(Size viewSize, Node* container);

    // The view's size is the node's content size (and its clipping rectangle).
    void setViewSize(Size size) { setContentSize(size); }
    Size getViewSize() const { return getContentSize(); }
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    // The content's size (the container node's content size).
    void setInnerContainerSize(Size size);
    Size getInnerContainerSize() const;

    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }
    void setBounceable(bool bounce) { bounceable_ = bounce; }
    bool isBounceable() const { return bounceable_; }
    void setTouchEnabled(bool enabled) { touchEnabled_ = enabled; }
    bool isTouchEnabled() const { return touchEnabled_; }
    // Movement (in view units) after which a touch is a drag.
    void setDragThreshold(float units) { dragThreshold_ = units; }
    float getDragThreshold() const { return dragThreshold_; }

    // Kept within the scrollable range; `animated` glides there in a third of a second.
    void setContentOffset(Vec2 offset, bool animated = false);
    Vec2 getContentOffset() const;
    Vec2 minContainerOffset() const;
    Vec2 maxContainerOffset() const;

    bool isDragging() const { return dragging_; }
    bool isTouchMoved() const { return touchMoved_; }
    bool isScrolling() const;

    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    virtual bool onTouchBegan(Touch* touch, Event* event);
    virtual void onTouchMoved(Touch* touch, Event* event);
    virtual void onTouchEnded(Touch* touch, Event* event);
    virtual void onTouchCancelled(Touch* touch, Event* event);

    void update(float dt) override;

private:
    Vec2 clamped(Vec2 offset) const;
    Vec2 masked(Vec2 delta) const;
    void moveTo(Vec2 offset);
    bool shownOnScreen() const;
    bool insideView(Vec2 worldPoint) const;
    void releaseTouch(bool glide);
    void onWheel(EventCustom* event);

    Node* container_ = nullptr;   // a child
    Node* touchGuard_ = nullptr;  // a child drawn last, so its listener is asked before the content's
    RefPtr<EventListenerTouchOneByOne> listener_;
    ScrollViewDelegate* delegate_ = nullptr;
    Direction direction_ = Direction::Vertical;
    bool bounceable_ = true;
    bool touchEnabled_ = true;
    float dragThreshold_ = 10;

    bool dragging_ = false;  // a finger is down on the view
    bool touchMoved_ = false;
    int touchId_ = -1;
    Vec2 touchStart_;
    Vec2 dragOffset_;  // where the content would be if edges did not hold it back
    double lastMoveTime_ = 0;
    Vec2 velocity_;

    bool animating_ = false;
    Vec2 animFrom_, animTo_;
    double animTime_ = 0;
};

}  // namespace qv
