/*
 * Sets up scenes and layers through one shared helper, called from both init methods, which reads
 * the director's visible size at that moment and keeps no link to it.
 */
#include "platform/scene/scene.h"

#include "platform/runtime/director.h"

namespace qv {
namespace {
void coverCanvas(Node* node) {
    node->setIgnoreAnchorPointForPosition(true);
    node->setAnchorPoint(Vec2(0.5f, 0.5f));
    node->setContentSize(Director::getInstance()->getVisibleSize());
}
}  // namespace

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    coverCanvas(this);
    return true;
}

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    coverCanvas(this);
    return true;
}

}  // namespace qv
