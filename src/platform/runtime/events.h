// Events and their listeners: one-by-one touches, keys, and named
// application events with a payload.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/base/geometry.h"
#include "platform/base/ref.h"
#include "platform/base/value.h"

namespace qv {

class Node;

enum class KeyCode { Unknown, Back, Menu, Enter, Space };

// The desktop's mouse wheel, as a named event: the payload is the text
// "x y dx dy" (the pointer in canvas units, then the turn in notches, y
// positive away from the player). Scrolling containers under the pointer use it.
inline constexpr const char* kMouseWheelEvent = "mouse_wheel";

enum class TouchPhase { Began, Moved, Ended, Cancelled };

// One finger (or the mouse) on the canvas, in canvas units (y up).
class Touch {
public:
    int getId() const { return id_; }
    Vec2 getLocation() const { return location_; }
    Vec2 getPreviousLocation() const { return previous_; }
    Vec2 getStartLocation() const { return start_; }
    Vec2 getDelta() const { return location_ - previous_; }

private:
    friend class EventDispatcher;
    int id_ = 0;
    Vec2 location_, previous_, start_;
};

class Event {
public:
    enum class Type { Touch, Keyboard, Custom };
    explicit Event(Type type) : type_(type) {}
    virtual ~Event() = default;

    Type getType() const { return type_; }
    // Later listeners are not asked.
    void stopPropagation() { stopped_ = true; }
    bool isStopped() const { return stopped_; }
    // The node of the listener being called (null for fixed-priority listeners).
    Node* getCurrentTarget() const { return currentTarget_; }

private:
    friend class EventDispatcher;
    Type type_;
    bool stopped_ = false;
    Node* currentTarget_ = nullptr;
};

// A named application event; the payload is nothing, an integer or a text.
class EventCustom : public Event {
public:
    EventCustom(std::string name, Value userData)
        : Event(Type::Custom), name_(std::move(name)), data_(std::move(userData)) {}
    const std::string& getEventName() const { return name_; }
    const Value& getUserData() const { return data_; }

private:
    std::string name_;
    Value data_;
};

class EventListener : public Ref {
public:
    enum class Type { TouchOneByOne, Keyboard, Custom };

    Type getType() const { return type_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    Node* getAssociatedNode() const { return node_; }

protected:
    explicit EventListener(Type type) : type_(type) {}

private:
    friend class EventDispatcher;
    Type type_;
    bool enabled_ = true;
    bool paused_ = false;
    bool registered_ = false;
    Node* node_ = nullptr;  // not retained: the node removes its listeners when it goes
    int fixedPriority_ = 0;
    unsigned order_ = 0;
};

class EventListenerTouchOneByOne : public EventListener {
public:
    static EventListenerTouchOneByOne* create();
    bool init() { return true; }

    // Return true to claim the touch: its moves and end then come to this listener.
    std::function<bool(Touch*, Event*)> onTouchBegan;
    std::function<void(Touch*, Event*)> onTouchMoved;
    std::function<void(Touch*, Event*)> onTouchEnded;
    std::function<void(Touch*, Event*)> onTouchCancelled;

    // A swallowing listener that claims a touch keeps it from every listener after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    EventListenerTouchOneByOne() : EventListener(Type::TouchOneByOne) {}

private:
    friend class EventDispatcher;
    bool swallow_ = false;
    std::vector<int> claimed_;
};

class EventListenerKeyboard : public EventListener {
public:
    static EventListenerKeyboard* create();
    bool init() { return true; }

    std::function<void(KeyCode, Event*)> onKeyPressed;
    std::function<void(KeyCode, Event*)> onKeyReleased;

    EventListenerKeyboard() : EventListener(Type::Keyboard) {}
};

class EventListenerCustom : public EventListener {
public:
    static EventListenerCustom* create(const std::string& eventName,
                                       std::function<void(EventCustom*)> callback);
    bool init(const std::string& eventName, std::function<void(EventCustom*)> callback);
    const std::string& getEventName() const { return name_; }

    EventListenerCustom() : EventListener(Type::Custom) {}

private:
    friend class EventDispatcher;
    std::string name_;
    std::function<void(EventCustom*)> callback_;
};

}  // namespace qv
