// Easing as an action: reshapes the progress of a tween (a single interval
// action; a sequence has no single progress to reshape, so the types refuse
// it). The curves themselves are in base/easing.h.
#pragma once

#include "platform/action/action.h"
#include "platform/base/easing.h"

namespace qv {

class Ease : public IntervalAction {
public:
    static Ease* create(IntervalAction* inner, Easing easing);
    bool init(IntervalAction* inner, Easing easing);

    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

private:
    RefPtr<IntervalAction> inner_;
    Easing easing_ = Easing::Linear;
};

}  // namespace qv
