/*
 * Turns one SDL event at a time into calls on the event dispatcher, with positions converted to
 * canvas units. handle() answers false for events it leaves alone. mouseDown_ and finger_ record
 * which touches are open, so a move or an end goes out only after its beginning. The last position
 * of each touch is kept as well, because cancelAll() has no event to take one from. The flags
 * change before the dispatch, so a handler that calls back in finds them up to date.
 */
#include "platform/desktop/input_mapper.h"

#include <SDL.h>

#include <cstdio>

#include "platform/runtime/director.h"

namespace qv {
namespace {
bool keyFor(SDL_Keycode key, KeyCode& out) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            out = KeyCode::Back;
            return true;
        case SDLK_MENU:
            out = KeyCode::Menu;
            return true;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            out = KeyCode::Enter;
            return true;
        case SDLK_SPACE:
            out = KeyCode::Space;
            return true;
        default:
            return false;
    }
}
}  // namespace

InputMapper::InputMapper(EventDispatcher* dispatcher) : dispatcher_(dispatcher) {}

// Asked anew for each event, so a mapper built without a dispatcher uses whichever one the
// director has at that moment.
EventDispatcher* InputMapper::dispatcher() const {
    return dispatcher_ ? dispatcher_ : Director::getInstance()->getEventDispatcher();
}

Size InputMapper::canvas() const {
    return canvas_.width > 0 ? canvas_ : Director::getInstance()->getVisibleSize();
}

// Scales by the ratio of canvas to window and turns y over, since SDL counts it downwards. With a
// 450 x 800 window and a 900 x 1600 canvas, (225, 200) becomes (450, 1200).
Vec2 InputMapper::windowToCanvas(float x, float y) const {
    Size c = canvas();
    // A side of zero or less counts as 1, which keeps the division below defined.
    float w = window_.width > 0 ? window_.width : 1, h = window_.height > 0 ? window_.height : 1;
    return Vec2(x / w * c.width, c.height - y / h * c.height);
}

bool InputMapper::handle(const SDL_Event& event) {
    EventDispatcher* events = dispatcher();
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            const SDL_MouseButtonEvent& b = event.button;
            if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return false;
            bool down = event.type == SDL_MOUSEBUTTONDOWN;
            if (down == mouseDown_) return false;  // a second press or a release we never saw begin
            mouseDown_ = down;
            mouseAt_ = windowToCanvas(static_cast<float>(b.x), static_cast<float>(b.y));
            events->dispatchTouch(down ? TouchPhase::Began : TouchPhase::Ended, kMouseTouchId, mouseAt_);
            return true;
        }
        case SDL_MOUSEMOTION: {
            const SDL_MouseMotionEvent& m = event.motion;
            if (m.which == SDL_TOUCH_MOUSEID || !mouseDown_) return false;
            mouseAt_ = windowToCanvas(static_cast<float>(m.x), static_cast<float>(m.y));
            events->dispatchTouch(TouchPhase::Moved, kMouseTouchId, mouseAt_);
            return true;
        }
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const SDL_TouchFingerEvent& f = event.tfinger;
            // A new finger is taken only while none is held. For moves and lifts, an empty finger_
            // equals no id, so those of an ignored finger are dropped.
            bool isTheFinger = event.type == SDL_FINGERDOWN ? !finger_ : finger_ == f.fingerId;
            if (!isTheFinger) return false;
            Size c = canvas();
            // SDL gives finger positions as fractions of the window, so the window size plays no
            // part: y 0.25 on a canvas 1600 high becomes 1200.
            fingerAt_ = Vec2(f.x * c.width, (1 - f.y) * c.height);
            TouchPhase phase = event.type == SDL_FINGERDOWN ? TouchPhase::Began
                               : event.type == SDL_FINGERUP ? TouchPhase::Ended
                                                            : TouchPhase::Moved;
            if (phase == TouchPhase::Began) finger_ = f.fingerId;
            if (phase == TouchPhase::Ended) finger_.reset();
            events->dispatchTouch(phase, kFingerTouchId, fingerAt_);
            return true;
        }
        case SDL_MOUSEWHEEL: {
            const SDL_MouseWheelEvent& w = event.wheel;
            if (w.which == SDL_TOUCH_MOUSEID) return false;
            // SDL marks the wheel as flipped when the system reverses scrolling; the sign undoes
            // that.
            float flip = w.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
            Vec2 at = windowToCanvas(static_cast<float>(w.mouseX), static_cast<float>(w.mouseY));
            // Each %g of a float takes at most 12 characters, so four of them with their spaces
            // fit easily.
            char payload[96];
            // Adding 0 turns a flipped zero into a plain one, so the text never reads "-0".
            std::snprintf(payload, sizeof payload, "%g %g %g %g", at.x, at.y, w.preciseX * flip + 0.0f,
                          w.preciseY * flip + 0.0f);
            events->dispatchCustomEvent(kMouseWheelEvent, Value(payload));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            KeyCode key;
            if (!keyFor(event.key.keysym.sym, key)) return false;
            // Auto-repeat is claimed but not passed on, so a held key gives a single press.
            if (event.type == SDL_KEYDOWN && event.key.repeat) return true;
            events->dispatchKey(key, event.type == SDL_KEYDOWN);
            return true;
        }
        default:
            return false;
    }
}

// A release that arrives after this is ignored by handle(), because its touch is no longer open.
void InputMapper::cancelAll() {
    EventDispatcher* events = dispatcher();
    if (mouseDown_) {
        mouseDown_ = false;
        events->dispatchTouch(TouchPhase::Cancelled, kMouseTouchId, mouseAt_);
    }
    if (finger_) {
        finger_.reset();
        events->dispatchTouch(TouchPhase::Cancelled, kFingerTouchId, fingerAt_);
    }
}

}  // namespace qv
