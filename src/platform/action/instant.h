// Actions that happen at once: callbacks, showing, hiding, placing and
// removing the target. Each completes in the step in which it starts.
#pragma once

#include <functional>
#include <variant>

#include "platform/action/action.h"
#include "platform/base/geometry.h"

namespace qv {

// Calls a function; the node form passes the target, the data form also an
// opaque pointer given at creation.
class CallFunc : public InstantAction {
public:
    static CallFunc* create(std::function<void()> callback);
    static CallFunc* create(std::function<void(Node*)> callback);
    static CallFunc* create(std::function<void(Node*, void*)> callback, void* data);
    // Kept in the form it was given: wrapping one in another would cost an allocation per call.
    using Callback =
        std::variant<std::function<void()>, std::function<void(Node*)>, std::function<void(Node*, void*)>>;
    bool init(Callback callback, void* data);
    // Calls `callback` in whichever form it was given; an empty one does nothing.
    static void invoke(const Callback& callback, Node* target, void* data);

protected:
    void execute() override;

private:
    Callback callback_;
    void* data_ = nullptr;
};

class Show : public InstantAction {
public:
    static Show* create() { return createAutoreleased<Show>(); }
    bool init() { return true; }

protected:
    void execute() override;
};

class Hide : public InstantAction {
public:
    static Hide* create() { return createAutoreleased<Hide>(); }
    bool init() { return true; }

protected:
    void execute() override;
};

class ToggleVisibility : public InstantAction {
public:
    static ToggleVisibility* create() { return createAutoreleased<ToggleVisibility>(); }
    bool init() { return true; }

protected:
    void execute() override;
};

class Place : public InstantAction {
public:
    static Place* create(Vec2 position) { return createAutoreleased<Place>(position); }
    bool init(Vec2 position) {
        position_ = position;
        return true;
    }

protected:
    void execute() override;

private:
    Vec2 position_;
};

// Removes the target from its parent (with cleanup, so its actions stop).
class RemoveSelf : public InstantAction {
public:
    static RemoveSelf* create() { return createAutoreleased<RemoveSelf>(); }
    bool init() { return true; }

protected:
    void execute() override;
};

}  // namespace qv
