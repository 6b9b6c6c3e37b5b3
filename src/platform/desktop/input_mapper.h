// Turns SDL input into the engine's input: the left mouse button and the
// finger become one-by-one touches in canvas units (y up), and Escape,
// Backspace and the Android back key become the back key, and the mouse
// wheel becomes the named wheel event (see events.h). As on a phone, the
// first finger down is the finger: others that land while it is down are
// ignored until they lift. The mouse events SDL makes up for a finger are
// dropped, so a tap arrives once.
// Depends on SDL2 (in the .cpp only) and the event dispatcher.
#pragma once

#include <cstdint>
#include <optional>

#include "platform/base/geometry.h"
#include "platform/render/sdl/sdl_forward.h"

namespace qv {

class EventDispatcher;

class InputMapper {
public:
    // The touch ids of the mouse and of the finger.
    static constexpr int kMouseTouchId = 0;
    static constexpr int kFingerTouchId = 1;

    // Null: the director's dispatcher.
    explicit InputMapper(EventDispatcher* dispatcher = nullptr);

    // The window's size in the units of its mouse events (not its drawable pixels).
    void setWindowSize(Size windowUnits) { window_ = windowUnits; }
    // The canvas the window shows (default: the director's visible size).
    void setCanvasSize(Size canvas) { canvas_ = canvas; }

    // True when the event was input and has been delivered.
    bool handle(const SDL_Event& event);
    // Ends every touch in progress as cancelled (the window lost focus).
    void cancelAll();

    Vec2 windowToCanvas(float x, float y) const;

private:
    EventDispatcher* dispatcher() const;
    Size canvas() const;

    EventDispatcher* dispatcher_ = nullptr;
    Size window_{450, 800};
    Size canvas_;  // zero: ask the director
    bool mouseDown_ = false;
    Vec2 mouseAt_;
    std::optional<int64_t> finger_;  // the SDL finger that is the finger, while it is down
    Vec2 fingerAt_;
};

}  // namespace qv
