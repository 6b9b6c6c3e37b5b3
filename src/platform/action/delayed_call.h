// A call made after a delay: what a sequence of a delay and a callback does,
// in one action. Boards start thousands of these a round, and one object in
// place of three (and no list of elements) is what makes them cheap.
#pragma once

#include "platform/action/action.h"
#include "platform/action/instant.h"

namespace qv {

// Waits `delay` seconds, then calls the function in the step that reaches
// the end, exactly as Sequence{DelayTime, CallFunc} would: same step, same
// time left over, done once the call returns. A negative delay is refused
// (null result, log line).
class DelayedCall : public IntervalAction {
public:
    static DelayedCall* create(double delay, std::function<void()> callback);
    // The node form passes the target the action runs on.
    static DelayedCall* create(double delay, std::function<void(Node*)> callback);
    bool init(double delay, CallFunc::Callback callback);

    void startWithTarget(Node* target) override;
    double step(double dt) override;
    bool isDone() const override { return finished_; }
    void update(float) override {}

private:
    CallFunc::Callback callback_;
    bool called_ = false;
    bool finished_ = false;
};

}  // namespace qv
