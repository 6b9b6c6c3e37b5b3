/*
 * Drives an inner tween by handing it eased progress through update, so the inner tween's own step
 * is not used here.
 */
#include "platform/action/ease.h"

#include "platform/base/log.h"

namespace qv {

Ease* Ease::create(IntervalAction* inner, Easing easing) {
    return createAutoreleased<Ease>(inner, easing);
}

bool Ease::init(IntervalAction* inner, Easing easing) {
    if (!inner) {
        log("Ease: refused a null action");
        return false;
    }
    inner_ = inner;
    easing_ = easing;
    return initWithDuration(inner->getDuration(), "Ease");
}

void Ease::startWithTarget(Node* target) {
    IntervalAction::startWithTarget(target);
    // The inner tween must read its starting values here, before its first update.
    inner_->startWithTarget(target);
}

void Ease::stop() {
    IntervalAction::stop();
    inner_->stop();
}

void Ease::update(float t) {
    inner_->update(ease(easing_, t));
}

}  // namespace qv
