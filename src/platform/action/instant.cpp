#include "platform/action/instant.h"

#include "platform/base/log.h"
#include "platform/scene/node.h"

namespace qv {

CallFunc* CallFunc::create(std::function<void()> callback) {
    if (!callback) return createAutoreleased<CallFunc>(nullptr, nullptr);
    return createAutoreleased<CallFunc>([cb = std::move(callback)](Node*, void*) { cb(); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*)> callback) {
    if (!callback) return createAutoreleased<CallFunc>(nullptr, nullptr);
    return createAutoreleased<CallFunc>([cb = std::move(callback)](Node* n, void*) { cb(n); }, nullptr);
}

CallFunc* CallFunc::create(std::function<void(Node*, void*)> callback, void* data) {
    return createAutoreleased<CallFunc>(std::move(callback), data);
}

bool CallFunc::init(std::function<void(Node*, void*)> callback, void* data) {
    callback_ = std::move(callback);
    data_ = data;
    return true;
}

void CallFunc::execute() {
    // A callback may stop this action; keep it alive until the call returns.
    RefPtr<CallFunc> self(this);
    if (callback_) callback_(getTarget(), data_);
}

void Show::execute() { getTarget()->setVisible(true); }

void Hide::execute() { getTarget()->setVisible(false); }

void ToggleVisibility::execute() { getTarget()->setVisible(!getTarget()->isVisible()); }

void Place::execute() { getTarget()->setPosition(position_); }

void RemoveSelf::execute() { getTarget()->removeFromParent(true); }

}  // namespace qv
