/*
 * Gives each dialog the input handling that keeps touches and keys from what lies beneath. init
 * registers both listeners at the layer's place in the scene graph, and subclasses change the
 * behaviour by overriding the handlers.
 */
#include "ui/base_layer.h"

#include "platform/runtime/director.h"
#include "services/trace.h"

bool BaseLayer::init() {
    if (!Layer::init()) return false;
    auto* events = qv::Director::getInstance()->getEventDispatcher();
    auto* touches = qv::EventListenerTouchOneByOne::create();
    touches->setSwallowTouches(true);
    touches->onTouchBegan = [this](qv::Touch* touch, qv::Event* event) { return TouchBegan(touch, event); };
    events->addEventListenerWithSceneGraphPriority(touches, this);
    auto* keys = qv::EventListenerKeyboard::create();
    keys->onKeyReleased = [this](qv::KeyCode key, qv::Event* event) {
        onKeyReleased(key, event);
        event->stopPropagation();  // the topmost dialog has it; what lies beneath does not
    };
    events->addEventListenerWithSceneGraphPriority(keys, this);
    return true;
}

// Claiming every touch, wherever it lands, is what lets the listener swallow it.
bool BaseLayer::TouchBegan(qv::Touch*, qv::Event*) {
    return true;
}

void BaseLayer::onKeyReleased(qv::KeyCode, qv::Event*) {}

void BaseLayer::onEnter() {
    Layer::onEnter();
    if (Trace::isOpen()) Trace::dialog(this, true);
}

void BaseLayer::onExit() {
    // Traced before the base class leaves, mirroring onEnter, which traces after entering.
    if (Trace::isOpen()) Trace::dialog(this, false);
    Layer::onExit();
}
