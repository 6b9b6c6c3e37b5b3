#include "menus/iscroll_view.h"

#include <cmath>

#include "menus/map_sections.h"
#include "platform/base/log.h"
#include "platform/runtime/director.h"
#include "services/user_data.h"

iScrollView* iScrollView::create() {
    return qv::createAutoreleased<iScrollView>();
}

bool iScrollView::init() {
    visibleSize = qv::Director::getInstance()->getVisibleSize();
    mapLayer = MapLayer::create();
    if (!mapLayer || !ScrollView::init(visibleSize, mapLayer)) return false;
    mapLayer->delegate = this;
    setDirection(Direction::Vertical);
    // Below this the map does not move, so a finger that wobbles still taps.
    setDragThreshold(kDragUnits);
    setInnerContainerSize(mapLayer->getContentSize());
    float saved = UserData::getInstance()->getScrollViewPosY();
    if (!std::isfinite(saved)) {
        // A broken settings file: the map would open on nothing and no drag would bring it back.
        qv::log("iScrollView: the saved offset %f is not a place on the map; the map opens at its start",
                saved);
        saved = 0;
    }
    setContentOffset(qv::Vec2(0, saved));
    setDelegate(this);
    showSectionsInView();
    return true;
}

bool iScrollView::onTouchBegan(qv::Touch* touch, qv::Event* event) {
    touchStart = convertToNodeSpace(touch->getLocation());
    bool gliding = isScrolling();
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    stoppedAGlide_ = gliding;  // the touch catches the map; lifting it opens nothing
    return true;
}

void iScrollView::onTouchEnded(qv::Touch* touch, qv::Event* event) {
    qv::Vec2 end = convertToNodeSpace(touch->getLocation());
    bool drag = isTouchMoved() || stoppedAGlide_ || std::fabs(end.y - touchStart.y) >= kDragUnits;
    if (!drag && isDragging()) tapAt(end);
    ScrollView::onTouchEnded(touch, event);
}

void iScrollView::tapAt(qv::Vec2 point) {
    float y = point.y - getContentOffset().y;  // the point on the map
    int s = map_sections::sectionAt(y, visibleSize.height);
    if (s == 0) return;
    UserData* data = UserData::getInstance();
    const map_sections::Section& levels = map_sections::section(s);
    for (int level = levels.first; level <= levels.last; ++level) {
        auto found = mapLayer->levelNodes.find(level);
        if (found == mapLayer->levelNodes.end()) continue;
        // Level nodes are children of their section, which sits (s - 1) heights up the map.
        qv::Rect box = found->second->getBoundingBox();
        box.origin.y += (s - 1) * visibleSize.height;
        if (!box.containsPoint(qv::Vec2(point.x, y)) || !delegate) continue;
        data->setScrollViewPosY(getContentOffset().y);
        if (data->getLevelIsOpen(level) || level == data->getNextLevel()) {
            delegate->oniScrollViewItemClick(level);
            return;
        }
    }
}

void iScrollView::showSectionsInView() {
    const float h = visibleSize.height;
    // What the view shows, on the map; a quarter height of room for what leans over a section's edge.
    float bottom = -getContentOffset().y - h / 4, top = -getContentOffset().y + h * 1.25f;
    for (int s = 1; s <= map_sections::kCount; ++s) {
        if (qv::Node* section = mapLayer->getChildByTag(s))
            section->setVisible((s - 1) * h < top && s * h > bottom);
    }
    mapLayer->keepPicturesNear(-getContentOffset().y);
}
