#include "platform/action/delayed_call.h"

#include <utility>

namespace qv {

DelayedCall* DelayedCall::create(double delay, std::function<void()> callback) {
    return createAutoreleased<DelayedCall>(delay, CallFunc::Callback(std::move(callback)));
}

DelayedCall* DelayedCall::create(double delay, std::function<void(Node*)> callback) {
    return createAutoreleased<DelayedCall>(delay, CallFunc::Callback(std::move(callback)));
}

bool DelayedCall::init(double delay, CallFunc::Callback callback) {
    callback_ = std::move(callback);
    return initWithDuration(delay, "DelayedCall");
}

void DelayedCall::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    called_ = false;
    finished_ = false;
}

double DelayedCall::step(double dt) {
    if (called_) {
        finished_ = true;
        return dt;
    }
    double left = IntervalAction::step(dt);
    if (!IntervalAction::isDone()) return 0;
    called_ = true;
    // The callback may stop this action and drop the last other reference to it.
    RefPtr<DelayedCall> self(this);
    CallFunc::invoke(callback_, getTarget(), nullptr);
    // Stopped by its own callback, it is left unfinished, as the sequence it stands for would be.
    if (isStopped()) return 0;
    finished_ = true;
    return left;
}

}  // namespace qv
