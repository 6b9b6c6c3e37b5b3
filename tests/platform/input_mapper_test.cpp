// SDL input becoming the engine's touches and keys: mouse and finger events
// land at the right canvas point whatever the window's shape, a finger's
// made-up mouse events are dropped, and the back keys arrive as the back key.
#include <SDL.h>
#include <gtest/gtest.h>

#include "platform/desktop/input_mapper.h"
#include "platform/runtime/director.h"
#include "platform/scene/scene.h"
#include "support/test_support.h"

namespace qv {
namespace {

// One reported touch copied into plain values, so the tests can compare it after the event has
// been handled. The point is in canvas units, with y rising from the bottom.
struct Seen {
    TouchPhase phase;
    int id;
    Vec2 at;
};

// Runs an empty scene and registers one touch listener and one key listener that write into seen_
// and keys_. The tests feed hand-built SDL events to an InputMapper and then compare the two
// lists, so the director's event dispatch is exercised along with the mapper.
class InputMapperTest : public test::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        Director* director = Director::getInstance();
        director->runWithScene(Scene::create());
        auto* touches = EventListenerTouchOneByOne::create();
        // The comma runs record, which returns nothing, and then gives true as the lambda's
        // result, because this callback has to answer with a bool.
        touches->onTouchBegan = [this](Touch* t, Event*) { return record(TouchPhase::Began, t), true; };
        touches->onTouchMoved = [this](Touch* t, Event*) { record(TouchPhase::Moved, t); };
        touches->onTouchEnded = [this](Touch* t, Event*) { record(TouchPhase::Ended, t); };
        touches->onTouchCancelled = [this](Touch* t, Event*) { record(TouchPhase::Cancelled, t); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(touches, 1);
        auto* keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](KeyCode k, Event*) { keys_.push_back({k, true}); };
        keys->onKeyReleased = [this](KeyCode k, Event*) { keys_.push_back({k, false}); };
        director->getEventDispatcher()->addEventListenerWithFixedPriority(keys, 1);
    }
    void record(TouchPhase phase, Touch* t) { seen_.push_back({phase, t->getId(), t->getLocation()}); }

    // The event starts zeroed and gets the left button. A which of 0 stands for an ordinary mouse,
    // while SDL_TOUCH_MOUSEID marks mouse events that SDL makes up from a finger.
    static SDL_Event mouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.which = which;
        e.button.x = x, e.button.y = y;
        return e;
    }
    // The motion event's button state stays zero, so the mapper can't learn from the event that a
    // button is held. It has to remember the press it saw before.
    static SDL_Event mouseMotion(int x, int y, Uint32 which = 0) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        e.motion.x = x, e.motion.y = y;
        return e;
    }
    // SDL gives finger positions as fractions of the window from 0 to 1, with y growing downwards,
    // not in mouse units.
    static SDL_Event finger(Uint32 type, SDL_FingerID id, float x, float y) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = x, e.tfinger.y = y;
        return e;
    }
    // Only the keycode is filled in and the scancode stays zero, so a mapping by scancode would
    // not pass. A repeat other than 0 marks the system's auto-repeat.
    static SDL_Event key(Uint32 type, SDL_Keycode code, Uint8 repeat = 0) {
        SDL_Event e{};
        e.type = type;
        e.key.keysym.sym = code;
        e.key.repeat = repeat;
        return e;
    }

    std::vector<Seen> seen_;
    // The flag is true for a press and false for a release, in order of arrival.
    std::vector<std::pair<KeyCode, bool>> keys_;
};

void expectNear(Vec2 actual, Vec2 expected) {
    EXPECT_NEAR(actual.x, expected.x, 0.01) << "x";
    EXPECT_NEAR(actual.y, expected.y, 0.01) << "y";
}

TEST_F(InputMapperTest, MousePressMoveReleaseBecomeOneTouchInCanvasUnits) {
    // A wide 1000 × 1000 window: the canvas is 450 × 450, the window's top left is canvas (0, 450).
    Director::getInstance()->setFrameSize(Size(1000, 1000));
    InputMapper input;
    // The mapper is told the window's size separately from the director's frame size. Here both
    // are 1000, so one mouse unit is 450 / 1000 = 0.45 canvas units.
    input.setWindowSize(Size(1000, 1000));
    EXPECT_TRUE(input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 200, 100)));
    EXPECT_TRUE(input.handle(mouseMotion(400, 500)));
    EXPECT_TRUE(input.handle(mouseButton(SDL_MOUSEBUTTONUP, 1000, 1000)));
    EXPECT_FALSE(input.handle(mouseMotion(10, 10)));  // moving without a button is no touch

    // The last motion must not have added a fourth entry. The assertion also stops the test before
    // a missing entry is indexed.
    ASSERT_EQ(seen_.size(), 3u);
    EXPECT_EQ(seen_[0].phase, TouchPhase::Began);
    // x is 200 × 0.45 = 90, and y is turned over: 450 - 100 × 0.45 = 405.
    expectNear(seen_[0].at, Vec2(90, 405));
    EXPECT_EQ(seen_[1].phase, TouchPhase::Moved);
    expectNear(seen_[1].at, Vec2(180, 225));
    EXPECT_EQ(seen_[2].phase, TouchPhase::Ended);
    expectNear(seen_[2].at, Vec2(450, 0));
    for (const Seen& s : seen_) EXPECT_EQ(s.id, InputMapper::kMouseTouchId);
}

TEST_F(InputMapperTest, HighDpiWindowsMapByWindowUnitsNotPixels) {
    Director::getInstance()->setFrameSize(Size(900, 1600));  // drawable pixels
    InputMapper input;
    // The frame is twice the window in each direction, as on a high-density display. Mouse x 450
    // is the right edge here; divided by the 900 drawable pixels instead, it would land in the
    // middle, at 225.
    input.setWindowSize(Size(450, 800));  // mouse units
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 450, 0));
    ASSERT_EQ(seen_.size(), 1u);
    expectNear(seen_[0].at, Vec2(450, 800));
}

TEST_F(InputMapperTest, TheFirstFingerIsTheTouchAndItsMadeUpMouseEventsAreDropped) {
    InputMapper input;
    input.setWindowSize(Size(450, 800));
    EXPECT_TRUE(input.handle(finger(SDL_FINGERDOWN, 77, 0.5f, 0.25f)));
    // SDL would send this press for the same finger at the same point. Passing it on would turn
    // one finger into two touches.
    EXPECT_FALSE(input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 225, 200, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.handle(mouseMotion(230, 210, SDL_TOUCH_MOUSEID)));
    // A second finger, as on a phone, is not a touch of its own while the first is down.
    EXPECT_FALSE(input.handle(finger(SDL_FINGERDOWN, 78, 0.1f, 0.1f)));
    EXPECT_FALSE(input.handle(finger(SDL_FINGERMOTION, 78, 0.2f, 0.2f)));
    EXPECT_TRUE(input.handle(finger(SDL_FINGERMOTION, 77, 0.5f, 0.4f)));
    EXPECT_TRUE(input.handle(finger(SDL_FINGERUP, 77, 0.5f, 0.5f)));
    EXPECT_FALSE(input.handle(mouseButton(SDL_MOUSEBUTTONUP, 225, 400, SDL_TOUCH_MOUSEID)));
    EXPECT_FALSE(input.handle(finger(SDL_FINGERMOTION, 77, 0.5f, 0.5f)));  // already lifted
    // Finger 78 went down while 77 was held, so it was not taken up, and lifting it after 77 has
    // gone must not end anything.
    EXPECT_FALSE(input.handle(finger(SDL_FINGERUP, 78, 0.2f, 0.2f)));      // never began
    // With every finger up, the next one down is the finger.
    EXPECT_TRUE(input.handle(finger(SDL_FINGERDOWN, 79, 0.25f, 0.5f)));

    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_[0].phase, TouchPhase::Began);
    EXPECT_EQ(seen_[0].id, InputMapper::kFingerTouchId);
    // x is 0.5 × 450 = 225 and y is 800 - 0.25 × 800 = 600. The later points follow the same sum,
    // such as 800 - 0.4 × 800 = 480.
    expectNear(seen_[0].at, Vec2(225, 600));
    EXPECT_EQ(seen_[1].phase, TouchPhase::Moved);
    expectNear(seen_[1].at, Vec2(225, 480));
    EXPECT_EQ(seen_[2].phase, TouchPhase::Ended);
    expectNear(seen_[2].at, Vec2(225, 400));
    EXPECT_EQ(seen_[3].phase, TouchPhase::Began);
    expectNear(seen_[3].at, Vec2(112.5f, 400));
    // The engine sees one fixed id, whichever SDL finger is down: 77 for the first three entries
    // and 79 for the last.
    for (const auto& touch : seen_) EXPECT_EQ(touch.id, InputMapper::kFingerTouchId);
}

TEST_F(InputMapperTest, LosingFocusCancelsTouchesInProgress) {
    InputMapper input;
    input.handle(mouseButton(SDL_MOUSEBUTTONDOWN, 10, 10));
    // The mouse and a finger can be held at once, each as a touch of its own, so two Began entries
    // come before the cancelling.
    input.handle(finger(SDL_FINGERDOWN, 5, 0.5f, 0.5f));
    input.cancelAll();
    EXPECT_FALSE(input.handle(mouseButton(SDL_MOUSEBUTTONUP, 10, 10)));  // its touch is over
    // Two beginnings and two cancellations, with nothing from the late button release. Which touch
    // is cancelled first is not checked.
    ASSERT_EQ(seen_.size(), 4u);
    EXPECT_EQ(seen_[2].phase, TouchPhase::Cancelled);
    EXPECT_EQ(seen_[3].phase, TouchPhase::Cancelled);
}

TEST_F(InputMapperTest, TheWheelBecomesTheNamedWheelEventAtThePointer) {
    std::vector<std::string> payloads;
    Director::getInstance()->getEventDispatcher()->addCustomEventListener(
        kMouseWheelEvent, [&](EventCustom* e) { payloads.push_back(e->getUserData().asString()); });
    InputMapper input;
    input.setWindowSize(Size(450, 800));
    SDL_Event e{};
    e.type = SDL_MOUSEWHEEL;
    e.wheel.mouseX = 100, e.wheel.mouseY = 200;
    e.wheel.preciseY = 1.5f;
    EXPECT_TRUE(input.handle(e));
    // SDL reverses the sign of the amounts when the direction is flipped, so the mapper has to
    // negate them: -1.5 becomes 1.5 again.
    e.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;  // "natural" scrolling: the same turn of the hand
    e.wheel.preciseY = -1.5f;
    EXPECT_TRUE(input.handle(e));
    // The payload starts with the pointer in canvas units, 100 and 800 - 200 = 600, and ends with
    // the vertical amount.
    EXPECT_EQ(payloads, (std::vector<std::string>{"100 600 0 1.5", "100 600 0 1.5"}));
}

TEST_F(InputMapperTest, BackKeysArriveAsTheBackKey) {
    InputMapper input;
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        keys_.clear();
        EXPECT_TRUE(input.handle(key(SDL_KEYDOWN, code)));
        // The repeat is still reported as handled, though no second press reaches the listener,
        // which is why two entries are expected below and not three.
        EXPECT_TRUE(input.handle(key(SDL_KEYDOWN, code, 1)));  // auto-repeat adds nothing
        EXPECT_TRUE(input.handle(key(SDL_KEYUP, code)));
        ASSERT_EQ(keys_.size(), 2u) << code;
        EXPECT_EQ(keys_[0], std::pair(KeyCode::Back, true));
        EXPECT_EQ(keys_[1], std::pair(KeyCode::Back, false));
    }
    keys_.clear();
    // A key without a mapping is refused, so the caller can tell it was not used.
    EXPECT_FALSE(input.handle(key(SDL_KEYUP, SDLK_q)));
    EXPECT_TRUE(keys_.empty());
}

}  // namespace
}  // namespace qv
