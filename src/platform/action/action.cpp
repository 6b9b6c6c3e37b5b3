#include "platform/action/action.h"

#include <algorithm>

#include "platform/base/log.h"

namespace qv {
namespace {
// Sums of frame intervals rarely hit a duration exactly in binary; an action
// this close to its end is finished, so "0.2 s" ends in the step that reaches 0.2.
constexpr double kTimeEpsilon = 1e-6;
}  // namespace

void Action::startWithTarget(Node* target) {
    target_ = target;
    stopped_ = false;
}

void Action::stop() {
    stopped_ = true;
}

void IntervalAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    elapsed_ = 0;
    done_ = false;
}

bool IntervalAction::initWithDuration(double duration, const char* what) {
    if (!(duration >= 0)) {
        log("%s: refused a negative duration %g", what, duration);
        return false;
    }
    setDuration(duration);
    return true;
}

double IntervalAction::step(double dt) {
    if (done_) return dt;
    elapsed_ += dt;
    double duration = getDuration();
    if (elapsed_ + kTimeEpsilon >= duration) {
        done_ = true;
        update(1.0f);
        return std::max(0.0, elapsed_ - duration);
    }
    update(static_cast<float>(elapsed_ / duration));
    return 0;
}

double IntervalAction::timeToNextEvent() const {
    return done_ ? 0 : std::max(0.0, getDuration() - elapsed_);
}

void InstantAction::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    done_ = false;
}

double InstantAction::step(double dt) {
    if (!done_) {
        done_ = true;
        execute();
    }
    return dt;
}

}  // namespace qv
