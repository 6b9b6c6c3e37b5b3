// The base of every modal dialog: a full-canvas layer that takes every touch
// that reaches it (its own buttons, drawn above it, are asked first), so
// nothing beneath reacts while it is open, even during its slide-in and
// slide-out; and that takes the back key: the topmost dialog hears it first
// and nothing beneath hears it at all. Both listeners are bound to the
// layer's place in the scene graph. A dialog reports itself to the trace
// (its class and tag) when it enters and leaves the running scene, so no
// dialog needs trace code of its own. Depends on the engine and the trace.
#pragma once

#include "platform/runtime/events.h"
#include "platform/scene/scene.h"

class BaseLayer : public qv::Layer {
public:
    bool init() override;

    // A touch nothing above the layer took: claimed (and so swallowed).
    virtual bool TouchBegan(qv::Touch* touch, qv::Event* event);
    // A key released while this is the topmost dialog; the base does nothing.
    virtual void onKeyReleased(qv::KeyCode key, qv::Event* event);

    void onEnter() override;
    void onExit() override;
};
