/*
 * Runs one-shot effects on the target through execute. A callback is stored as a variant of three
 * function forms and called through the static invoke, which needs no CallFunc object and so also
 * serves DelayedCall.
 */
#include "platform/action/instant.h"

#include <type_traits>

#include "platform/base/log.h"
#include "platform/scene/node.h"

namespace qv {

CallFunc* CallFunc::create(std::function<void()> callback) {
    return createAutoreleased<CallFunc>(Callback(std::move(callback)), nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*)> callback) {
    return createAutoreleased<CallFunc>(Callback(std::move(callback)), nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*, void*)> callback, void* data) {
    return createAutoreleased<CallFunc>(Callback(std::move(callback)), data);
}

bool CallFunc::init(Callback callback, void* data) {
    callback_ = std::move(callback);
    // Kept as a bare pointer and not owned, so what it points to must stay valid until the call.
    data_ = data;
    return true;
}

void CallFunc::invoke(const Callback& callback, Node* target, void* data) {
    std::visit(
        [&](const auto& call) {
            using F = std::decay_t<decltype(call)>;
            // Calling an empty std::function would throw std::bad_function_call.
            if (!call) return;
            // The form is picked at compile time, since a call with the wrong number of arguments
            // would not compile.
            if constexpr (std::is_same_v<F, std::function<void()>>)
                call();
            else if constexpr (std::is_same_v<F, std::function<void(Node*)>>)
                call(target);
            else
                call(target, data);
        },
        callback);
}

void CallFunc::execute() {
    // A callback may stop this action; keep it alive until the call returns.
    RefPtr<CallFunc> self(this);
    invoke(callback_, getTarget(), data_);
}

void Show::execute() {
    getTarget()->setVisible(true);
}

void Hide::execute() {
    getTarget()->setVisible(false);
}

void ToggleVisibility::execute() {
    getTarget()->setVisible(!getTarget()->isVisible());
}

void Place::execute() {
    getTarget()->setPosition(position_);
}

void RemoveSelf::execute() {
    getTarget()->removeFromParent(true);
}

}  // namespace qv
