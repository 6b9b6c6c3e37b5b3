// A cell's touch handling: a touch that begins on the cell is claimed and
// reported; every move reports the drag direction measured from the
// touch-down point once it passes 14 units of the cell's own picture.
#include <cmath>
#include <cstdlib>

#include "board/gem_cell_ex.h"
#include "platform/runtime/director.h"
#include "platform/runtime/events.h"

namespace {

constexpr int kDragThreshold = 14;  // a drag must exceed this many whole units

// The longer axis decides, after fractions are dropped: (30, -20) is DRAG_RIGHT, while (14.9, 0)
// becomes 14 and is still DRAG_NONE. Equal lengths, such as (20, 20), favour neither axis and give
// DRAG_NONE.
DragDirection dragDirection(qv::Vec2 delta) {
    int dx = static_cast<int>(std::trunc(delta.x));
    int dy = static_cast<int>(std::trunc(delta.y));
    if (std::abs(dy) > std::abs(dx)) {
        if (dy > kDragThreshold) return DRAG_UP;
        if (dy < -kDragThreshold) return DRAG_DOWN;
        return DRAG_NONE;
    }
    if (std::abs(dx) > std::abs(dy)) {
        if (dx > kDragThreshold) return DRAG_RIGHT;
        if (dx < -kDragThreshold) return DRAG_LEFT;
    }
    return DRAG_NONE;
}

// Shared by all cells and read in onEnter, so changing it leaves cells already listening as they
// are.
bool touchesHeard = true;

}  // namespace

void GemCellEx::setTouchesHeard(bool heard) {
    touchesHeard = heard;
}

bool GemCellEx::containPoint(qv::Vec2 point) const {
    const qv::Size& size = getContentSize();
    return point.x >= 0 && point.x <= size.width && point.y >= 0 && point.y <= size.height;
}

void GemCellEx::onEnter() {
    Sprite::onEnter();
    // An existing listener is kept, so a cell never registers twice.
    if (touchListener_ || !touchesHeard) return;
    auto* listener = qv::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // The callbacks capture this, so the listener must not outlive the cell; onExit removes it.
    listener->onTouchBegan = [this](qv::Touch* touch, qv::Event*) {
        return onTouchBegan(touch->getLocation());
    };
    listener->onTouchMoved = [this](qv::Touch* touch, qv::Event*) { onTouchMoved(touch->getLocation()); };
    listener->onTouchEnded = [this](qv::Touch*, qv::Event*) {
        if (delegate) delegate->onGemTouchEnded();
    };
    qv::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, this);
    touchListener_ = listener;
}

void GemCellEx::onExit() {
    if (touchListener_) {
        qv::Director::getInstance()->getEventDispatcher()->removeEventListener(touchListener_);
        // Cleared so that a cell entering the scene again registers a new listener.
        touchListener_ = nullptr;
    }
    Sprite::onExit();
}

bool GemCellEx::onTouchBegan(qv::Vec2 location) {
    qv::Vec2 point = convertToNodeSpace(location);
    // Returning false leaves the touch unclaimed, so a cell without an owner does not take it.
    if (!delegate || !containPoint(point)) return false;
    delegate->onTouchDown(this);
    touchBeginPos = point;
    return true;
}

void GemCellEx::onTouchMoved(qv::Vec2 location) {
    // Measured from the touch-down point, not the previous move, so a long drag reports its
    // direction repeatedly and a short one reports DRAG_NONE.
    DragDirection direction = dragDirection(convertToNodeSpace(location) - touchBeginPos);
    if (delegate) delegate->onTouchDrag(this, direction);
}
